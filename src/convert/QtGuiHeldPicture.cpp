#include "convert/QtGuiHeldPicture.h"

#include "convert/PixelArt.h"
#include "convert/QtGuiJpegStretchReader.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/QtGuiRowReaders.h"
#include "convert/Sampling.h"

#include <cstdint>
#include <stdexcept>
namespace {

// Pictures larger than this are photographs or scans far more often than art, and looking for a
// grid reads every pixel: they are not looked at.
constexpr long long kLargestArtPixels = 16LL * 1024 * 1024;

bool LooksLikePixelArt(const QImage& picture) {
    if (static_cast<long long>(picture.width()) * picture.height() > kLargestArtPixels) {
        return false;
    }
    return FindPixelGrid(ViewOf(picture)).has_value();
}

// A picture larger than the box either way is stretched whatever the option: its stretch is all a
// re-sample needs, so the decoded pixels go as soon as it is made.
HeldPicture HoldDecoded(QImage picture, const QString& path) {
    HeldPicture held;
    held.path = path;
    held.width = picture.width();
    held.height = picture.height();
    held.looksLikePixelArt = LooksLikePixelArt(picture);
    if (ShouldStretch(static_cast<float>(held.width), static_cast<float>(held.height), false)) {
        Surface box;
        SamplePicture(ViewOf(picture), false, box);
        held.stretched = box;
    } else {
        held.image = std::move(picture);
    }
    return held;
}

// The fewest pixels of a picture that is streamed when it is taken in: a smaller one is decoded whole
// and looked at for pixel art, as before the row readers. A large JPEG was never looked at.
constexpr std::uint64_t kFewestStreamedPixels = static_cast<std::uint64_t>(kLargestArtPixels) + 1;

std::uint64_t FewestStreamedPixels(PixelArtLook look) {
    return look == PixelArtLook::Look ? kFewestStreamedPixels : 0;
}

// A large picture streamed: its default stretch is held in place of its pixels.
HeldPicture HoldStreamed(const StreamedPicture& streamed, const QString& path) {
    HeldPicture held;
    held.path = path;
    held.width = streamed.width;
    held.height = streamed.height;
    held.stretched = streamed.boxes.front().Tile(0, 0);
    return held;
}

} // namespace

void HeldPicture::Sample(bool stretchOption, Surface& box) const {
    if (image.isNull() && stretched) {
        box = *stretched;
        return;
    }
    SamplePicture(ViewOf(image), stretchOption, box);
}

void HeldPicture::Sample(bool stretchOption, const PictureOptions& options, Surface& box) const {
    if (!NeedsFullPicture(options)) {
        Sample(stretchOption, box);
        return;
    }
    if (image.isNull() && !path.isEmpty()) {
        const SamplingRequest request{stretchOption, options, {}};
        if (const std::optional<StreamedPicture> streamed = StreamPictureFile(path, std::span(&request, 1))) {
            box = streamed->boxes.front().Tile(0, 0);
            return;
        }
    }
    const QImage picture = DecodeFullPicture();
    SamplePicture(ViewOf(picture), stretchOption, options, box);
}

QImage HeldPicture::DecodeFullPicture() const {
    if (!image.isNull()) {
        return image;
    }
    if (path.isEmpty()) {
        throw std::runtime_error("No picture is held.");
    }
    return DecodePictureFile(path);
}

HeldPicture TakePictureFile(const QString& path, PixelArtLook look) {
    const SamplingRequest stretch;
    std::optional<StreamedPicture> streamed;
    try {
        streamed = StreamJpegFile(path, std::span(&stretch, 1));
    } catch (const std::runtime_error& refused) {
        throw PictureFileError(path.toStdString(), refused.what());
    }
    if (!streamed) {
        streamed = StreamPictureFile(path, std::span(&stretch, 1), FewestStreamedPixels(look));
    }
    if (streamed) {
        return HoldStreamed(*streamed, path);
    }
    return HoldDecoded(DecodePictureFile(path), path);
}

HeldPicture TakePictureFile(const QString& path, bool stretchOption, const PictureOptions& options,
                            Surface& box, PixelArtLook look) {
    Surface sampled;
    if (!NeedsFullPicture(options)) {
        HeldPicture held = TakePictureFile(path, look);
        held.Sample(stretchOption, options, sampled);
        box = sampled;
        return held;
    }
    // The stretch to hold and the box asked for, from one read of the file.
    const SamplingRequest requests[] = {{}, {stretchOption, options, {}}};
    if (const std::optional<StreamedPicture> streamed =
            StreamPictureFile(path, requests, FewestStreamedPixels(look))) {
        box = streamed->boxes[1].Tile(0, 0);
        return HoldStreamed(*streamed, path);
    }
    QImage picture = DecodePictureFile(path);
    SamplePicture(ViewOf(picture), stretchOption, options, sampled);
    box = sampled;
    return HoldDecoded(std::move(picture), path);
}

HeldPicture TakeClipboardPicture(const QImage& clipboard) {
    HeldPicture held;
    held.image = PictureFromClipboardImage(clipboard);
    held.looksLikePixelArt = LooksLikePixelArt(held.image);
    return held;
}

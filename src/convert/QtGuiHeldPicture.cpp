#include "convert/QtGuiHeldPicture.h"

#include "convert/PixelArt.h"
#include "convert/QtGuiJpegStretchReader.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/Sampling.h"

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

HeldPicture TakePictureFile(const QString& path) {
    if (std::optional<JpegStretch> fast = StretchJpegFile(path)) {
        HeldPicture held;
        held.path = path;
        held.width = fast->width;
        held.height = fast->height;
        held.stretched = fast->box;
        return held;
    }
    return HoldDecoded(DecodePictureFile(path), path);
}

HeldPicture TakePictureFile(const QString& path, bool stretchOption, const PictureOptions& options,
                            Surface& box) {
    Surface sampled;
    if (!NeedsFullPicture(options)) {
        HeldPicture held = TakePictureFile(path);
        held.Sample(stretchOption, options, sampled);
        box = sampled;
        return held;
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

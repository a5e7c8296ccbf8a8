#pragma once
// The row readers' check: every sampling of a file streamed row by row against the same sampling of
// Qt's full decode, in every mode (points, area, the middle square, a chosen square, with and
// without "Stretch it") and in the 32 x 32 box and a larger one.

#include "convert/QtGuiPictureDecoder.h"
#include "convert/QtGuiRowReaders.h"
#include "convert/Sampling.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace fixtures {

inline std::vector<SamplingRequest> EveryModeOf(int width, int height) {
    std::vector<SamplingRequest> requests;
    for (const BoxSize box : {BoxSize{}, BoxSize{96, 64}}) {
        for (const Sampling sampling : {Sampling::SamplePoints, Sampling::AreaAverage}) {
            for (const Framing framing :
                 {Framing::WholePicture, Framing::MiddleSquare, Framing::ChosenSquare}) {
                for (const bool stretch : {false, true}) {
                    SamplingRequest request;
                    request.stretchOption = stretch;
                    request.box = box;
                    request.options.sampling = sampling;
                    request.options.framing = framing;
                    if (framing == Framing::ChosenSquare) {
                        // Off the block grid, a little right of the middle.
                        const int w = std::max(1, width / 2 - 5);
                        const int h = std::max(1, height / 2 - 3);
                        request.options.chosen = FrameRect{std::min(width / 3 + 3, width - w),
                                                           std::min(height / 5 + 1, height - h), w, h};
                    }
                    requests.push_back(request);
                }
            }
        }
    }
    return requests;
}

// Which groups of samplings a row reader took: every mode at once, the frames alone (whose rows
// and columns a reader may cut to), and the point samplings alone.
struct Streamed {
    bool every = false;
    bool frames = false;
    bool points = false;
    bool operator==(const Streamed&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Streamed& s) {
    return out << "{every " << s.every << ", frames " << s.frames << ", points " << s.points << "}";
}

// Streams `path` in each group and compares every box a reader gave with the full decode's.
inline Streamed StreamedAsTheFullDecode(const QString& path, const std::string& name) {
    const QImage full = DecodePictureFile(path);
    const std::vector<SamplingRequest> every = EveryModeOf(full.width(), full.height());
    std::vector<SamplingRequest> frames;
    std::vector<SamplingRequest> points;
    for (const SamplingRequest& request : every) {
        if (request.options.framing != Framing::WholePicture) {
            frames.push_back(request);
        }
        if (request.options.sampling == Sampling::SamplePoints) {
            points.push_back(request);
        }
    }
    auto check = [&](const std::vector<SamplingRequest>& requests) {
        const std::optional<StreamedPicture> streamed = StreamPictureFile(path, requests);
        if (!streamed) {
            return false;
        }
        EXPECT_EQ(streamed->width, full.width()) << name;
        EXPECT_EQ(streamed->height, full.height()) << name;
        EXPECT_EQ(streamed->boxes.size(), requests.size()) << name;
        for (std::size_t i = 0; i < requests.size() && i < streamed->boxes.size(); ++i) {
            const SamplingRequest& request = requests[i];
            CellBox expected(request.box);
            SampleCells(ViewOf(full), request.stretchOption, request.options, expected);
            EXPECT_EQ(streamed->boxes[i], expected)
                << name << ", request " << i << " (framing " << static_cast<int>(request.options.framing)
                << ", sampling " << static_cast<int>(request.options.sampling) << ", stretch "
                << request.stretchOption << ", box " << request.box.columns << ")";
        }
        return true;
    };
    return {check(every), check(frames), check(points)};
}

// Every group streamed, each box the full decode's.
inline bool StreamsAsTheFullDecode(const QString& path, const std::string& name) {
    return StreamedAsTheFullDecode(path, name) == Streamed{true, true, true};
}

} // namespace fixtures

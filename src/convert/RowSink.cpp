#include "convert/RowSink.h"

#include "convert/PictureFrame.h"
#include "convert/Sampling.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <stdexcept>

std::uint32_t ArgbAt(const RowPixels& pixels, int column) {
    const auto at = static_cast<std::size_t>(column - pixels.firstColumn);
    switch (pixels.format) {
    case RowFormat::Rgb888: {
        const std::uint8_t* p = pixels.data + 3 * at;
        return 0xFF000000u | static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 |
               p[2];
    }
    case RowFormat::Grey8: {
        const std::uint32_t grey = pixels.data[at];
        return 0xFF000000u | grey << 16 | grey << 8 | grey;
    }
    case RowFormat::Argb32:
        break;
    }
    std::uint32_t argb = 0;
    std::memcpy(&argb, pixels.data + 4 * at, sizeof argb);
    return argb;
}

RowSink::RowSink(int width, int height, bool stretchOption, const PictureOptions& options, BoxSize box)
    : box_(box), height_(height), frame_(FrameOf(options, width, height)) {
    assert(width >= 1 && height >= 1);
    if (!ShouldStretch(static_cast<float>(frame_.width), static_cast<float>(frame_.height), stretchOption,
                       box)) {
        mode_ = Mode::Centre;
        whole_.resize(static_cast<std::size_t>(frame_.width) * static_cast<std::size_t>(frame_.height));
    } else if (options.sampling == Sampling::AreaAverage) {
        mode_ = Mode::Area;
        sums_.emplace(frame_.width, frame_.height, box);
    } else {
        mode_ = Mode::Points;
        plan_.emplace(frame_.width, frame_.height, box);
        samples_.resize(plan_->Rows().size() * plan_->Columns().size());
    }
    if (mode_ == Mode::Points) {
        firstFrameColumn_ = plan_->Columns().front();
        endFrameColumn_ = plan_->Columns().back() + 1;
        wantedCount_ = static_cast<int>(plan_->Rows().size());
    } else {
        endFrameColumn_ = frame_.width;
        wantedCount_ = frame_.height;
    }
    takenRows_.resize(static_cast<std::size_t>(frame_.height));
}

int RowSink::NextWantedRow(int row) const {
    const int frameRow = std::max(row - frame_.y, 0);
    if (mode_ != Mode::Points) {
        return frameRow < frame_.height ? frame_.y + frameRow : height_;
    }
    const std::vector<int>& rows = plan_->Rows();
    const auto next = std::lower_bound(rows.begin(), rows.end(), frameRow);
    return next == rows.end() ? height_ : frame_.y + *next;
}

void RowSink::TakeRow(int row, const RowPixels& pixels) {
    if (row < frame_.y || row >= frame_.y + frame_.height || !Wants(row)) {
        return;
    }
    const int frameRow = row - frame_.y;
    if (takenRows_[static_cast<std::size_t>(frameRow)]) {
        return;
    }
    switch (mode_) {
    case Mode::Centre:
        KeepWhole(frameRow, pixels);
        break;
    case Mode::Points:
        KeepPoints(frameRow, pixels);
        break;
    case Mode::Area:
        if (frameRow != nextAreaRow_) {
            throw std::logic_error("Area sums take the rows in their order, each once.");
        }
        AddToSums(frameRow, pixels);
        nextAreaRow_ += areaRowStep_;
        break;
    }
    takenRows_[static_cast<std::size_t>(frameRow)] = true;
    ++taken_;
}

bool RowSink::TakeRowsBottomUp() {
    assert(taken_ == 0);
    if (mode_ != Mode::Area) {
        return true;
    }
    if (!sums_->TakeRowsBottomUp()) {
        return false;
    }
    nextAreaRow_ = frame_.height - 1;
    areaRowStep_ = -1;
    return true;
}

const std::uint32_t* RowSink::ArgbRow(const RowPixels& pixels, int from, int to) {
    if (pixels.format == RowFormat::Argb32) {
        return reinterpret_cast<const std::uint32_t*>(pixels.data) + (frame_.x + from - pixels.firstColumn);
    }
    argbRow_.resize(static_cast<std::size_t>(to - from));
    for (int column = from; column < to; ++column) {
        argbRow_[static_cast<std::size_t>(column - from)] = ArgbAt(pixels, frame_.x + column);
    }
    return argbRow_.data();
}

void RowSink::KeepWhole(int frameRow, const RowPixels& pixels) {
    const std::uint32_t* argb = ArgbRow(pixels, 0, frame_.width);
    std::copy(argb, argb + frame_.width,
              whole_.begin() + static_cast<std::ptrdiff_t>(frameRow) * frame_.width);
}

void RowSink::KeepPoints(int frameRow, const RowPixels& pixels) {
    const std::vector<int>& rows = plan_->Rows();
    const auto index =
        static_cast<std::size_t>(std::lower_bound(rows.begin(), rows.end(), frameRow) - rows.begin());
    const std::vector<int>& columns = plan_->Columns();
    PackedColor* out = samples_.data() + index * columns.size();
    for (const int column : columns) {
        *out++ = PixelView::OverWhite(ArgbAt(pixels, frame_.x + column));
    }
}

void RowSink::AddToSums(int frameRow, const RowPixels& pixels) {
    const auto skip = static_cast<std::size_t>(frame_.x - pixels.firstColumn);
    if (pixels.format == RowFormat::Rgb888 || pixels.format == RowFormat::Grey8) {
        const int bytes = pixels.format == RowFormat::Rgb888 ? 3 : 1;
        sums_->AddOpaqueRow(pixels.data + skip * static_cast<std::size_t>(bytes), bytes, frameRow);
        return;
    }
    // An Argb32 row need not be 4-byte aligned in the reader's buffer: it is then copied.
    const std::uint32_t* argb = reinterpret_cast<const std::uint32_t*>(pixels.data) + skip;
    if (reinterpret_cast<std::uintptr_t>(pixels.data) % alignof(std::uint32_t) != 0) {
        argbRow_.resize(static_cast<std::size_t>(frame_.width));
        std::memcpy(argbRow_.data(), pixels.data + 4 * skip, argbRow_.size() * 4);
        argb = argbRow_.data();
    }
    const PixelView line{frame_.width, 1, static_cast<std::ptrdiff_t>(frame_.width) * 4,
                         reinterpret_cast<const std::uint8_t*>(argb)};
    sums_->AddRow(line, frameRow);
}

CellBox RowSink::Box() const {
    assert(Complete());
    CellBox box(box_);
    switch (mode_) {
    case Mode::Centre:
        CentrePicture({frame_.width, frame_.height, static_cast<std::ptrdiff_t>(frame_.width) * 4,
                       reinterpret_cast<const std::uint8_t*>(whole_.data())},
                      box);
        break;
    case Mode::Points:
        plan_->Average(samples_, box);
        break;
    case Mode::Area:
        sums_->Fill(box);
        break;
    }
    return box;
}

int RowSinks::NextWantedRow(int row) const {
    int next = -1;
    for (const RowSink* sink : sinks_) {
        const int wanted = sink->NextWantedRow(row);
        next = next < 0 ? wanted : std::min(next, wanted);
    }
    return next < 0 ? row + 1 : next;
}

int RowSinks::FirstColumn() const {
    int first = -1;
    for (const RowSink* sink : sinks_) {
        first = first < 0 ? sink->FirstColumn() : std::min(first, sink->FirstColumn());
    }
    return std::max(first, 0);
}

int RowSinks::EndColumn() const {
    int end = 0;
    for (const RowSink* sink : sinks_) {
        end = std::max(end, sink->EndColumn());
    }
    return end;
}

bool RowSinks::AcceptsAnyOrder() const {
    return std::all_of(sinks_.begin(), sinks_.end(), [](const RowSink* s) { return s->AcceptsAnyOrder(); });
}

bool RowSinks::TakeRowsBottomUp() {
    return std::all_of(sinks_.begin(), sinks_.end(), [](RowSink* s) { return s->TakeRowsBottomUp(); });
}

void RowSinks::TakeRow(int row, const RowPixels& pixels) {
    for (RowSink* sink : sinks_) {
        sink->TakeRow(row, pixels);
    }
}

bool RowSinks::Complete() const {
    return std::all_of(sinks_.begin(), sinks_.end(), [](const RowSink* s) { return s->Complete(); });
}

RequestedSinks::RequestedSinks(int width, int height, std::span<const SamplingRequest> requests) {
    std::vector<RowSink*> all;
    for (const SamplingRequest& request : requests) {
        sinks_.push_back(
            std::make_unique<RowSink>(width, height, request.stretchOption, request.options, request.box));
        all.push_back(sinks_.back().get());
    }
    rows_ = std::make_unique<RowSinks>(all);
}

std::vector<CellBox> RequestedSinks::Boxes() const {
    std::vector<CellBox> boxes;
    for (const std::unique_ptr<RowSink>& sink : sinks_) {
        boxes.push_back(sink->Box());
    }
    return boxes;
}

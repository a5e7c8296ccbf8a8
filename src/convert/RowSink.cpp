/*
 * Builds the sampled box of a picture from rows that arrive one at a time, whole or as interlaced
 * passes. RowSink picks a mode on construction, which settles the wanted rows and columns; an
 * accepted row goes into that mode's store, and Box turns the store into cells once the taken rows
 * reach the wanted count. A switch to bottom-up order has to come before the first row. RowSinks
 * offers rows to several sinks and merges what they want, while RequestedSinks owns the sinks and
 * returns their boxes.
 */
#include "convert/RowSink.h"

#include "convert/Adam7.h"
#include "convert/PictureFrame.h"
#include "convert/Sampling.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <stdexcept>

std::uint32_t ArgbAt(const RowPixels& pixels, int column) {
    // `column` counts from the picture's left edge and must not lie left of firstColumn, or the
    // cast wraps to a huge index. Column 5 of a row starting at column 2 is pixel 3, so its Rgb888
    // bytes start at 9.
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
    // memcpy reads the word from whatever address the row starts at; a direct 32-bit read would
    // need alignment.
    std::uint32_t argb = 0;
    std::memcpy(&argb, pixels.data + 4 * at, sizeof argb);
    return argb;
}

RowSink::RowSink(int width, int height, bool stretchOption, const PictureOptions& options, BoxSize box)
    : box_(box), width_(width), height_(height), frame_(FrameOf(options, width, height)) {
    assert(width >= 1 && height >= 1);
    // The frame's size decides, not the picture's. Centre is chosen only when the frame fits the
    // box both ways, so whole_ holds at most one pixel per cell.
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
        // Taking the ends as the column bounds relies on the plan listing its columns in ascending
        // order. The count below likewise needs each plan row listed once, since a row is counted
        // once however often it comes.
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
    // A row above the frame is clamped to the frame's first row. With the frame at y 10 and plan
    // rows 0, 3 and 6, picture row 12 is frame row 2, the next sampled one is 3, and the answer is
    // 13.
    const int frameRow = std::max(row - frame_.y, 0);
    if (mode_ != Mode::Points) {
        return frameRow < frame_.height ? frame_.y + frameRow : height_;
    }
    const std::vector<int>& rows = plan_->Rows();
    const auto next = std::lower_bound(rows.begin(), rows.end(), frameRow);
    return next == rows.end() ? height_ : frame_.y + *next;
}

std::optional<int> RowSink::OpenFrameRow(int row) const {
    // The range test has to come first: NextWantedRow gives height_ when nothing is left, so
    // Wants(height_) is true, and that row would index past takenRows_.
    if (row < frame_.y || row >= frame_.y + frame_.height || !Wants(row) ||
        takenRows_[static_cast<std::size_t>(row - frame_.y)]) {
        return std::nullopt;
    }
    return row - frame_.y;
}

void RowSink::TakeRow(int row, const RowPixels& pixels) {
    const std::optional<int> open = OpenFrameRow(row);
    if (!open) {
        return;
    }
    const int frameRow = *open;
    switch (mode_) {
    case Mode::Centre:
        KeepWhole(frameRow, pixels);
        break;
    case Mode::Points:
        KeepPoints(frameRow, pixels);
        break;
    case Mode::Area:
        // Repeats were dropped above, so this catches a row that was skipped or came out of turn.
        // It throws before anything is added or counted.
        if (frameRow != nextAreaRow_) {
            throw std::logic_error("Area sums take the rows in their order, each once.");
        }
        AddToSums(frameRow, pixels);
        nextAreaRow_ += areaRowStep_;
        break;
    }
    CountTaken(frameRow);
}

void RowSink::CountTaken(int frameRow) {
    // Callers come here only with a row from OpenFrameRow, so taken_ counts distinct rows and can
    // be compared with wantedCount_.
    takenRows_[static_cast<std::size_t>(frameRow)] = true;
    ++taken_;
}

bool RowSink::TakeRowsBottomUp() {
    assert(taken_ == 0);
    if (mode_ != Mode::Area) {
        return true;
    }
    // The sums are asked first, so a refusal leaves the expected order as it was. On success a
    // frame of 100 rows expects 99, then 98, down to 0.
    if (!sums_->TakeRowsBottomUp()) {
        return false;
    }
    nextAreaRow_ = frame_.height - 1;
    areaRowStep_ = -1;
    return true;
}

std::uint64_t RowSink::PassBytes() const {
    // The other modes write passes straight into the buffers made by the constructor, so passes
    // cost them nothing extra.
    return mode_ == Mode::Area ? InterlacedAreaSums::HeldBytes(frame_.height, box_.columns) : 0;
}

void RowSink::TakePass(int row, int pass, const PassPixels& pixels) {
    const std::optional<int> open = OpenFrameRow(row);
    if (!open) {
        return;
    }
    const int frameRow = *open;
    if (mode_ == Mode::Area) {
        AddPassToSums(frameRow, pass, pixels);
    } else if (mode_ == Mode::Points) {
        KeepPassPoints(frameRow, pixels);
    } else {
        KeepPassWhole(frameRow, pixels);
    }
    // A row stays open through its earlier passes and is closed by its last. The picture's row and
    // full width are used because the Adam7 grid is laid over the whole picture, not the frame.
    // Once the last row is counted no row is open any more, so Finish runs once.
    if (pass == Adam7LastPassOfRow(row, width_)) {
        CountTaken(frameRow);
        if (mode_ == Mode::Area && Complete()) {
            passSums_->Finish();
        }
    }
}

namespace {

// The pixels of a pass row within columns [from, to): the first one's index and how many.
struct PassRange {
    int first = 0;
    int count = 0;
};

PassRange PassRangeOf(const PassPixels& pixels, int from, int to) {
    const auto step = pixels.step;
    // Both bounds round up to the first pass pixel at or after the column. With firstColumn 4,
    // step 8 and columns [10, 30), first is 13 / 8 = 1 and end is 33 / 8 = 4, if the pass has that
    // many: columns 12, 20 and 28. When no pixel falls inside, the count is held at 0.
    const int first = from <= pixels.firstColumn ? 0 : (from - pixels.firstColumn + step - 1) / step;
    const int end =
        to <= pixels.firstColumn ? 0 : std::min(pixels.count, (to - pixels.firstColumn + step - 1) / step);
    return {first, std::max(end - first, 0)};
}

} // namespace

void RowSink::KeepPassWhole(int frameRow, const PassPixels& pixels) {
    const PassRange range = PassRangeOf(pixels, frame_.x, frame_.x + frame_.width);
    std::uint32_t* out = whole_.data() + static_cast<std::ptrdiff_t>(frameRow) * frame_.width;
    for (int k = range.first; k < range.first + range.count; ++k) {
        // Each pass fills only its own columns, so the row's gaps close as later passes come.
        out[pixels.firstColumn + k * pixels.step - frame_.x] = pixels.argb[k];
    }
}

PackedColor* RowSink::SamplesOfRow(int frameRow) {
    const std::vector<int>& rows = plan_->Rows();
    const auto index =
        static_cast<std::size_t>(std::lower_bound(rows.begin(), rows.end(), frameRow) - rows.begin());
    return samples_.data() + index * plan_->Columns().size();
}

void RowSink::KeepPassPoints(int frameRow, const PassPixels& pixels) {
    const std::vector<int>& columns = plan_->Columns();
    PackedColor* out = SamplesOfRow(frameRow);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int offset = frame_.x + columns[i] - pixels.firstColumn;
        // A sampled column belongs to this pass only when it lies on the pass's grid; otherwise
        // another pass brings it. For firstColumn 4 and step 8, column 20 is pixel 2 and column 18
        // is left alone. The sign is tested first because -8 % 8 is also 0.
        if (offset >= 0 && offset % pixels.step == 0 && offset / pixels.step < pixels.count) {
            out[i] = PixelView::OverWhite(pixels.argb[offset / pixels.step]);
        }
    }
}

void RowSink::AddPassToSums(int frameRow, int pass, const PassPixels& pixels) {
    if (!passSums_) {
        // The parity of the frame's top row is handed over because Adam7 goes by picture rows, and
        // frame row 0 may be an odd one.
        passSums_.emplace(*sums_, frame_.height, frame_.y % 2);
    }
    const PassRange range = PassRangeOf(pixels, frame_.x, frame_.x + frame_.width);
    // Adam7's last pass carries odd rows complete, with no gaps between pixels, so such a row is
    // added whole instead of in pieces.
    if (pass == kLastAdam7Pass) {
        assert(pixels.step == 1 && range.count == frame_.width);
        const PixelView line{frame_.width, 1, static_cast<std::ptrdiff_t>(frame_.width) * 4,
                             reinterpret_cast<const std::uint8_t*>(pixels.argb + range.first)};
        passSums_->AddWholeRow(frameRow, line);
        return;
    }
    // The start is given in frame columns: firstColumn 4, first 1 and step 8 make picture column
    // 12, which is 2 in a frame at x 10.
    passSums_->AddPiece(frameRow, pixels.firstColumn + range.first * pixels.step - frame_.x, pixels.step,
                        pixels.argb + range.first, range.count);
}

const std::uint32_t* RowSink::ArgbRow(const RowPixels& pixels, int from, int to) {
    if (pixels.format == RowFormat::Argb32) {
        return reinterpret_cast<const std::uint32_t*>(pixels.data) + (frame_.x + from - pixels.firstColumn);
    }
    // The converted row lives in argbRow_, which the next conversion overwrites, so the caller
    // must use the pointer at once.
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
    const std::vector<int>& columns = plan_->Columns();
    PackedColor* out = SamplesOfRow(frameRow);
    // Samples go through OverWhite here as in KeepPassPoints, so Average gets the same values
    // whichever way the row arrived.
    for (const int column : columns) {
        *out++ = PixelView::OverWhite(ArgbAt(pixels, frame_.x + column));
    }
}

void RowSink::AddToSums(int frameRow, const RowPixels& pixels) {
    // The row must start at or left of the frame. For a frame at x 10 and a row from column 4, six
    // pixels are skipped, which is 18 bytes in Rgb888.
    const auto skip = static_cast<std::size_t>(frame_.x - pixels.firstColumn);
    // These formats have no alpha, so their bytes are summed directly without a conversion to
    // Argb32.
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
    // whole_ and samples_ start out as zeros, so an early call would mix pixels that never came
    // into the box.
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
    // -1 stands for no answer yet. A finished sink answers with the picture's height, which wins
    // only when all are finished. Without sinks the result is row + 1, so no row is wanted and a
    // reader's loop still moves on.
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
    // all_of stops at the first refusal, when the sinks before it have already turned to bottom-up
    // order.
    return std::all_of(sinks_.begin(), sinks_.end(), [](RowSink* s) { return s->TakeRowsBottomUp(); });
}

bool RowSinks::TakesPasses() const {
    std::uint64_t bytes = 0;
    for (const RowSink* sink : sinks_) {
        if (!sink->TakesPasses()) {
            return false;
        }
        // The limit is on the total: two sinks of 14 MiB each would pass alone but are refused
        // together, 28 against 24.
        bytes += sink->PassBytes();
    }
    return bytes <= kMostInterlacedAreaBytes;
}

void RowSinks::TakePass(int row, int pass, const PassPixels& pixels) {
    for (RowSink* sink : sinks_) {
        sink->TakePass(row, pass, pixels);
    }
}

void RowSinks::TakeRow(int row, const RowPixels& pixels) {
    for (RowSink* sink : sinks_) {
        // No check is needed here, since a sink ignores rows it does not want or already has.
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
        // The sinks are held by unique_ptr, so these addresses stay valid while sinks_ grows.
        // RowSinks copies the pointers, so `all` may go.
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

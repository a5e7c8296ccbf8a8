#pragma once
// The sampler fed one picture row at a time, for readers that decode a file row by row: it keeps
// only what the sampling needs (the sampled pixels of a stretch by points, the running sums of an
// area average, the pixels of a picture small enough to be centred) and makes the box that
// SampleCells makes of the whole decoded picture, bit for bit, in every mode and box size.
//
// A reader asks which rows and columns are wanted (it may skip or crop the others), hands each
// wanted row over in its own pixel format, and takes the box when Complete() says every wanted row
// came. Rows come top to bottom; a stretch by points and a centred picture also take them in any
// order (a bottom-up file), which AcceptsAnyOrder() tells, and an area average takes them from the
// bottom up once told so (TakeRowsBottomUp). An interlaced file's rows may come pass by pass instead
// (TakePass), each pixel once, when TakesPasses() says so.

#include "convert/AreaSampling.h"
#include "convert/InterlacedAreaSums.h"
#include "convert/PictureOptions.h"
#include "convert/PixelView.h"
#include "convert/StretchSamplePlan.h"
#include "types/CellBox.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// How a row's pixels are laid out in memory.
enum class RowFormat {
    Argb32, // 32-bit words 0xAARRGGBB in the machine's order, not premultiplied (Qt's QRgb)
    Rgb888, // three bytes red, green, blue
    Grey8,  // one byte
};

// One row's pixels: `data` holds pixel `firstColumn` of the picture row and those right of it.
struct RowPixels {
    const std::uint8_t* data = nullptr;
    RowFormat format = RowFormat::Argb32;
    int firstColumn = 0;
};

// One interlaced pass's pixels of a row, as Argb32: pixel k of `count` is at column
// firstColumn + k * step.
struct PassPixels {
    const std::uint32_t* argb = nullptr;
    int firstColumn = 0;
    int step = 1;
    int count = 0;
};

// The most an interlaced picture's area sums may hold (the pieced rows) before it is left to the full
// decode: a 96-column box over 16384 rows, or a 128-column one over 12288.
inline constexpr std::uint64_t kMostInterlacedAreaBytes = 24ull << 20;

class RowSink {
public:
    // For a width x height picture (both at least 1) sampled into a box of `box` cells. Throws
    // std::invalid_argument, with FrameProblem's sentence, when a chosen frame does not fit.
    RowSink(int width, int height, bool stretchOption, const PictureOptions& options, BoxSize box = {});

    // The first wanted row at or below `row`, or the picture's height when none is.
    int NextWantedRow(int row) const;
    bool Wants(int row) const { return NextWantedRow(row) == row; }
    // The columns every wanted row must cover: [FirstColumn(), EndColumn()). Others are never read.
    int FirstColumn() const { return frame_.x + firstFrameColumn_; }
    int EndColumn() const { return frame_.x + endFrameColumn_; }
    bool AcceptsAnyOrder() const { return mode_ != Mode::Area; }
    // Before the first row: the rows will come from the bottom up, each once, as a bottom-up file
    // keeps them. False when this sink cannot take them so (an area average would hold too much).
    bool TakeRowsBottomUp();

    // Row `row` of the picture. A row not wanted is ignored; a wanted row taken twice counts once.
    void TakeRow(int row, const RowPixels& pixels);

    // Whether rows may come as the passes of an Adam7 interlaced file, and the bytes that then holds.
    bool TakesPasses() const { return mode_ != Mode::Area || sums_->GathersCellRows(); }
    std::uint64_t PassBytes() const;
    // Pass `pass`'s pixels of row `row`; a row is taken once its last pass has come.
    void TakePass(int row, int pass, const PassPixels& pixels);

    // Whether every wanted row has been taken.
    bool Complete() const { return taken_ == wantedCount_; }
    // The sampled box; only when Complete().
    CellBox Box() const;

private:
    enum class Mode { Centre, Points, Area };
    // The frame row of picture row `row` when it is wanted and not yet taken.
    std::optional<int> OpenFrameRow(int row) const;
    // The samples of frame row `frameRow`, one of the plan's rows.
    PackedColor* SamplesOfRow(int frameRow);
    void KeepPoints(int frameRow, const RowPixels& pixels);
    void KeepWhole(int frameRow, const RowPixels& pixels);
    void AddToSums(int frameRow, const RowPixels& pixels);
    void KeepPassPoints(int frameRow, const PassPixels& pixels);
    void KeepPassWhole(int frameRow, const PassPixels& pixels);
    void AddPassToSums(int frameRow, int pass, const PassPixels& pixels);
    void CountTaken(int frameRow);
    // The frame's pixels of the row from column `from` to `to` of the frame, as Argb32.
    const std::uint32_t* ArgbRow(const RowPixels& pixels, int from, int to);

    BoxSize box_;
    int width_ = 0;
    int height_ = 0;
    FrameRect frame_;
    Mode mode_ = Mode::Centre;
    int firstFrameColumn_ = 0;
    int endFrameColumn_ = 0;
    std::optional<StretchSamplePlan> plan_;
    std::optional<AreaSums> sums_;
    std::optional<InterlacedAreaSums> passSums_; // made by the first pass
    std::vector<PackedColor> samples_;           // points: Rows() x Columns() of them
    std::vector<std::uint32_t> whole_;           // centre: the framed picture
    std::vector<std::uint32_t> argbRow_;         // a row converted to Argb32
    std::vector<bool> takenRows_;                // per frame row
    int taken_ = 0;
    int wantedCount_ = 0;
    int nextAreaRow_ = 0;
    int areaRowStep_ = 1; // -1 from the bottom up
};

// Several samplings of one picture fed from one decode (the box the options ask for and the default
// stretch kept to sample again, say): a row is wanted when any sink wants it.
class RowSinks {
public:
    explicit RowSinks(std::span<RowSink* const> sinks) : sinks_(sinks.begin(), sinks.end()) {}

    int NextWantedRow(int row) const;
    bool Wants(int row) const { return NextWantedRow(row) == row; }
    int FirstColumn() const;
    int EndColumn() const;
    bool AcceptsAnyOrder() const;
    // Every sink's; false when one of them cannot take the rows from the bottom up (the sinks are
    // then of no more use).
    bool TakeRowsBottomUp();
    // Every sink takes passes, holding no more than kMostInterlacedAreaBytes together.
    bool TakesPasses() const;
    void TakeRow(int row, const RowPixels& pixels);
    void TakePass(int row, int pass, const PassPixels& pixels);
    bool Complete() const;

private:
    std::vector<RowSink*> sinks_;
};

// One box wanted of a picture: the options and box size it is sampled with.
struct SamplingRequest {
    bool stretchOption = false;
    PictureOptions options;
    BoxSize box;
};

// The sinks of several requests of one picture, made once its reader knows its size.
class RequestedSinks {
public:
    // Throws std::invalid_argument as RowSink does.
    RequestedSinks(int width, int height, std::span<const SamplingRequest> requests);
    RowSinks& Rows() { return *rows_; }
    // One box per request, in their order; only when Rows().Complete().
    std::vector<CellBox> Boxes() const;

private:
    std::vector<std::unique_ptr<RowSink>> sinks_;
    std::unique_ptr<RowSinks> rows_;
};

// What a row reader made of a picture: its size and one box per request.
struct StreamedPicture {
    int width = 0;
    int height = 0;
    std::vector<CellBox> boxes;
};

// The pixel `column` of a row as Argb32.
std::uint32_t ArgbAt(const RowPixels& pixels, int column);

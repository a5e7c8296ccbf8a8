#include "convert/BmpRunLengthRows.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kReadBytes = 64 * 1024;
// Rows held back from the hand-over so that a run past a row's end may still reach them.
constexpr std::int64_t kHeldBytes = 256 * 1024;

// The coded bytes through a buffer; false once the file ends.
class CodeReader {
public:
    explicit CodeReader(const CodedBytes& read) : read_(read), buffer_(kReadBytes) {}

    bool Pair(std::uint8_t& first, std::uint8_t& second) {
        if (end_ - at_ >= 2) {
            first = buffer_[at_];
            second = buffer_[at_ + 1];
            at_ += 2;
            return true;
        }
        return Bytes(&first, 1) && Bytes(&second, 1);
    }

    bool Bytes(std::uint8_t* into, std::size_t count) {
        while (count > 0) {
            if (at_ == end_ && !Refill()) {
                return false;
            }
            const std::size_t n = std::min(count, end_ - at_);
            std::memcpy(into, buffer_.data() + at_, n);
            at_ += n;
            into += n;
            count -= n;
        }
        return true;
    }

private:
    bool Refill() {
        at_ = 0;
        end_ = read_(buffer_.data(), buffer_.size());
        return end_ > 0;
    }

    const CodedBytes& read_;
    std::vector<std::uint8_t> buffer_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
};

// The bytes an absolute run of `count` pixels takes in the stream, padded to 16 bits.
std::size_t AbsoluteBytes(int count, bool fourBit) {
    const std::size_t bytes =
        fourBit ? (static_cast<std::size_t>(count) + 1) / 2 : static_cast<std::size_t>(count);
    return (bytes + 1) & ~std::size_t{1};
}

// Qt's picture memory, bottom-up as Qt fills it: stored row s begins at (height - 1 - s) rows of
// padded width, so a write past a row's padding lands in the row stored before it. Only a few
// stored rows are held; each is handed over when it leaves them, or when the reading ends.
class Walk {
public:
    Walk(const RunLengthPicture& picture, const FinalRow& take)
        : width_(picture.width), height_(picture.height), fourBit_(picture.fourBit),
          stride_((static_cast<std::int64_t>(picture.width) + 3) / 4 * 4),
          end_(static_cast<std::int64_t>(picture.height - 1) * stride_ + picture.width),
          slots_(static_cast<int>(std::clamp<std::int64_t>(kHeldBytes / stride_, 2, picture.height))),
          held_(static_cast<std::size_t>(slots_) * static_cast<std::size_t>(stride_)),
          coveredTo_(static_cast<std::size_t>(slots_)), take_(take) {
        Follow(0);
        at_ = rowStart_;
    }

    bool Read(CodeReader& in) {
        std::uint8_t first = 0;
        std::uint8_t second = 0;
        while (row_ < height_) {
            if (!in.Pair(first, second)) {
                return false; // the file ends before its end-of-bitmap code
            }
            bool going = true;
            if (first != 0) {
                going = Run(first, second);
            } else if (second == 0) {
                going = EndOfLine();
            } else if (second == 1) {
                return HandOverTheRest(true);
            } else if (second == 2) {
                going = in.Pair(first, second) && Move(first, second);
            } else {
                going = Absolute(in, second);
            }
            if (!going) {
                return false;
            }
        }
        return HandOverTheRest(false) && ReachesTheEnd(in);
    }

private:
    std::int64_t RowStart(int row) const { return static_cast<std::int64_t>(height_ - 1 - row) * stride_; }
    std::uint8_t* Slot(int row) {
        return held_.data() +
               static_cast<std::ptrdiff_t>(row % slots_) * static_cast<std::ptrdiff_t>(stride_);
    }
    int& CoveredTo(int row) { return coveredTo_[static_cast<std::size_t>(row % slots_)]; }
    // Qt cuts a run short only at the end of the first stored row.
    int Clamped(int count) const { return static_cast<int>(std::min<std::int64_t>(count, end_ - at_)); }

    // `count` pixels from the write position on, pixel i from pixels(i). Every row keeps how far
    // from its start it is set without a gap; a write beyond that leaves pixels no code sets.
    template <typename Pixel> bool Put(int count, Pixel pixels) {
        // Mostly the run lies in the row Qt writes in, from where it is set so far.
        if (const std::int64_t column = at_ - rowStart_;
            column + count <= stride_ && column <= *rowCovered_) {
            std::uint8_t* into = rowPixels_ + column;
            for (int i = 0; i < count; ++i) {
                into[i] = pixels(i);
            }
            *rowCovered_ = std::max(*rowCovered_, static_cast<int>(column) + count);
            at_ += count;
            return true;
        }
        std::int64_t at = at_;
        at_ += count;
        int done = 0;
        while (done < count) {
            const std::int64_t memoryRow = at / stride_;
            const int row = height_ - 1 - static_cast<int>(memoryRow);
            const auto column = static_cast<int>(at - memoryRow * stride_);
            const int n = static_cast<int>(std::min<std::int64_t>(count - done, stride_ - column));
            int& covered = CoveredTo(row);
            if (row < firstHeld_ || column > covered) {
                return false; // a row already handed over, or a gap
            }
            std::uint8_t* into = Slot(row) + column;
            for (int i = 0; i < n; ++i) {
                into[i] = pixels(done + i);
            }
            covered = std::max(covered, column + n);
            done += n;
            at += n;
        }
        return true;
    }

    bool Run(int count, std::uint8_t value) {
        const int n = Clamped(count);
        if (fourBit_) {
            const auto high = static_cast<std::uint8_t>(value >> 4);
            const auto low = static_cast<std::uint8_t>(value & 0x0F);
            return Put(n, [&](int i) { return (i & 1) ? low : high; });
        }
        return Put(n, [&](int) { return value; });
    }

    // Qt reads only as many bytes as it keeps pixels when it cuts the run short, then pads those:
    // it is then off the codes the completeness check walks, and the file is left to the full decode.
    bool Absolute(CodeReader& in, int count) {
        const int n = Clamped(count);
        const std::size_t qtReads =
            fourBit_ ? (static_cast<std::size_t>(n) + 1) / 2 + ((((n & 3) + 1) & 2) ? 1 : 0)
                     : static_cast<std::size_t>(n + (n & 1));
        if (qtReads != AbsoluteBytes(count, fourBit_)) {
            return false;
        }
        std::uint8_t bytes[256];
        if (!in.Bytes(bytes, qtReads)) {
            return false;
        }
        if (fourBit_) {
            return Put(n, [&](int i) {
                const std::uint8_t b = bytes[i / 2];
                return static_cast<std::uint8_t>((i & 1) ? (b & 0x0F) : (b >> 4));
            });
        }
        return Put(n, [&](int i) { return bytes[i]; });
    }

    bool EndOfLine() {
        if (row_ + 1 == height_) {
            row_ = height_; // past the last row: Qt's reading ends
            return true;
        }
        if (!EnterRow(row_ + 1)) {
            return false;
        }
        at_ = rowStart_;
        return true;
    }

    bool Move(int right, int up) {
        std::int64_t column = at_ - rowStart_ + right;
        if (column >= width_) {
            column = width_ - 1;
        }
        const int row = std::min(row_ + up, height_ - 1);
        if (row > row_ && !EnterRow(row)) {
            return false;
        }
        at_ = rowStart_ + column;
        return true;
    }

    // Rows up to `row` enter the held ones, the oldest leaving them as they must.
    bool EnterRow(int row) {
        for (int next = row_ + 1; next <= row; ++next) {
            while (next - firstHeld_ >= slots_) {
                if (!HandOver(firstHeld_)) {
                    return false;
                }
                ++firstHeld_;
            }
            CoveredTo(next) = 0;
        }
        row_ = row;
        Follow(row);
        return true;
    }

    void Follow(int row) {
        rowStart_ = RowStart(row);
        rowPixels_ = Slot(row);
        rowCovered_ = &CoveredTo(row);
    }

    bool HandOver(int row) {
        if (CoveredTo(row) < width_) {
            return false; // pixels no code set
        }
        take_(row, Slot(row));
        return true;
    }

    // Qt's reading has ended: at the end-of-bitmap code (`atEnd`) or past the last row.
    bool HandOverTheRest(bool atEnd) {
        if (atEnd && row_ < height_ - 1) {
            return false; // rows no code reached
        }
        for (; firstHeld_ < height_; ++firstHeld_) {
            if (!HandOver(firstHeld_)) {
                return false;
            }
        }
        return true;
    }

    // Past the last row Qt reads no more, but the completeness check goes on to the end-of-bitmap
    // code, over codes that set nothing.
    bool ReachesTheEnd(CodeReader& in) const {
        std::uint8_t count = 0;
        std::uint8_t code = 0;
        std::uint8_t skipped[256];
        while (in.Pair(count, code)) {
            if (count != 0 || code == 0) {
                continue;
            }
            if (code == 1) {
                return true;
            }
            if (!in.Bytes(skipped, code == 2 ? 2 : AbsoluteBytes(code, fourBit_))) {
                return false;
            }
        }
        return false;
    }

    const int width_;
    const int height_;
    const bool fourBit_;
    const std::int64_t stride_;
    const std::int64_t end_; // the end of the first stored row's pixels, where Qt stops a run
    const int slots_;
    std::vector<std::uint8_t> held_;
    std::vector<int> coveredTo_;
    const FinalRow& take_;
    int row_ = 0;               // the stored row Qt writes in
    int firstHeld_ = 0;         // rows before it are handed over
    std::int64_t rowStart_ = 0; // of the row Qt writes in, and its held pixels
    std::uint8_t* rowPixels_ = nullptr;
    int* rowCovered_ = nullptr;
    std::int64_t at_ = 0; // Qt's write position
};

} // namespace

bool WalkRunLengthRows(const RunLengthPicture& picture, const CodedBytes& read, const FinalRow& take) {
    if (picture.width < 1 || picture.height < 1) {
        return false;
    }
    CodeReader in(read);
    Walk walk(picture, take);
    return walk.Read(in);
}

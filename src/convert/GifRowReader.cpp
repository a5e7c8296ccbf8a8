#include "convert/GifRowReader.h"

#include "convert/PictureFormats.h"
#include "convert/Sampling.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

// Qt's transparent pixel: white with no alpha, which reads as white.
constexpr std::uint32_t kTransparent = 0x00FFFFFFu;
constexpr int kMaxCodeBits = 12;
constexpr std::size_t kChunk = 1 << 16;

// The file read in chunks: the reader never holds more than one.
class Bytes {
public:
    explicit Bytes(std::FILE* file) : file_(file), chunk_(kChunk) {}
    // The next byte; false at the file's end.
    bool Next(std::uint8_t& byte) {
        if (at_ == end_ && !Refill()) {
            return false;
        }
        byte = chunk_[at_++];
        return true;
    }
    bool Read(std::uint8_t* into, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!Next(into[i])) {
                return false;
            }
        }
        return true;
    }
    // Passes over sub-blocks up to their empty one; false when the file ends first.
    bool SkipSubBlocks() {
        std::uint8_t length = 0;
        while (Next(length)) {
            if (length == 0) {
                return true;
            }
            std::uint8_t ignored = 0;
            for (int i = 0; i < length; ++i) {
                if (!Next(ignored)) {
                    return false;
                }
            }
        }
        return false;
    }

private:
    bool Refill() {
        end_ = std::fread(chunk_.data(), 1, chunk_.size(), file_);
        at_ = 0;
        return end_ > 0;
    }
    std::FILE* file_;
    std::vector<std::uint8_t> chunk_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
};

int Little16(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8;
}

// A colour table with Qt's extra transparent entry after its last colour.
std::vector<std::uint32_t> ReadColourTable(Bytes& in, int count, bool& ok) {
    std::vector<std::uint32_t> table(static_cast<std::size_t>(count) + 1, kTransparent);
    for (int i = 0; i < count && ok; ++i) {
        std::array<std::uint8_t, 3> rgb{};
        ok = in.Read(rgb.data(), rgb.size());
        table[static_cast<std::size_t>(i)] = 0xFF000000u | std::uint32_t{rgb[0]} << 16 | rgb[1] << 8 | rgb[2];
    }
    return table;
}

struct Screen {
    int width = 0;
    int height = 0;
    int background = -1; // an index into the global colours, when there are any
    std::vector<std::uint32_t> global;
    int globalCount = 0;
    int transparent = -1; // from the graphic control extension before the first frame
};

struct Frame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    std::vector<std::uint32_t> local;
    int localCount = 0;
};

// Colour `index` as Qt's reader gives it: past the table transparent, the transparent index with
// its alpha cleared, no table at all black with no alpha.
class Colours {
public:
    Colours(const Screen& screen, const Frame& frame)
        : map_(frame.localCount ? &frame.local : (screen.globalCount ? &screen.global : nullptr)),
          count_(frame.localCount ? frame.localCount : screen.globalCount), transparent_(screen.transparent) {
        for (int i = 0; i < 256; ++i) {
            words_[static_cast<std::size_t>(i)] = Of(i);
        }
    }
    std::uint32_t operator[](int index) const { return words_[static_cast<std::size_t>(index)]; }

private:
    std::uint32_t Of(int index) const {
        if (index > count_) {
            return kTransparent;
        }
        const std::uint32_t colour = map_ ? (*map_)[static_cast<std::size_t>(index)] : 0u;
        return index == transparent_ ? colour & kTransparent : colour;
    }
    const std::vector<std::uint32_t>* map_;
    int count_;
    int transparent_;
    std::array<std::uint32_t, 256> words_{};
};

// The LZW code stream of one frame, decoded into colour indices a pixel at a time. Only a stream
// every decoder reads alike is taken: any code out of place stops it.
class LzwIndices {
public:
    LzwIndices(Bytes& in, int minimumBits) : in_(in), rootBits_(minimumBits) {
        clear_ = 1 << rootBits_;
        for (int i = 0; i < clear_; ++i) {
            suffix_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        }
        Reset();
    }

    // The next pixel's index; false when the stream ends (`Failed()` tells whether that was wrong).
    bool Next(std::uint8_t& index) {
        while (stackSize_ == 0) {
            if (!Decode()) {
                return false;
            }
        }
        index = stack_[--stackSize_];
        return true;
    }
    bool Failed() const { return failed_; }
    // Whether the stream ended at its end code.
    bool Ended() const { return ended_; }
    // After the last pixel: the stream must end here, as its data's sub-blocks do.
    bool FinishBlocks() {
        if (failed_) {
            return false;
        }
        std::uint8_t index = 0;
        if (!ended_ && Next(index)) {
            return false; // pixels beyond the frame
        }
        if (failed_) {
            return false;
        }
        // Whatever is left of the current sub-block is ignored; another one after the end code
        // is not.
        for (; blockLeft_ > 0; --blockLeft_) {
            std::uint8_t ignored = 0;
            if (!in_.Next(ignored)) {
                return false;
            }
        }
        if (!blocksDone_) {
            std::uint8_t length = 0;
            if (!in_.Next(length) || length != 0) {
                return false;
            }
        }
        return true;
    }

private:
    void Reset() {
        codeBits_ = rootBits_ + 1;
        next_ = clear_ + 2;
        previous_ = -1;
    }

    // The next code from the sub-blocks; false at their end.
    bool ReadCode(int& code) {
        while (bitCount_ < codeBits_) {
            if (blockLeft_ == 0) {
                std::uint8_t length = 0;
                if (blocksDone_ || !in_.Next(length)) {
                    failed_ = !blocksDone_;
                    return false;
                }
                if (length == 0) {
                    blocksDone_ = true;
                    return false;
                }
                blockLeft_ = length;
            }
            std::uint8_t byte = 0;
            if (!in_.Next(byte)) {
                failed_ = true;
                return false;
            }
            --blockLeft_;
            bits_ |= std::uint32_t{byte} << bitCount_;
            bitCount_ += 8;
        }
        code = static_cast<int>(bits_ & ((1u << codeBits_) - 1));
        bits_ >>= codeBits_;
        bitCount_ -= codeBits_;
        return true;
    }

    bool Decode() {
        if (ended_ || failed_) {
            return false;
        }
        int code = 0;
        if (!ReadCode(code)) {
            return false;
        }
        if (code == clear_) {
            Reset();
            return true;
        }
        if (code == clear_ + 1) {
            ended_ = true;
            return false;
        }
        if (previous_ < 0) {
            if (code >= clear_) {
                failed_ = true;
                return false;
            }
            stack_[stackSize_++] = static_cast<std::uint8_t>(code);
            first_ = code;
            previous_ = code;
            return true;
        }
        if (code > next_ || (code == next_ && next_ >= (1 << kMaxCodeBits))) {
            failed_ = true;
            return false;
        }
        const int incoming = code;
        if (code == next_) {
            stack_[stackSize_++] = static_cast<std::uint8_t>(first_);
            code = previous_;
        }
        while (code >= clear_ + 2) {
            if (stackSize_ >= stack_.size() - 1) {
                failed_ = true;
                return false;
            }
            stack_[stackSize_++] = suffix_[static_cast<std::size_t>(code)];
            code = prefix_[static_cast<std::size_t>(code)];
        }
        if (code >= clear_) {
            failed_ = true;
            return false;
        }
        first_ = code;
        stack_[stackSize_++] = static_cast<std::uint8_t>(code);
        if (next_ < (1 << kMaxCodeBits)) {
            prefix_[static_cast<std::size_t>(next_)] = static_cast<std::uint16_t>(previous_);
            suffix_[static_cast<std::size_t>(next_)] = static_cast<std::uint8_t>(first_);
            ++next_;
            if (next_ >= (1 << codeBits_) && codeBits_ < kMaxCodeBits) {
                ++codeBits_;
            }
        }
        previous_ = incoming;
        return true;
    }

    Bytes& in_;
    int rootBits_;
    int clear_ = 0;
    int codeBits_ = 0;
    int next_ = 0;
    int previous_ = -1;
    int first_ = 0;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
    int blockLeft_ = 0;
    bool blocksDone_ = false;
    bool ended_ = false;
    bool failed_ = false;
    std::array<std::uint16_t, 1 << kMaxCodeBits> prefix_{};
    std::array<std::uint8_t, 1 << kMaxCodeBits> suffix_{};
    std::array<std::uint8_t, (1 << kMaxCodeBits) + 1> stack_{};
    std::size_t stackSize_ = 0;
};

bool ReadScreen(Bytes& in, Screen& screen) {
    std::array<std::uint8_t, 13> head{};
    if (!in.Read(head.data(), head.size()) || head[0] != 'G' || head[1] != 'I' || head[2] != 'F') {
        return false;
    }
    screen.width = Little16(&head[6]);
    screen.height = Little16(&head[8]);
    if ((head[10] & 0x80) != 0) {
        screen.globalCount = 2 << (head[10] & 7);
        screen.background = head[11];
        bool ok = true;
        screen.global = ReadColourTable(in, screen.globalCount, ok);
        return ok;
    }
    return true;
}

// Up to the first frame's descriptor: the extensions before it, of which only the graphic
// control's transparent index matters. False for anything Qt's reader would read another way.
bool ReadUpToFrame(Bytes& in, Screen& screen, Frame& frame) {
    std::uint8_t introducer = 0;
    while (in.Next(introducer)) {
        if (introducer == 0x2C) {
            std::array<std::uint8_t, 9> d{};
            if (!in.Read(d.data(), d.size())) {
                return false;
            }
            frame.left = Little16(&d[0]);
            frame.top = Little16(&d[2]);
            frame.width = Little16(&d[4]);
            frame.height = Little16(&d[6]);
            frame.interlaced = (d[8] & 0x40) != 0;
            if ((d[8] & 0x80) != 0) {
                frame.localCount = 2 << (d[8] & 7);
                bool ok = true;
                frame.local = ReadColourTable(in, frame.localCount, ok);
                return ok;
            }
            return true;
        }
        std::uint8_t label = 0;
        std::uint8_t length = 0;
        if (introducer != 0x21 || !in.Next(label) || !in.Next(length)) {
            return false;
        }
        if (label == 0xF9) {
            std::array<std::uint8_t, 4> control{};
            if (length != control.size() || !in.Read(control.data(), control.size())) {
                return false;
            }
            screen.transparent = (control[0] & 1) != 0 ? control[3] : -1;
            // A first frame to be restored afterwards makes Qt's reader clear the screen it filled.
            if (((control[0] >> 2) & 7) == 3) {
                return false;
            }
        } else if (label == 0xFF && length != 11) {
            return false; // Qt's reader takes such an application block's length in its own way
        } else {
            for (int i = 0; i < length; ++i) {
                if (!in.Next(label)) {
                    return false;
                }
            }
        }
        if (!in.SkipSubBlocks()) {
            return false;
        }
    }
    return false;
}

// What the screen around the first frame holds: nothing when Qt's reader would fill it from colours
// it has not read yet (a frame's own table).
std::optional<std::uint32_t> Surround(const Screen& screen, const Frame& frame, const Colours& colours) {
    if (screen.transparent >= 0) {
        return colours[screen.transparent];
    }
    if (screen.background >= 0) {
        if (frame.localCount) {
            return std::nullopt;
        }
        return colours[screen.background];
    }
    return 0u;
}

// Qt's reader refuses a picture past its allocation limit; one close to it is left to Qt.
bool FitsDecoderLimit(const Screen& screen) {
    const std::uint64_t bytes = std::uint64_t{4} * static_cast<std::uint64_t>(screen.width) *
                                static_cast<std::uint64_t>(screen.height);
    return bytes + (std::uint64_t{1} << 20) <= (static_cast<std::uint64_t>(kPictureAllocationLimitMb) << 20);
}

// After the first frame, the rest of the file block by block, as the check for a file cut short
// walks it: false when it ends inside a block.
bool RestIsWhole(Bytes& in) {
    std::uint8_t introducer = 0;
    while (in.Next(introducer)) {
        if (introducer == 0x21) {
            std::uint8_t label = 0;
            if (!in.Next(label) || !in.SkipSubBlocks()) {
                return false;
            }
        } else if (introducer == 0x2C) {
            std::array<std::uint8_t, 9> d{};
            if (!in.Read(d.data(), d.size())) {
                return false;
            }
            const int colours = (d[8] & 0x80) != 0 ? 2 << (d[8] & 7) : 0;
            std::uint8_t ignored = 0;
            for (int i = 0; i < 3 * colours + 1; ++i) {
                if (!in.Next(ignored)) {
                    return false;
                }
            }
            if (!in.SkipSubBlocks()) {
                return false;
            }
        } else {
            return true; // the trailer, or bytes that are no block
        }
    }
    return true;
}

// Decodes the first frame a row at a time into whole screen rows and hands the sinks those they
// want, top to bottom. A code stream that ends before the frame does leaves the rest of it as the
// screen around it (nothing at all for a frame that fills the screen), as in Qt's reader; only a
// damaged one stops the reading.
bool SampleFrame(Bytes& in, const Screen& screen, const Frame& frame, const Colours& colours,
                 std::uint32_t surround, int codeBits, RowSinks& sinks) {
    std::vector<std::uint32_t> row(static_cast<std::size_t>(screen.width), surround);
    const RowPixels pixels{reinterpret_cast<const std::uint8_t*>(row.data()), RowFormat::Argb32, 0};
    for (int y = 0; y < frame.top; ++y) {
        sinks.TakeRow(y, pixels);
    }
    LzwIndices indices(in, codeBits);
    bool streamEnded = false;
    for (int y = frame.top; y < frame.top + frame.height; ++y) {
        if (streamEnded) {
            std::fill(row.begin() + frame.left, row.begin() + frame.left + frame.width, surround);
        }
        for (int x = frame.left; x < frame.left + frame.width && !streamEnded; ++x) {
            std::uint8_t index = 0;
            if (!indices.Next(index)) {
                if (indices.Failed()) {
                    return false;
                }
                streamEnded = true;
                std::fill(row.begin() + x, row.begin() + frame.left + frame.width, surround);
                break;
            }
            row[static_cast<std::size_t>(x)] = colours[index];
        }
        sinks.TakeRow(y, pixels);
    }
    if (!indices.FinishBlocks()) {
        return false;
    }
    std::fill(row.begin(), row.end(), surround);
    for (int y = frame.top + frame.height; y < screen.height; ++y) {
        sinks.TakeRow(y, pixels);
    }
    return true;
}

} // namespace

std::optional<StreamedPicture> StreamGif(std::FILE* file, std::span<const SamplingRequest> requests,
                                         std::uint64_t fewestPixels) {
    Bytes in(file);
    Screen screen;
    Frame frame;
    if (!ReadScreen(in, screen) || !ReadUpToFrame(in, screen, frame)) {
        return std::nullopt;
    }
    std::uint8_t codeBits = 0;
    if (frame.interlaced || frame.width <= 0 || frame.height <= 0 ||
        frame.left + frame.width > screen.width || frame.top + frame.height > screen.height ||
        !in.Next(codeBits) || codeBits < 2 || codeBits > kMaxCodeBits - 1 || !FitsDecoderLimit(screen) ||
        SizeRefusal(screen.width, screen.height) ||
        !ShouldStretch(static_cast<float>(screen.width), static_cast<float>(screen.height), false) ||
        static_cast<std::uint64_t>(screen.width) * static_cast<std::uint64_t>(screen.height) < fewestPixels) {
        return std::nullopt;
    }
    const Colours colours(screen, frame);
    const bool fullScreen =
        frame.left == 0 && frame.top == 0 && frame.width == screen.width && frame.height == screen.height;
    const std::optional<std::uint32_t> surround = fullScreen ? 0u : Surround(screen, frame, colours);
    if (!surround) {
        return std::nullopt;
    }
    std::optional<RequestedSinks> sinks;
    try {
        sinks.emplace(screen.width, screen.height, requests);
    } catch (const std::invalid_argument&) {
        return std::nullopt; // a frame that does not fit: the full decode says so
    }
    if (!SampleFrame(in, screen, frame, colours, *surround, codeBits, sinks->Rows()) || !RestIsWhole(in) ||
        !sinks->Rows().Complete()) {
        return std::nullopt;
    }
    return StreamedPicture{screen.width, screen.height, sinks->Boxes()};
}

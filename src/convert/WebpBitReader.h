#pragma once
// The bit reader of the lossless WebP decoder: the stream's bits least significant first, taken
// from a byte source a buffer at a time, so that a file of any size is read in a few kilobytes.

#include <cstddef>
#include <cstdint>
#include <vector>

// Where a decoder's bytes come from: an open file, or memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `count` bytes into `into`; fewer only at the end of the source.
    virtual std::size_t Read(std::uint8_t* into, std::size_t count) = 0;
};

class MemoryByteSource : public ByteSource {
public:
    MemoryByteSource(const std::uint8_t* bytes, std::size_t size) : next_(bytes), end_(bytes + size) {}
    std::size_t Read(std::uint8_t* into, std::size_t count) override;

private:
    const std::uint8_t* next_;
    const std::uint8_t* end_;
};

class WebpBitReader {
public:
    // The stream is the source's next `length` bytes.
    WebpBitReader(ByteSource& source, std::uint64_t length);

    // Makes at least 32 bits ready for Peek (zeros past the stream's end, which Overran reports).
    void Fill() {
        if (count_ < 32) {
            Refill();
        }
    }
    // The next bits, the first in the lowest bit; as many as Fill made ready.
    std::uint32_t Peek() const { return static_cast<std::uint32_t>(bits_); }
    void Skip(int bits) {
        bits_ >>= bits;
        count_ -= bits;
    }
    // The next `bits` bits (at most 24) as a number, the first bit lowest.
    std::uint32_t Read(int bits) {
        Fill();
        const std::uint32_t value = Peek() & ((std::uint32_t{1} << bits) - 1);
        Skip(bits);
        return value;
    }
    // Whether more bits were taken than the stream holds.
    bool Overran() const { return padding_ * 8 > static_cast<std::uint64_t>(count_); }

private:
    void Refill();
    bool Reload();

    ByteSource& source_;
    std::uint64_t unread_; // bytes of the stream not yet in the buffer
    std::vector<std::uint8_t> buffer_;
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::uint64_t bits_ = 0;    // the bits ready, the next one lowest
    int count_ = 0;             // how many bits of bits_ are ready
    std::uint64_t padding_ = 0; // zero bytes put in after the stream's end
};

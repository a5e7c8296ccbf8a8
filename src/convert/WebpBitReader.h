#pragma once
// The bit reader of the lossless WebP decoder: the stream's bits least significant first, taken
// from a byte source a buffer at a time, so that a file of any size is read in a few kilobytes.

#include "convert/ByteSource.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class WebpBitReader {
public:
    // The stream is the source's next `length` bytes.
    WebpBitReader(ByteSource& source, std::uint64_t length);

    // Makes at least 32 bits ready for Peek (zeros past the stream's end, which Overran reports).
    void Fill() {
        if (count_ >= 32) {
            return;
        }
        if (end_ - next_ >= 8) {
            // A whole word at once: as many whole bytes as fit above the bits still ready.
            bits_ |= LittleEndianWord(next_) << count_;
            next_ += (63 - count_) >> 3;
            count_ |= 56;
        } else {
            RefillNearEnd();
        }
    }
    // The next bits, the first in the lowest bit; as many as Fill made ready.
    std::uint32_t Peek() const { return static_cast<std::uint32_t>(bits_); }
    void Skip(int bits) {
        bits_ >>= bits;
        count_ -= static_cast<std::uint64_t>(bits);
    }
    // The next `bits` bits (at most 24) as a number, the first bit lowest.
    std::uint32_t Read(int bits) {
        Fill();
        const std::uint32_t value = Peek() & ((std::uint32_t{1} << bits) - 1);
        Skip(bits);
        return value;
    }
    // Whether more bits were taken than the stream holds.
    bool Overran() const { return padding_ * 8 > count_; }

private:
    static std::uint64_t LittleEndianWord(const std::uint8_t* bytes) {
        if constexpr (std::endian::native == std::endian::little) {
            std::uint64_t word;
            std::memcpy(&word, bytes, sizeof word);
            return word;
        } else {
            std::uint64_t word = 0;
            for (int i = 7; i >= 0; --i) {
                word = word << 8 | bytes[i];
            }
            return word;
        }
    }
    // Fills byte by byte: at the buffer's end, loading the next, and past the stream's end.
    void RefillNearEnd();
    bool Reload();

    ByteSource& source_;
    std::uint64_t unread_; // bytes of the stream not yet in the buffer
    std::vector<std::uint8_t> buffer_;
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::uint64_t bits_ = 0; // the bits ready, the next one lowest
    // How many bits of bits_ are ready; 64 bits wide so that the compiler need not take a write of
    // a pixel word for a write of it.
    std::uint64_t count_ = 0;
    std::uint64_t padding_ = 0; // zero bytes put in after the stream's end
};

#pragma once
// Where a decoder reading a stream takes its bytes from, a piece at a time: an open file, or memory.

#include <cstddef>
#include <cstdint>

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

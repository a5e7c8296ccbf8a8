/*
 * Hands out memory in pieces, cutting the last read short and then giving 0.
 */
#include "convert/ByteSource.h"

#include <algorithm>
#include <cstring>

std::size_t MemoryByteSource::Read(std::uint8_t* into, std::size_t count) {
    const std::size_t taken = std::min(count, static_cast<std::size_t>(end_ - next_));
    std::memcpy(into, next_, taken);
    next_ += taken;
    return taken;
}

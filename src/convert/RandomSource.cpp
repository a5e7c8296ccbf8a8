/*
 * Draws uniform floats from a generator or a replayed list, and makes clock seeds.
 */
#include "convert/RandomSource.h"

#include <cassert>
#include <chrono>

float MersenneRandom::NextUniform() {
    // The largest shifted draw, 16777215, gives 1 - 2^-24, so rounding cannot reach 1.
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

std::uint32_t ClockSeed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

float FixedSequenceRandom::NextUniform() {
    assert(!values_.empty());
    return values_[draws_++ % values_.size()];
}

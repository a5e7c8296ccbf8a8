#pragma once
// The program's one random number generator: uniform single-precision numbers in [0, 1).
// Behind an interface so that tests can feed a fixed sequence.

#include <cstdint>
#include <random>
#include <vector>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float NextUniform() = 0;
};

// std::mt19937 seeded once; the top 24 bits of each draw give an exact float in [0, 1).
class MersenneRandom final : public RandomSource {
public:
    explicit MersenneRandom(std::uint32_t seed) : engine_(seed) {}
    float NextUniform() override;

private:
    std::mt19937 engine_;
};

// Seeded from the system clock, as at start-up.
std::uint32_t ClockSeed();

// Replays the given values in order, then starts over; for tests.
class FixedSequenceRandom final : public RandomSource {
public:
    explicit FixedSequenceRandom(std::vector<float> values) : values_(std::move(values)) {}
    float NextUniform() override;
    std::size_t DrawCount() const { return draws_; }

private:
    std::vector<float> values_;
    std::size_t draws_ = 0;
};

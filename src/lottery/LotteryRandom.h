#pragma once

#include <cstdint>

// The lottery's source of chance (the spin's pick, the fireworks' order and places): one
// generator per process, seeded from the system's entropy; a test seeds it to replay one
// sequence. Main thread.
namespace lottery {

// A fresh 32-bit random value.
std::uint32_t random();
// Restarts the sequence from `seed`.
void seedRandom(std::uint32_t seed);

// The same source as a uniform random bit generator, for the standard algorithms.
struct UniformRandomBits {
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffu; }
    result_type operator()() const { return random(); }
};

} // namespace lottery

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

} // namespace lottery

#pragma once

#include <array>

// The AMR-NB storage format (single channel): a magic, then frames of one header byte (frame
// type in bits 6 to 3) and a payload whose length the frame type fixes.
namespace amrnb {

inline constexpr std::array<char, 6> kMagic{'#', '!', 'A', 'M', 'R', '\n'};
inline constexpr int kSampleRate = 8000;
// Samples per frame (20 ms).
inline constexpr int kFrameSamples = 160;
// The longest frame, header byte included (12.2 kbit/s).
inline constexpr int kMaxFrameBytes = 32;

// The payload length after a frame's header byte; -1 for types 12 to 15, which carry no speech
// and end a stream here.
constexpr int payloadLength(unsigned char header)
{
    constexpr std::array<int, 12> lengths{12, 13, 15, 17, 19, 20, 26, 31, 5, 6, 5, 5};
    const unsigned type = (header >> 3) & 0x0FU;
    return type < lengths.size() ? lengths[type] : -1;
}

} // namespace amrnb

#pragma once

#include "devserver/core/detail/BlobStore.h"

#include <vector>

namespace devserver::detail {

// Makes the demo files of DemoFiles.h: drawn or written at start, byte for byte the same at
// every start, so that no binary fixture lives in the repository.
namespace FileFixtures {

std::vector<Blob> make();

// The fixtures' building blocks, for the tests that check them.
// A two-frame animated 16 x 16 GIF padded with a comment to exactly `size` bytes (at least 1 KB).
QByteArray animatedGif(qsizetype size);
// An AMR-NB file of `frames` 20 ms frames.
QByteArray amrVoice(int frames);
// The Chinese note in GB 18030.
QByteArray gb18030Notes();

} // namespace FileFixtures

} // namespace devserver::detail

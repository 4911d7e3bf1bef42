#pragma once

#include "devserver/core/detail/BlobStore.h"

#include <vector>

namespace devserver::detail {

// Makes the demo files of DemoFiles.h: drawn or written at start, byte for byte the same at
// every start, so that no binary fixture lives in the repository.
namespace FileFixtures {

std::vector<Blob> make();

// An AMR-NB file of `frames` 20 ms frames at 12.2 kbit/s, the same bytes at every call.
QByteArray amrVoice(int frames);

} // namespace FileFixtures

} // namespace devserver::detail

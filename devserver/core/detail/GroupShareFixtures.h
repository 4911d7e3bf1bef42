#pragma once

#include "devserver/core/detail/GroupShareDisk.h"

#include <vector>

namespace devserver::detail {

// Makes the seeded files of a group's shared disk (DemoGroupFiles.h): written or drawn at
// start, byte for byte the same at every start, so that no binary fixture lives in the
// repository.
namespace GroupShareFixtures {

std::vector<SharedFile> make();

} // namespace GroupShareFixtures

} // namespace devserver::detail

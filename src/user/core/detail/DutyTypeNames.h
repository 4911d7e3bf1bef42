#pragma once

#include <QString>

#include <cstdint>

namespace user_core_detail {

// The localised name of an identity type (1 staff, 2 student, 3 parent); "" for any other.
QString dutyTypeName(std::int64_t type);

} // namespace user_core_detail

#pragma once

#include <QVariant>

namespace platform {

// Whether the value is one the platform's number object holds: an integer of any width
// (characters included), a floating-point number or a flag. Texts that spell numbers are not.
bool isNumberObject(const QVariant& value);

} // namespace platform

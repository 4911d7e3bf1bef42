#pragma once

#include <QByteArray>

namespace platform::detail {

// Whether a binary property list ("bplist00") has a dictionary key holding a NUL character.
// libplist reads such a file but aborts the process (a failed assertion) when the key is read,
// so the reader refuses the file before. False for anything else, malformed files included:
// libplist judges those.
bool binaryPlistHasKeyWithNul(const QByteArray& data);

} // namespace platform::detail

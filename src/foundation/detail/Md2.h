#pragma once

#include <QByteArray>

namespace foundation::detail {

// The MD2 digest (RFC 1319) of the bytes: 16 bytes. The crypto libraries of the platform no
// longer carry it.
QByteArray md2Digest(const QByteArray& data);

} // namespace foundation::detail

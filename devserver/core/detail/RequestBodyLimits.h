#pragma once

#include "loopback_http/HttpResponse.h"

#include <QByteArray>
#include <QString>

namespace devserver::detail {

// How much body the services' sites read of a request. An upload of a picture, a voice clip or a
// file (or a block of one) may send up to kMostUploadBytes, the servers' ceiling; every other
// request sends JSON, a form or nothing, and at most kMostBodyBytes, well above the longest text
// a person types. A request announcing more is answered 413 before its body is read, so a login
// cannot make the server hold a body of megabytes.
inline constexpr qint64 kMostBodyBytes = 1024 * 1024;
inline constexpr qint64 kMostUploadBytes = 16 * 1024 * 1024;

// The most body a request of that method and path may send (the loopback server's bodyLimit).
qint64 mostBodyBytes(const QByteArray& method, const QString& path);

// The servers' own refusals of requests they cannot or will not read (too large, too slow,
// malformed), as every service words its refusals: {"msg"} in the product's language (the
// loopback server's refusal).
loopback_http::HttpResponse requestRefusal(int status, const QByteArray& reason);

} // namespace devserver::detail

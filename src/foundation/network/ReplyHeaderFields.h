#pragma once

#include "foundation/network/HTTPRequest.h"

#include <QByteArray>
#include <QList>

#include <utility>

// The header fields of a reply's header lines (name, value), in the order received: a field
// that comes again keeps every value, Set-Cookie's one a line, any other's separated by ", ".
// Names are taken as Latin-1 and values as UTF-8. Any thread.
HTTPHeaderFields headerFieldsOfRawHeaders(const QList<std::pair<QByteArray, QByteArray>>& headers);

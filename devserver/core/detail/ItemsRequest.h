#pragma once

#include "devserver/core/detail/JsonReader.h"

#include <QByteArray>

#include <optional>

namespace devserver::detail {

// What the item and flower requests share in their bodies.
namespace ItemsRequest {

// "amount": a whole number from 1 to a million, else a problem on the reader.
qint64 amount(JsonReader& reader);
// "voicedata": whole standard Base64 of bytes starting "#!AMR\n"; not sent reads as empty,
// anything else as nothing.
std::optional<QByteArray> voice(JsonReader& reader);

} // namespace ItemsRequest

} // namespace devserver::detail

#pragma once

#include "devserver/core/detail/Directory.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace devserver::detail {

// What the relation services share: the user object of their entries and their id reading.
namespace RelationJson {

// {"uid", "nickname", "gender", "sysavatar"}; a uid the directory does not know keeps only
// its "uid" and an empty "nickname".
QJsonObject user(const Directory& directory, quint64 uid);
// The nickname, or the name when the person has none.
QString nickname(const Directory& directory, quint64 uid);
// A uid as a path or body text carries it: 1 to 20 decimal digits within 64 bits.
std::optional<quint64> idOf(const QString& text);

} // namespace RelationJson

} // namespace devserver::detail

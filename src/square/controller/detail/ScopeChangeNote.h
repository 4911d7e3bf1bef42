#pragma once

#include "platform/NotificationCenter.h"

#include <QVariant>

#include <optional>

// Reads the community and team change notifications ({"id", <key>: value} as a QVariantMap
// object): the value of `key` when the note concerns `scopeId`, nothing for another id or
// another shape, so a screen never takes another community's change. Main thread.
inline std::optional<QVariant> scopeChangeValue(const platform::Notification& note, quint64 scopeId, const QString& key)
{
    const auto* map = std::any_cast<QVariantMap>(&note.object);
    if (!map || !map->contains(key))
        return std::nullopt;
    bool ok = false;
    const quint64 id = map->value(QStringLiteral("id")).toULongLong(&ok);
    if (!ok || id != scopeId)
        return std::nullopt;
    return map->value(key);
}

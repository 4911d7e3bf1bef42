#include "shell/core/UpdateReply.h"

#include <QVariantMap>

namespace update_reply {

namespace {

// A JSON value that is absent or null.
bool isMissing(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

std::variant<Release, Failure> decode(const QVariant& reply, std::int64_t status)
{
    if (reply.userType() != QMetaType::QVariantMap)
        return Failure{};
    const QVariantMap object = reply.toMap();
    if (status != 200 && status != 404) {
        // Only 200 and 404 carry release information; anything else (a server error above
        // all) is a failed check, never "the newest version".
        const QVariant message = object.value(QStringLiteral("msg"));
        if (object.size() == 1 && !isMissing(message))
            return Failure{message.toString()};
        return Failure{};
    }
    const auto text = [&](const QString& key) {
        const QVariant value = object.value(key);
        return isMissing(value) ? QString() : value.toString();
    };
    const QVariant version = object.value(QStringLiteral("ver"));
    const QVariant force = object.value(QStringLiteral("isforce"));
    Release release;
    release.version = isMissing(version) ? 0 : version.toLongLong();
    release.name = text(QStringLiteral("vername"));
    release.isForce = !isMissing(force) && force.toBool();
    release.releaseNotes = text(QStringLiteral("notes"));
    return release;
}

} // namespace update_reply

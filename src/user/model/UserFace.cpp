#include "user/model/UserFace.h"

UserFace UserFace::initWithDictionary(const std::optional<QVariantMap>& dictionary)
{
    UserFace face;
    if (!dictionary)
        return face;
    const QVariantMap& d = *dictionary;
    if (d.contains(QStringLiteral("uid")))
        face.avatarUid = d.value(QStringLiteral("uid"));
    if (d.contains(QStringLiteral("updatetime")))
        face.avatarUpdatetime = d.value(QStringLiteral("updatetime")).toULongLong();
    if (d.contains(QStringLiteral("updatetime1")))
        face.avatarUpdatetime1 = d.value(QStringLiteral("updatetime1")).toULongLong();
    if (d.contains(QStringLiteral("url")))
        face.avatarUrl = d.value(QStringLiteral("url")).toString();
    return face;
}

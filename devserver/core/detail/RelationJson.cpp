#include "devserver/core/detail/RelationJson.h"

#include "devserver/core/detail/JsonReader.h"

#include <QRegularExpression>

namespace devserver::detail::RelationJson {

QJsonObject user(const Directory& directory, quint64 uid)
{
    const Directory::Member member = directory.findUid(uid);
    if (!member)
        return QJsonObject{{QStringLiteral("uid"), qint64(uid)}, {QStringLiteral("nickname"), QString()}};
    return QJsonObject{{QStringLiteral("uid"), qint64(uid)},
                       {QStringLiteral("nickname"), nickname(directory, uid)},
                       {QStringLiteral("gender"), member.person->gender},
                       {QStringLiteral("sysavatar"), qint64(member.person->sysAvatar)}};
}

QString nickname(const Directory& directory, quint64 uid)
{
    const Directory::Member member = directory.findUid(uid);
    if (!member)
        return {};
    return member.person->nickname.isEmpty() ? member.person->name : member.person->nickname;
}

std::optional<quint64> idOf(const QString& text)
{
    static const QRegularExpression kDigits(QStringLiteral("^\\d{1,20}$"));
    return kDigits.match(text).hasMatch() ? JsonReader::toUnsigned(text) : std::nullopt;
}

} // namespace devserver::detail::RelationJson

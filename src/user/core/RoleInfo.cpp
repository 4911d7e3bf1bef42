#include "user/core/RoleInfo.h"

#include "user/core/detail/DutyTypeNames.h"
#include "user/core/detail/VariantKinds.h"

#include "platform/NumberObject.h"

namespace {

// A number, or the leading decimal number of a text (0 when none); 0 for a null or missing
// entry.
std::uint64_t numberOf(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    if (platform::isNumberObject(value))
        return user_core_detail::unsignedValue(value);
    if (!user_core_detail::isText(value))
        return 0;
    const QString text = value.toString().trimmed();
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    return text.left(digits).toULongLong();
}

QString textOf(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    return user_core_detail::isText(value) ? value.toString() : QString();
}

} // namespace

std::optional<RoleInfo> RoleInfo::roleInfoWithDictionary(const std::optional<QVariantMap>& dictionary)
{
    if (!dictionary)
        return std::nullopt;
    const QVariantMap& d = *dictionary;
    RoleInfo role;
    role.qwUid = numberOf(d, QStringLiteral("uid"));
    role.strUserName = textOf(d, QStringLiteral("username"));
    role.strEmail = textOf(d, QStringLiteral("email"));
    role.strWorkId = textOf(d, QStringLiteral("workid"));
    role.dwSysAvatar = static_cast<std::uint32_t>(numberOf(d, QStringLiteral("sysavatar")));
    role.strStudentId = textOf(d, QStringLiteral("studentid"));
    role.strDuty = textOf(d, QStringLiteral("duty"));
    role.strJoinDate = textOf(d, QStringLiteral("joindate"));
    role.strMobilePhone = textOf(d, QStringLiteral("mobilephone"));
    role.dwType = static_cast<std::uint32_t>(numberOf(d, QStringLiteral("type")));
    role.dwUnitId = static_cast<std::uint32_t>(numberOf(d, QStringLiteral("unitid")));
    role.strUnitName = textOf(d, QStringLiteral("unitname"));
    role.dwUnitType = static_cast<std::uint32_t>(numberOf(d, QStringLiteral("unittype")));
    return role;
}

QString RoleInfo::typeName() const
{
    return user_core_detail::dutyTypeName(dwType);
}

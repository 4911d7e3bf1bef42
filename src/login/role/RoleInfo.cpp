#include "login/role/RoleInfo.h"

#include "foundation/category/SafeDictionary.h"
#include "platform/Bundle.h"

namespace {

// The value under the key; nothing for a missing key or a null.
QVariant roleValue(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    return isNullObject(value) ? QVariant() : value;
}

// A number of the list, which the platform writes as a number or as decimal text; 0 otherwise.
// 64-bit ids never pass through double.
qint64 roleNumber(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = roleValue(dictionary, key);
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed().toLongLong();
    if (value.typeId() == QMetaType::Double)
        return qint64(value.toDouble());
    return value.toLongLong();
}

QString roleText(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = roleValue(dictionary, key);
    return value.isValid() ? value.toString() : QStringLiteral("");
}

} // namespace

std::optional<RoleInfo> RoleInfo::roleInfoWithDictionary(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap dictionary = value.toMap();
    RoleInfo role;
    role.qwUid = std::uint64_t(roleNumber(dictionary, QStringLiteral("uid")));
    role.strUserName = roleText(dictionary, QStringLiteral("username"));
    role.strEmail = roleText(dictionary, QStringLiteral("email"));
    role.strWorkId = roleText(dictionary, QStringLiteral("workid"));
    if (roleValue(dictionary, QStringLiteral("sysavatar")).isValid())
        role.dwSysAvatar = std::int32_t(roleNumber(dictionary, QStringLiteral("sysavatar")));
    role.strStudentId = roleText(dictionary, QStringLiteral("studentid"));
    role.strDuty = roleText(dictionary, QStringLiteral("duty"));
    role.strJoinDate = roleText(dictionary, QStringLiteral("joindate"));
    role.strMobilePhone = roleText(dictionary, QStringLiteral("mobilephone"));
    role.dwType = std::int32_t(roleNumber(dictionary, QStringLiteral("type")));
    role.dwUnitId = std::uint32_t(roleNumber(dictionary, QStringLiteral("unitid")));
    role.strUnitName = roleText(dictionary, QStringLiteral("unitname"));
    role.dwUnitType = std::int32_t(roleNumber(dictionary, QStringLiteral("unittype")));
    role.unitInfo.dwUnitId = role.dwUnitId;
    role.unitInfo.strUnitName = role.strUnitName;
    role.unitInfo.dwUnitType = std::uint32_t(role.dwUnitType);
    role.unitInfo.strUnitCode = roleText(dictionary, QStringLiteral("unitcode"));
    return role;
}

QString RoleInfo::typeName() const
{
    switch (dwType) {
    case 1:
        return platform::localizedString(QStringLiteral("DetailUserInfo_duty_Staff"));
    case 2:
        return platform::localizedString(QStringLiteral("DetailUserInfo_duty_Student"));
    case 3:
        return platform::localizedString(QStringLiteral("DetailUserInfo_duty_Parents"));
    default:
        return QStringLiteral("");
    }
}

#include "user/core/CurUserInfo.h"

#include "user/core/detail/VariantKinds.h"

#include "platform/NumberObject.h"

#include <algorithm>

using namespace user_core_detail;

namespace {

QVariant nullable(const QVariant& value, bool present)
{
    return present ? value : QVariant::fromValue(nullptr);
}

} // namespace

CurUserInfo& CurUserInfo::instance()
{
    static CurUserInfo info;
    return info;
}

void CurUserInfo::renewInstance()
{
    setQwUid(0);
    setQwWemUid(0);
    setDwOrgId(0);
    setDwUnitId(0);
    setBIsAdmin(false);
    setStrSid(QStringLiteral(""));
    setSfsSid(QStringLiteral(""));
    const JobNumberConfig defaults;
    loadJobNumberConfig(defaults);
    setArrRole(std::nullopt);
    // The previous user's IM key must not travel with the next user's check-code packet.
    setDataOfKey(QByteArray());
}

void CurUserInfo::saveAsUserConfig()
{
    // Only the user's own profile names the avatar: right after a login the profile may still
    // be the previous user's.
    const DetailUserInfoPtr profile = detailUserInfo();
    setDwSysAvatar(profile && profile->qwUid == qwUid() ? profile->dwSysAvatar : 0);
    setQwLastUid(qwUid());
    setDwLastUnitId(dwUnitId());
    if (isJobNumber())
        JobNumberConfig::save();
    else
        rootClassSave();
}

bool CurUserInfo::isJobNumber() const
{
    return !strJobNumber().trimmed().isEmpty();
}

void CurUserInfo::addToCurrentRoleList(const RoleInfo& role)
{
    RoleInfoList roles = arrRole().value_or(RoleInfoList());
    const auto sameUnit = std::find_if(roles.begin(), roles.end(),
                                       [&role](const RoleInfo& r) { return r.dwUnitId == role.dwUnitId; });
    if (sameUnit != roles.end())
        *sameUnit = role;
    else
        roles.append(role);
    setArrRole(roles);
}

bool CurUserInfo::isCurUserStudent() const
{
    const DetailUserInfoPtr profile = detailUserInfo();
    return profile && profile->dwType == 2;
}

bool CurUserInfo::isCurUserGuardian() const
{
    const DetailUserInfoPtr profile = detailUserInfo();
    return profile && profile->dwType == 3;
}

void CurUserInfo::setCurUserConfigsDictionary(const QVariantMap& dictionary)
{
    if (dictionary.isEmpty())
        return;
    const QVariant uid = dictionary.value(kKeyUid);
    if (platform::isNumberObject(uid))
        setQwUid(unsignedValue(uid));
    const QVariant unitId = dictionary.value(kKeyUnitId);
    if (platform::isNumberObject(unitId))
        setDwUnitId(static_cast<std::uint32_t>(unsignedValue(unitId)));
    const QVariant admin = dictionary.value(kKeyIsAdmin);
    if (platform::isNumberObject(admin))
        setBIsAdmin(flagValue(admin));
    const QVariant invite = dictionary.value(kKeyAllowInvite);
    if (platform::isNumberObject(invite))
        setDwAllowInvite(flagValue(invite) ? 1 : 0);
    const QVariant sid = dictionary.value(kKeySid);
    if (isText(sid))
        setStrSid(sid.toString());
    const QVariant sfsSid = dictionary.value(kKeySfsSid);
    if (isText(sfsSid))
        setSfsSid(sfsSid.toString());
    const QVariant detail = dictionary.value(kKeyDetailUserInfo);
    if (detail.metaType() == QMetaType::fromType<DetailUserInfoPtr>())
        setDetailUserInfo(detail.value<DetailUserInfoPtr>());
    const QVariant key = dictionary.value(kKeyUserDbQueue);
    if (key.typeId() == QMetaType::QByteArray)
        setDataOfKey(key.toByteArray());
    const QVariant roles = dictionary.value(kKeyRole);
    if (roles.metaType() == QMetaType::fromType<RoleInfoList>())
        setArrRole(roles.value<RoleInfoList>());
    UserConfig::setCurUserConfigsDictionary(dictionary);
}

CurUserInfo::HeaderFields CurUserInfo::sessionCookieProperties(const std::optional<HeaderFields>& fields) const
{
    const QString sid = strSid();
    HeaderFields result = fields.value_or(HeaderFields());
    if (sid.isNull())
        return result;
    const QString cookies = QStringLiteral("KIVSID=") + sid + QStringLiteral("; PHPSESSID=") + sid;
    const auto existing = result.constFind(QStringLiteral("Cookie"));
    result.insert(QStringLiteral("Cookie"),
                  existing != result.constEnd() ? *existing + QStringLiteral("; ") + cookies : cookies);
    return result;
}

QVariantMap CurUserInfo::dictionaryValue() const
{
    QVariantMap dictionary = JobNumberConfig::dictionaryValue();
    const DetailUserInfoPtr profile = detailUserInfo();
    const QByteArray key = dataOfKey();
    const std::optional<RoleInfoList> roles = arrRole();
    dictionary.insert(kKeyUid, QVariant::fromValue<quint64>(qwUid()));
    dictionary.insert(QStringLiteral("dwOrgId"), QVariant::fromValue<quint32>(dwOrgId()));
    dictionary.insert(kKeyUnitId, QVariant::fromValue<quint32>(dwUnitId()));
    dictionary.insert(kKeyIsAdmin, bIsAdmin());
    // The sessions are "" before a login, as the readers of this form expect.
    dictionary.insert(kKeySid, strSid().isNull() ? QStringLiteral("") : strSid());
    dictionary.insert(kKeySfsSid, sfsSid().isNull() ? QStringLiteral("") : sfsSid());
    dictionary.insert(kKeyDetailUserInfo, nullable(QVariant::fromValue(profile), profile != nullptr));
    dictionary.insert(QStringLiteral("dataOfKey"), nullable(key, !key.isNull()));
    dictionary.insert(kKeyRole, nullable(QVariant::fromValue(roles.value_or(RoleInfoList())), roles.has_value()));
    dictionary.insert(kKeyAllowInvite, QVariant::fromValue<quint32>(dwAllowInvite()));
    dictionary.insert(QStringLiteral("panoramaAlbumID"), QVariant::fromValue<quint32>(panoramaAlbumID()));
    dictionary.insert(kKeyUserType, QVariant::fromValue<qint64>(userType()));
    return dictionary;
}

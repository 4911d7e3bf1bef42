#include "login/session/LoginCurrentUser.h"

#include "user/core/CurUserInfo.h"

#include <mutex>

QString LoginCurrentUser::curUserSession() const
{
    return CurUserInfo::instance().strSid();
}

void LoginCurrentUser::setCurUserSession(const QString& sid)
{
    CurUserInfo::instance().setStrSid(sid);
}

LoginCurrentUser::Credentials LoginCurrentUser::credentials() const
{
    Credentials credentials;
    credentials.qwUid = CurUserInfo::instance().qwUid();
    credentials.dwUnitId = CurUserInfo::instance().dwUnitId();
    return credentials;
}

HTTPHeaderFields LoginCurrentUser::sessionCookieProperties(const HTTPHeaderFields& fields) const
{
    const QString sid = curUserSession();
    if (sid.isNull())
        return fields;
    const QString cookies = QStringLiteral("KIVSID=") + sid + QStringLiteral("; PHPSESSID=") + sid;
    HTTPHeaderFields withCookies = fields;
    const QString cookieField = QStringLiteral("Cookie");
    withCookies.insert(cookieField, fields.contains(cookieField) ? fields.value(cookieField) + QStringLiteral("; ") + cookies
                                                                 : cookies);
    return withCookies;
}

void LoginCurrentUser::setCurrentIdentity(std::uint64_t uid, std::uint32_t unitId)
{
    CurUserInfo::instance().setQwUid(uid);
    CurUserInfo::instance().setDwUnitId(unitId);
}

QList<RoleInfo> LoginCurrentUser::roles() const
{
    std::lock_guard lock(m_rolesMutex);
    return m_roles;
}

void LoginCurrentUser::setRoles(const QList<RoleInfo>& roles)
{
    std::lock_guard lock(m_rolesMutex);
    m_roles = roles;
}

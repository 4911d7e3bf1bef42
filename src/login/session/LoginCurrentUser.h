#pragma once

#include "user/core/RoleInfo.h"

#include "foundation/network/HTTPRequest.h"

#include "platform/Installable.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

// What the login module reads and writes of the current user and the remembered account. The
// current-user module completes these records (job number, ticket and its cipher key, the
// unified-account id, the unit, the status); until it registers its own implementation with
// install(), the default reads and writes what CurUserInfo holds and answers the rest empty.
class LoginCurrentUser : public platform::Installable<LoginCurrentUser> {
public:
    struct Credentials {
        bool isJobNumber = false;
        QString strJobNumber;
        QString strTicket;   // never logged
        QString strBlowFish; // never logged
        std::uint64_t qwWemUid = 0;
        std::uint64_t qwUid = 0;
        std::uint32_t dwUnitId = 0;
    };

    virtual ~LoginCurrentUser() = default;

    // The office platform's session id.
    virtual QString curUserSession() const;
    // Takes a renewed session id ("strSid" of the current user).
    virtual void setCurUserSession(const QString& sid);
    virtual Credentials credentials() const;
    // The header fields with the session cookies ("KIVSID" and "PHPSESSID") added to any
    // "Cookie" they hold; unchanged before a login (no session id).
    virtual HTTPHeaderFields sessionCookieProperties(const HTTPHeaderFields& fields) const;
    // Moves the current user to another identity ("qwUid" and "dwUnitId" of the record).
    virtual void setCurrentIdentity(std::uint64_t uid, std::uint32_t unitId);
    // The current user's identities ("arrRole" of the record).
    virtual QList<RoleInfo> roles() const;
    virtual void setRoles(const QList<RoleInfo>& roles);
    // Turns automatic login off for the current user and its remembered account (logout).
    virtual void clearAutoLogin() {}
    // The current user's status: 1 logged in, 0 logged out.
    virtual void setEnumStatus(int /*status*/) {}

private:
    mutable std::mutex m_rolesMutex;
    QList<RoleInfo> m_roles; // guarded by m_rolesMutex; the default's own copy
};

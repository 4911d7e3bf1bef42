#pragma once

#include <QString>

#include <cstdint>
#include <memory>

// What the login module reads and writes of the current user and the remembered account. The
// current-user module completes these records (job number, ticket and its cipher key, the
// unified-account id, the unit, the status); until it registers its own implementation with
// install(), the default reads and writes what CurUserInfo holds and answers the rest empty.
class LoginCurrentUser {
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

    static std::shared_ptr<LoginCurrentUser> current();
    static void install(std::shared_ptr<LoginCurrentUser> user);

    // The office platform's session id.
    virtual QString curUserSession() const;
    // Takes a renewed session id ("strSid" of the current user).
    virtual void setCurUserSession(const QString& sid);
    virtual Credentials credentials() const;
    // Turns automatic login off for the current user and its remembered account (logout).
    virtual void clearAutoLogin() {}
    // The current user's status: 1 logged in, 0 logged out.
    virtual void setEnumStatus(int /*status*/) {}
};

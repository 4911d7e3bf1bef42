#pragma once

#include "login/session/LoginCurrentUser.h"

namespace user_detail {

// The login module's view of the current user (its session keeping and logout): CurUserInfo
// and the remembered account in the account stores.
class CurrentUserForLogin final : public LoginCurrentUser {
public:
    QString curUserSession() const override;
    void setCurUserSession(const QString& sid) override;
    Credentials credentials() const override;
    // Automatic login off for the current user and in the stored row of its account, which also
    // takes the user's built-in avatar; a job-number account's row is written on a background
    // queue.
    void clearAutoLogin() override;
    void setEnumStatus(int status) override;
};

} // namespace user_detail

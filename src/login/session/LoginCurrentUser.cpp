#include "login/session/LoginCurrentUser.h"

#include "user/core/CurUserInfo.h"

#include <mutex>

namespace {

std::mutex g_currentUserMutex;
std::shared_ptr<LoginCurrentUser> g_currentUser; // guarded by g_currentUserMutex

} // namespace

std::shared_ptr<LoginCurrentUser> LoginCurrentUser::current()
{
    std::lock_guard lock(g_currentUserMutex);
    if (!g_currentUser)
        g_currentUser = std::make_shared<LoginCurrentUser>();
    return g_currentUser;
}

void LoginCurrentUser::install(std::shared_ptr<LoginCurrentUser> user)
{
    std::lock_guard lock(g_currentUserMutex);
    g_currentUser = std::move(user);
}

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
    return credentials;
}

#include "login/session/LoginForumSession.h"

#include <mutex>

namespace {

std::mutex g_forumSessionMutex;
std::shared_ptr<LoginForumSession> g_forumSession; // guarded by g_forumSessionMutex

} // namespace

std::shared_ptr<LoginForumSession> LoginForumSession::current()
{
    std::lock_guard lock(g_forumSessionMutex);
    if (!g_forumSession)
        g_forumSession = std::make_shared<LoginForumSession>();
    return g_forumSession;
}

void LoginForumSession::install(std::shared_ptr<LoginForumSession> forum)
{
    std::lock_guard lock(g_forumSessionMutex);
    g_forumSession = std::move(forum);
}

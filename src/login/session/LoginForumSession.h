#pragma once

#include <memory>

// What the session keeper asks of the forum SDK: when the session is renewed, take the current
// user's session id again (ForumSDKWrapperService's resetForumSdkSessionId). The life-square
// module installs its forum service here; until then no forum SDK runs and there is nothing to
// tell.
class LoginForumSession {
public:
    virtual ~LoginForumSession() = default;

    static std::shared_ptr<LoginForumSession> current();
    static void install(std::shared_ptr<LoginForumSession> forum);

    virtual void resetForumSdkSessionId() {}
};

#pragma once

#include "platform/Installable.h"

#include <memory>

// What the session keeper asks of the forum SDK: when the session is renewed, take the current
// user's session id again (ForumSDKWrapperService's resetForumSdkSessionId). The life-square
// module installs its forum service here; until then no forum SDK runs and there is nothing to
// tell.
class LoginForumSession : public platform::Installable<LoginForumSession> {
public:
    virtual ~LoginForumSession() = default;

    virtual void resetForumSdkSessionId() {}
};

#pragma once

#include "forum_sdk/ForumSdkOutEventCallback.h"

#include <memory>

class ForumSDKConfiguration;

// The application's side of the forum SDK: configures the SDK for the logged-in user from the
// "FORUM_SDK_CONFIG" section and the current user, gives it a renewed session, and stops it at
// logout. The square's interface object makes a new one at every login. Also the receiver of
// the SDK's out-events, which need nothing here. Main thread, but resetForumSdkSessionId (any).
class ForumSDKWrapperService : public ForumSdkOutEventCallback,
                               public std::enable_shared_from_this<ForumSDKWrapperService> {
public:
    static constexpr qint64 kForumTimeout = 60; // seconds

    // The configuration handed to the SDK: the base URL with "https://" in front when it names
    // no scheme, the ids as decimal text, the user's id and session.
    static std::unique_ptr<ForumSDKConfiguration> configurationForCurrentUser();

    // Hands the current user's configuration to the SDK, with this object as its client.
    void startForumSDKService();
    // Gives the SDK the current session id; nothing when the user holds none.
    static void resetForumSdkSessionId();
    // The SDK cancels its running requests, drops its request manager and clears its
    // configuration.
    void stopForumSDK();

    void forumSdkClientOutCallBack(qint64 event, const QVariant& param, const QVariant& data) override;
};

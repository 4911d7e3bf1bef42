#pragma once

#include <QVariant>

// What the client of the SDK receives the SDK's out-events through. The SDK defines one event,
// kForumSdkEventBaseService (999), which no operation raises in this system.
class ForumSdkOutEventCallback {
public:
    static constexpr qint64 kForumSdkEventBaseService = 999;

    virtual ~ForumSdkOutEventCallback() = default;
    virtual void forumSdkClientOutCallBack(qint64 event, const QVariant& param, const QVariant& data) = 0;
};

#pragma once

#include "weibo/net/WeiboNet.h"

#include "platform/NotificationCenter.h"
#include "platform/Timer.h"

#include <QString>

#include <memory>

class MsgBoxInterface;

// Fires the poll at once whenever the application becomes active, while polling runs; it goes
// with the timer when polling stops.
class YbQXPollingCheckAppBecomeActiveMonitor {
public:
    explicit YbQXPollingCheckAppBecomeActiveMonitor(std::function<void()> fire);

private:
    void handleNotify_AppWillBecomeActive();

    std::function<void()> m_fire;
    platform::ObserverToken m_token;
};

// The four unread counts of the microblog message box for the logged-in user, asked of the
// server every 60 seconds (on the shared clock), at once when polling starts, when the
// application becomes active and at a trigger; checks never overlap. A tick that falls due
// while a finger is on a scroll view runs when the drag ends. A poll that changes a count
// replaces all four and posts "…MsgBoxCountUpdated" once; the message-box lists set a count by
// posting its "…CountChanged" notice. Main thread; stop polling before dropping it.
class MsgBoxInterface : public std::enable_shared_from_this<MsgBoxInterface> {
public:
    static inline const QString kAtWeiboCountChanged =
        QStringLiteral("FriendCircleNotify_newReceivedAtWeiboCountChanged");
    static inline const QString kAtReplyCountChanged =
        QStringLiteral("FriendCircleNotify_newReceivedAtReplyCountChanged");
    static inline const QString kCommentCountChanged =
        QStringLiteral("FriendCircleNotify_newReceivedCommentCountChanged");
    static inline const QString kPraiseCountChanged =
        QStringLiteral("FriendCircleNotify_newReceivedPraiseCountChanged");
    // Its object: none after a poll, the count just set (a quint64) after a "…CountChanged".
    static inline const QString kMsgBoxCountUpdated =
        QStringLiteral("FriendCircleNotify_newReceivedMsgBoxCountUpdated");
    static constexpr std::chrono::seconds kPollingInterval{60};

    static std::shared_ptr<MsgBoxInterface> create();
    ~MsgBoxInterface();

    // The four "…CountChanged" notices (any sender) set their count; the object is the count
    // (an integer or a QVariant holding one; none stores 0).
    void addObserverForUnreadWbInfo();
    void removeObserverForUnreadWbInfo();

    quint64 newReceivedCommentCount() const { return ui_newReceivedCommentCount; }
    quint64 newReceivedAtWeiboCount() const { return ui_newReceivedAtWeiboCount; }
    quint64 newReceivedAtReplyCount() const { return ui_newReceivedAtReplyCount; }
    quint64 newReceivedPraiseCount() const { return ui_newReceivedPraiseCount; }

    // Starts the timer and checks once at once (sending nothing without a login).
    void startPollingCheckForHint();
    // Stops the timer and cancels a running check, which then reports nothing.
    void stopPollingCheckForHint();
    // A check now, the next tick a full interval later.
    void triggerPollingCheck();
    bool isPolling() const { return m_timerPollingCheck.isActive(); }
    // Whether a check waits for its answer (a tick then checks nothing).
    bool isChecking() const { return hoNewReceiveMsgBox != nullptr; }

private:
    MsgBoxInterface() = default;

    void pollingCheckForType();
    void startPollingCheck_NewReceiveComment();
    void applyUnread(const QVariantMap& reply);
    void setCount(quint64 MsgBoxInterface::*count, const platform::Notification& note);

    platform::Timer m_timerPollingCheck;
    std::unique_ptr<YbQXPollingCheckAppBecomeActiveMonitor> m_monitor;
    WeiboNet::OperationPtr hoNewReceiveMsgBox;
    // A tick waits for a drag to end: one waiting tick is enough.
    bool m_tickWaiting = false;
    quint64 ui_newReceivedCommentCount = 0;
    quint64 ui_newReceivedAtWeiboCount = 0;
    quint64 ui_newReceivedAtReplyCount = 0;
    quint64 ui_newReceivedPraiseCount = 0;
    std::vector<platform::ObserverToken> m_countTokens;
};

using MsgBoxInterfacePtr = std::shared_ptr<MsgBoxInterface>;

#pragma once

#include "forum_sdk/service/ForumMessageBoxServiceProtocol.h"

#include "foundation/foundation_framework/ZqBaseService.h"

#include "platform/NotificationCenter.h"
#include "platform/Timer.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

// The user's three message boxes: the unread counts, checked every 30 seconds while the
// application is active, and the boxes loaded page by page through the forum SDK into the
// square cache's lists (`mentionArray`, `commentAndreplyArray`, `praiseArray`), converted to the
// square's records. One instance serves the square; made with ZqBaseService::create.
//
// Three numberings meet here: the forum's "latest update" (0 praise, 1 replies, 2 mentions), the
// box numbers of postUnreadCountChanged (0 mentions, 1 praise, 2 replies) and the screen's
// pages (0 praise, 1 replies, 2 mentions).
//
// Main thread only. The forum answers hold the service weakly: once it is released a late
// answer changes nothing and calls no block. A failure block receives the error's user text.
class MessageBoxService : public ZqBaseService {
public:
    // Posted on the default centre, always both and in this order, with no object.
    static inline const QString kAllUnreadMessageBoxNumUpdatedNotification = QStringLiteral("AllUnreadMessageBoxNumUpdated");
    static inline const QString kMessageBoxUnreadMessageNumUpdatedNotification =
        QStringLiteral("MessageBoxUnreadMessageNumUpdated");

    static constexpr std::chrono::milliseconds kCheckInterval{30'000};
    static constexpr quint64 kPageSize = 10;

    enum MessageBoxNumber : qint64 { kMentionBox = 0, kPraiseBox = 1, kCommentAndReplyBox = 2 };
    enum WayType : qint64 { kWayReload = 1, kWayLoadMore = 2 };

    using ListBlock = std::function<void(quint64 total, bool hasMore)>;
    using FailureTextBlock = std::function<void(const QString& message)>;

    // ---- Unread counts ----
    // (Re)starts the check: one at once, then every 30 seconds.
    void startCheckUnreadCount();
    void stopCheckUnreadCount();
    bool isCheckingUnreadCount() const { return m_startCheckTimer.isActive(); }
    // One check; stores the four values and posts both notifications when any changed. A
    // failed check changes nothing and shows nothing.
    void getUnreadCountFromNet();

    quint64 getUnreadMentionNum() const { return m_messageBoxUnreadMentionNum; }
    quint64 getUnreadPraiseNum() const { return m_messageBoxUnreadPraiseNum; }
    quint64 getUnreadCommentAndReplyNum() const { return m_messageBoxUnreadCommentAndReplyNum; }
    quint64 getUnreadTotalNum() const;
    qint64 getTypeOfLastestUpdateModule() const { return m_lastestUpdateModule; }

    // Marks the box read here (the server is not told) and posts both notifications, also when
    // it was already 0; another number changes no count.
    void postUnreadCountChanged(qint64 boxNumber);

    // ---- Boxes ----
    // Each marks its box read first, then fails at once with the disconnected text when the
    // device is offline. A reload (way 1) starts from the first page and replaces the cache list
    // on success; way 2 appends the next page. Success gets the server's total and has-more (a
    // full page of 10). A failed request keeps the list and the paging as they were. The
    // business type is not used.
    void getMentionListWithBusinessType(qint64 businessType, qint64 wayType, ListBlock success, FailureTextBlock failure);
    void getCommentAndReplyListWithBusinessType(qint64 businessType, qint64 wayType, ListBlock success,
                                                FailureTextBlock failure);
    // Paged by time: the next page asks for the praises older than the last page's min_ts. Any
    // other way type asks nothing and calls no block.
    void getPraiseListWithBusinessType(qint64 businessType, qint64 wayType, ListBlock success, FailureTextBlock failure);

    // The paging state, kept for the service's life.
    quint64 mentionPage() const { return m_mentionPage; }
    quint64 commentAndReplyPage() const { return m_commentAndReplyPage; }
    quint64 praiseMinActive() const { return m_praise_min_active; }

    // The forum's box service used: the current forum manager's unless one is set (tests).
    void setForumMessageBoxService(std::shared_ptr<ForumMessageBoxServiceProtocol> service)
    {
        m_forumService = std::move(service);
    }

protected:
    friend class ZqBaseService;
    MessageBoxService() = default;

    void registerNotification() override;
    void unRegisterNotification() override;

private:
    std::shared_ptr<ForumMessageBoxServiceProtocol> forumService() const;
    std::weak_ptr<MessageBoxService> weakSelf();
    void postUnreadNotifications() const;
    // Marks the box read; false (with the failure called) when the device is offline.
    bool prepareBoxLoad(qint64 boxNumber, const FailureTextBlock& failure);
    FailureTextBlock whileAlive(FailureTextBlock failure);

    quint64 m_messageBoxUnreadMentionNum = 0;
    quint64 m_messageBoxUnreadPraiseNum = 0;
    quint64 m_messageBoxUnreadCommentAndReplyNum = 0;
    qint64 m_lastestUpdateModule = ForumLastestUpdateReply;
    quint64 m_mentionPage = 1;
    quint64 m_commentAndReplyPage = 1;
    quint64 m_praise_min_active = 0;
    std::shared_ptr<ForumMessageBoxServiceProtocol> m_forumService;
    platform::Timer m_startCheckTimer;

    platform::ObserverToken m_didBecomeActiveObserver;
    platform::ObserverToken m_willResignActiveObserver;
};

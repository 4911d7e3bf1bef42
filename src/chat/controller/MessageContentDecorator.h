#pragma once

#include "chat/controller/MessageDecorator.h"

#include "ui_framework/view/BadgeView.h"

#include "message/MsgBaseUtil.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"

#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"

#include "foundation/event/UiNotification.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>


// The decorator that owns a chat screen's message list: it places the table, loads the newest
// page of stored messages, loads earlier pages when the user pulls past the top, appends
// messages that arrive while the screen is open (time rows, merged group runs), keeps the unread
// button's counter and repairs messages left in the sending state. What a page is and which
// events add messages come from its subclasses (one per conversation kind).
//
// One page load runs at a time: the first load and a pull cannot both append, and a pull or a
// scroll-to-top tap starts nothing while a load is in flight.
class MessageContentDecorator : public MessageDecorator {
public:
    // The paging cursor while nothing is loaded: every row id is below it.
    static constexpr quint64 kNoMaxId = 0x7FFFFFFFFFFFFFFFULL;
    // A message later than its predecessor by more than this gets a time row.
    static constexpr qint32 kTimeRowGap = 300;
    static constexpr quint64 kUnreadCountLimit = 99;
    // A bottom inset above this means the keyboard or a panel is up.
    static constexpr double kKeyboardInset = 100;

    MessageContentDecorator();
    ~MessageContentDecorator() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void removeFromParentViewController() override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidScrollToTop(UIScrollView* scrollView) override;
    // Stops here: the cell fills the avatar itself.
    bool setAvatarImageViewCustomized(UIView* avatar, const MsgBasePtr& message) override;
    void avatarDidClickOnMessage(const MsgBasePtr& message) override;
    // After a deletion of the list's last message (background queue): the conversation row
    // shows `newest` when it is a record of this chat's kind; when nothing is left on screen,
    // the row shows the newest stored message, or is removed when the store has none.
    void notifyRecentChange(const MsgBasePtr& newest) override;
    void checkRecentLastMessage(const MsgBasePtr& deleted) override;

    void resumeMessagesState();
    void unreadButtonClick();
    quint64 unreadCount() const { return m_unreadCount; }
    void setUnreadCount(quint64 count);
    // Appends a message that arrived while the screen is open. Main thread.
    void addNewMessage(const MsgBasePtr& message);

    void startLoading();
    void stopLoading();
    void firstLoadData();
    void downHistoryMsg();
    // Starts falling images for the unread messages and marks them read in memory.
    void checkBirthDayEgg(const QList<MsgBasePtr>& messages);
    void checkMessageStatusCache(const MsgDisplayList& rows);
    void replaceWithCacheMessage(const MsgBasePtr& message);
    void checkAudioAndPicture(const MsgDisplayList& rows);
    virtual void checkMessage(const MsgBasePtr& message);
    // The picture kinds' part of checkMessage(): a picture's thumbnail, a GIF's whole file and
    // a rich text's inline pictures are fetched when missing (MessageContentDecorator_Pictures.cpp).
    void checkPictureMessage(const MsgBasePtr& message);
    void layoutAudioTelReceiverImageView();

    qint64 pageMessageCount() const { return m_pageMessageCount; }
    void setPageMessageCount(qint64 count) { m_pageMessageCount = count; }
    bool isLoading() const { return m_isLoading; }
    bool isAllLoaded() const { return m_isAllLoaded; }
    bool shouldLoad() const { return m_shouldLoad; }
    quint64 maxId() const { return m_maxId; }
    UIActivityIndicatorView* refreshSpinner() const { return m_refreshSpinner; }
    UIView* unreadContainerView() const { return m_unreadContainerView; }
    BadgeView* unreadView() const { return m_unreadView; }
    UIButton* unreadButton() const { return m_unreadButton; }

protected:
    // Hooks of the conversation kinds.
    virtual void registerNotification() {}
    virtual void controllerWillPopToParent() {}
    // The newest page, newest first; called on a background queue.
    virtual QList<MsgBasePtr> loadLastMessages() { return {}; }
    // The page older than the row id, newest first; called on a background queue.
    virtual QList<MsgBasePtr> loadMessagesEarlierThan(quint64 /*rowId*/) { return {}; }
    // The live copy the IM layer still sends under that row id; called on the IM service queue.
    virtual MsgBasePtr isExistInCache(quint64 /*rowId*/) { return nullptr; }
    // The queue the send-cache lookups run on (the IM service's).
    virtual platform::DispatchQueuePtr sendCacheQueue() const;

    // The events of a conversation kind that keeps a row in the conversation list: the row's
    // newest message, and the row removed. Zero codes: the kind keeps no row.
    struct RecentRowEvents {
        std::uint32_t lastMessage = 0;
        std::uint32_t removed = 0;
    };
    virtual RecentRowEvents recentRowEvents() const { return {}; }
    // Whether the message is a record of this conversation kind. Any queue.
    virtual bool isRecentRowMessage(const MsgBasePtr& /*message*/) const { return false; }
    // The conversation's newest stored message; null when none. Background queue.
    virtual MsgBasePtr newestStoredMessage() { return nullptr; }

    // Observes an event posted on any queue; `handle` gets the event's data on the main queue,
    // and only while this decorator lives, so it may use `this`.
    [[nodiscard]] platform::ObserverToken observeOnMain(std::uint32_t code, std::function<void(const QVariant& data)> handle);
    // Tells the conversation list about this conversation's row (its newest message, or that it
    // has none) under the event `code`. Any queue.
    static void postConversationRowEvent(std::uint32_t code, const MsgBasePtr& message);
    // The newest message row shown that `counts` accepts; null when there is none. Main thread.
    MsgBasePtr lastShownMessage(const std::function<bool(const MsgBasePtr& message)>& counts) const;
    // A page of one conversation kind's records as the list's common records.
    template<typename Record>
    static QList<MsgBasePtr> asRecords(const QList<std::shared_ptr<Record>>& messages)
    {
        return QList<MsgBasePtr>(messages.cbegin(), messages.cend());
    }

    // A weak handle for work queued elsewhere.
    std::weak_ptr<MessageContentDecorator> weakSelf()
    {
        return std::static_pointer_cast<MessageContentDecorator>(shared_from_this());
    }

private:
    static MsgDisplayList buildRows(const QList<MsgBasePtr>& newestFirst);
    void appEnterForeground();

    quint64 m_unreadCount = 0;
    qint64 m_pageMessageCount = 15;
    bool m_isLoading = false;
    bool m_isAllLoaded = false;
    bool m_shouldLoad = false;
    QPointer<UIActivityIndicatorView> m_refreshSpinner; // owned by the table's header view
    QPointer<UIView> m_unreadContainerView;             // owned by the screen's view
    QPointer<BadgeView> m_unreadView;                   // owned by the container
    QPointer<UIButton> m_unreadButton;                  // owned by the container
    quint64 m_maxId = 0;
    platform::ObserverToken m_foregroundObservation;
};

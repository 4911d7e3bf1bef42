#pragma once

#include "chat/view/SwipeTableViewCell.h"

#include "message/RecentInfo.h"

#include "uikit/NSIndexPath.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

class BadgeView;
class CircleAvatarView;
class RecentCell;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;

// Hears the avatar taps and time changes of a conversation cell (the row handler that made it).
// Every operation is optional. Main thread.
class RecentCellDelegate {
public:
    virtual ~RecentCellDelegate() = default;
    // The avatar of a cell that carries a user id was tapped.
    virtual void userfaceDidClickWithUid(quint64 /*uid*/) {}
    // The avatar of the cell showing `row` was tapped.
    virtual void userfaceDidClickWithIndexPath(const RecentInfoPtr& /*row*/) {}
    // The time of the row the cell shows changed: the list's order may have to change.
    virtual void recentTimeDidChange(RecentCell* /*cell*/) {}
};

// One row of the conversation list: a round avatar with the do-not-disturb mark, the unread
// badge (or a red dot), the name with an optional verification badge, the time, the last
// message's summary after its send-state icon, and the pin mark; a swipe opens the list's
// buttons. The cell follows the row it shows (showRecentInfo): changes of the row's send state
// and time, made on any thread, reach it on the main queue. Main thread.
class RecentCell : public SwipeTableViewCell {
public:
    // Shown send states of the last message.
    enum MessageStatus : quint64 { StatusNone = 0, StatusSending = 1, StatusFailed = 2 };
    static constexpr qreal kRowHeight = 64.5;

    RecentCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~RecentCell() override;

    CircleAvatarView* avatar() const { return m_avatar; }
    UIImageView* ivAuth() const { return m_ivAuth; }
    UIImageView* shieldStatus() const { return m_shieldStatus; }
    BadgeView* badgeView() const { return m_badgeView; }
    UIImageView* redDot() const { return m_redDot; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* timeLabel() const { return m_timeLabel; }
    UILabel* contentLabel() const { return m_contentLabel; }
    UIButton* extraButton() const { return m_extraButton; }
    UIImageView* messageStatusView() const { return m_messageStatusView; }
    quint64 messageStatus() const { return m_messageStatus; }
    const RecentInfoPtr& recentInfo() const { return m_recentInfo; }
    NSIndexPath indexPath() const { return m_indexPath; }
    void setIndexPath(const NSIndexPath& path) { m_indexPath = path; }
    quint64 qwUid() const { return m_qwUid; }
    void setQwUid(quint64 uid) { m_qwUid = uid; }
    RecentCellDelegate* cellDelegate() const { return m_delegate; }
    // Not owned: the handler outlives the cells it makes.
    void setCellDelegate(RecentCellDelegate* delegate) { m_delegate = delegate; }

    // The unread count: the badge moves left as the number widens ("99+" from 100); 0 hides it
    // where it stands.
    void setNotifyNum(quint64 count);
    // Shows and follows `row` from now on, and no longer the row shown before.
    void showRecentInfo(const RecentInfoPtr& row);
    // A message send state as the shown state: 3 sending, 2 failed, anything else none.
    static quint64 setupMessageStatus(qint32 sendStatus);
    void updateMessageStatusView();
    // Places the name and the verification badge after it.
    void resetIVAuthFrameWithUserName(const QString& name, const UIImage& image);
    void avatarDidClick();

    void setHighlighted(bool highlighted, bool animated = false) override;
    void layoutSubviews() override;

private:
    void sendStatusChanged(qint32 sendStatus);
    void timeChanged();

    CircleAvatarView* m_avatar;      // owned by the content view
    UIImageView* m_ivAuth;           // owned by the content view
    UIImageView* m_shieldStatus;     // owned by the avatar
    BadgeView* m_badgeView;          // owned by the content view
    UIImageView* m_redDot;           // owned by the content view
    UILabel* m_nameLabel;            // owned by the content view
    UILabel* m_timeLabel;            // owned by the content view
    UILabel* m_contentLabel;         // owned by the content view
    UIButton* m_extraButton;         // owned by the content view
    UIImageView* m_messageStatusView; // owned by the content view
    quint64 m_messageStatus = StatusNone;
    RecentInfoPtr m_recentInfo;
    NSIndexPath m_indexPath;
    quint64 m_qwUid = 0;
    RecentCellDelegate* m_delegate = nullptr;
    // Last: no change of the old row arrives while the rest goes.
    platform::ObserverToken m_sendStatusObservation;
    platform::ObserverToken m_timeObservation;
};

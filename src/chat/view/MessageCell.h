#pragma once

#include "message/MsgBase.h"

#include "uikit/UITableViewCell.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

#include <functional>
#include <optional>

class ChatContentView;
class MessageCell;
class UIView;

// What a message row asks of the handler that made it. Every operation is optional: the
// defaults do nothing, so a gesture the delegate does not take does nothing.
class MessageCellDelegate {
public:
    virtual ~MessageCellDelegate() = default;
    virtual void menuItemCopy(MessageCell*) {}
    virtual void menuItemCopyText(MessageCell*) {}
    virtual void menuItemForward(MessageCell*) {}
    virtual void menuItemDelete(MessageCell*) {}
    virtual void menuItemChange(MessageCell*) {}
    virtual void avatarDidClick(MessageCell*) {}
    virtual void actionTapOnChatContentView(MessageCell*) {}
    // True when the delegate filled the avatar itself, false to have the cell fill it;
    // nothing when the delegate does not take part (the cell then leaves the avatar alone).
    virtual std::optional<bool> setAvatarImageViewCustomized(UIView*, const MsgBasePtr&) { return std::nullopt; }
    virtual void resendMessage(MessageCell*) {}
};

// The base of every row that shows one message in a bubble. It owns a ChatContentView, shows a
// message through showMessage() (the one entry the handlers use), follows the message's send
// state while it shows it, and turns taps, avatar taps, long presses and menu choices into calls
// on its delegate.
//
// A subclass fills the bubble in willShowMessage() (adding its views to
// chatContentView()->longPressView() in its constructor and sizing the bubble there), adjusts in
// didShowMessage(), sets its default menuTypeMask(), and may follow more of a message's values
// by overriding addMessageObserver() / removeMessageObserver() and calling the base.
// Main thread only; the send-state observation hops to the main queue by itself.
class MessageCell : public UITableViewCell {
public:
    // Send states as the cell shows them.
    enum class SendStateDisplay { None, Spinner, ResendButton };

    MessageCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~MessageCell() override;

    ChatContentView* chatContentView() const { return m_chatContentView; }
    const MsgBasePtr& message() const { return m_message; }
    MessageCellDelegate* delegate() const { return m_delegate; }
    // Not owned: the screen owns the handlers and the table together.
    void setDelegate(MessageCellDelegate* delegate) { m_delegate = delegate; }
    quint64 menuTypeMask() const { return m_menuTypeMask; }
    void setMenuTypeMask(quint64 mask) { m_menuTypeMask = mask; }
    // Delete only: what a public-service account's pictures, voices and texts offer, since the
    // account's content is not the user's to copy or pass on.
    static constexpr quint64 kPublicServiceMenuMask = 32;
    static bool isPublicServiceMessage(const MsgBasePtr& message);

    bool canBecomeFirstResponder() const override { return true; }
    // True only for the menu commands whose bit the mask holds, so no other edit item shows.
    bool canPerformAction(const QString& action) const;

    void setContentType(quint64 type);
    void showMessage(const MsgBasePtr& message);
    // Hides (true) or shows the merge dot, the line above it and the line below it.
    void setupContentViewShow(bool hideDot, bool hideLineUp, bool hideLineDown);
    // Shows the current message's send state again.
    void resumeMessageState();

    void showMenuWithType(quint64 mask);
    virtual void showMenuItems(const QList<std::pair<QString, std::function<void()>>>& items);
    void setContentViewBackgroundImageIsHighlight(bool highlighted);

    void menuItemCopy();
    void menuItemCopyText();
    void menuItemForward();
    void menuItemDelete();
    void menuItemChange();
    void resendButtonDidClick();
    void tapAction(const MsgBasePtr& message);
    void longPressDidTirger(const MsgBasePtr& message);
    void onSendStatusChange(bool isSendByMe, qint32 sendStatus);
    SendStateDisplay sendStateDisplay() const;

    // The height of the content view for the current bubble and content type.
    double contentHeight() const;

protected:
    virtual void willShowMessage(const MsgBasePtr&) {}
    virtual void didShowMessage(const MsgBasePtr&) {}
    virtual void addMessageObserver(const MsgBasePtr& message);
    virtual void removeMessageObserver(const MsgBasePtr& message);
    // A change of an observed send state, on the main queue.
    void observeSendStatus(qint32 newValue, qint32 oldValue);

    // For the observations of a shown message, whose values change on any thread: a function
    // that runs its block with the cell on the main queue, while the cell is alive and, when
    // `observed` is given, still shows that message (a reused cell follows its new message only).
    template <class Cell>
    static std::function<void(std::function<void(Cell&)>)> followOnMainQueue(Cell* cell, const MsgBase* observed = nullptr)
    {
        const QPointer<Cell> guard = cell;
        return [guard, observed](std::function<void(Cell&)> apply) {
            dispatch_async_counted(platform::DispatchQueue::main(), [guard, observed, apply = std::move(apply)] {
                if (guard && (!observed || guard->message().get() == observed))
                    apply(*guard);
            });
        };
    }

private:
    void applyAvatarAndMerge(const MsgBasePtr& message);
    void runDelegate(void (MessageCellDelegate::*operation)(MessageCell*));

    ChatContentView* m_chatContentView; // owned as a subview
    MsgBasePtr m_message;
    MessageCellDelegate* m_delegate = nullptr;
    quint64 m_menuTypeMask = 0;
    platform::ObserverToken m_sendStatusObservation;
};

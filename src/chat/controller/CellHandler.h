#pragma once

#include "chat/view/MessageCell.h"

#include "message/MsgBaseUtil.h"

#include <QPointer>

#include <chrono>
#include <memory>

class MessageViewController;
class UIImageView;
class UITableView;
class UITableViewCell;
class UIViewController;

// One link of a chat screen's cell-handler chain. The screen asks the first handler for the
// height and the cell of every message row; a handler that knows the message answers, any other
// passes the same question to its successor. The last handler has no successor, so a message no
// handler knows is 0 high and has no cell (the screen then shows its default cell). The first
// handler owns the chain; every handler holds the screen weakly.
//
// A handler is the delegate of the message cells it makes: their menu commands, avatar taps,
// bubble taps and resend taps come back to it with the cell, and reach the operations below
// with the cell's message.
class CellHandler : public MessageCellDelegate {
public:
    CellHandler(MessageViewController* controller, std::unique_ptr<CellHandler> successor);
    virtual ~CellHandler();
    CellHandler(const CellHandler&) = delete;
    CellHandler& operator=(const CellHandler&) = delete;

    virtual double cellHeightForMessage(const MsgBasePtr& message);
    // The table owns the cell returned; none when no handler of the chain knows the message.
    virtual UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView);
    // A selected row (message or time text). The base does nothing and does not pass it on.
    virtual void didSelectRow(const MsgDisplayItem& row);
    // Sent when the screen is popped or dismissed; the base passes it on so every link hears it.
    virtual void clearState();

    // The long-press menu: bits of a cell's menu mask and the items they add, in menu order.
    enum MenuBit : quint64 { MenuCopy = 4, MenuCopyText = 8, MenuForward = 16, MenuDelete = 32, MenuChange = 128 };
    struct MenuItem {
        MenuBit bit;
        QString titleKey; // localised
    };
    // No item (so no menu) for a mask without any of the five bits.
    static QList<MenuItem> menuItemsForMask(quint64 mask);

    // The menu's commands and the bubble's buttons, for the message of the cell they came from.
    // Main thread.
    virtual void menuItemChange();
    // The message's one-line text and its picture entries on the general pasteboard.
    virtual void menuItemCopy(const MsgBasePtr& message);
    void menuItemCopyText(const MsgBasePtr& message) { menuItemCopy(message); }
    virtual void menuItemForward(const MsgBasePtr& message);
    virtual void chatCellForwardingClick(const MsgBasePtr& message);
    // Removes the message (and its time row when nothing of its run is left), deletes its row
    // in the background and keeps the conversation row's last message up to date.
    virtual void menuItemDelete(const MsgBasePtr& message);
    virtual void avatarDidClick(const MsgBasePtr& message);
    virtual void actionTapOnChatContentView(const MsgBasePtr& /*message*/) {}
    std::optional<bool> setAvatarImageViewCustomized(UIView* avatar, const MsgBasePtr& message) override;
    // Takes the failed message's row away and, about 0.4 s later, sends it again as a new
    // message at the end of the conversation.
    virtual void resendMessage(const MsgBasePtr& message);
    void notifyRecentChange(const MsgBasePtr& message);

    // The cells' delegate operations: each passes the cell's message to the operation above.
    void menuItemCopy(MessageCell* cell) override;
    void menuItemCopyText(MessageCell* cell) override;
    void menuItemForward(MessageCell* cell) override;
    void menuItemDelete(MessageCell* cell) override;
    void menuItemChange(MessageCell* cell) override;
    void avatarDidClick(MessageCell* cell) override;
    void actionTapOnChatContentView(MessageCell* cell) override;
    void resendMessage(MessageCell* cell) override;
    void checkLastMessage(const MsgBasePtr& message);

    // Whether a row counts for the conversation row's last message: any message but a
    // one-to-one friend-dynamic notice.
    static bool isCountedMessage(const MsgBasePtr& message);
    // The pause of a resend between taking the row away and sending again.
    static constexpr std::chrono::milliseconds kResendScrollPause{300};
    static constexpr std::chrono::milliseconds kResendSendPause{100};

    MessageViewController* controller() const;
    void setController(MessageViewController* controller);
    CellHandler* successor() const { return m_successor.get(); }
    void setSuccessor(std::unique_ptr<CellHandler> successor) { m_successor = std::move(successor); }

protected:
    // The message at the row of a cell of the screen's table; none when the cell has no row
    // (a cell's own message may be a copy the list no longer holds).
    MsgBasePtr messageOfCell(const UITableViewCell* cell) const;

private:
    // Removes the message's row, and its time row when the message was the only one under it;
    // answers the rows removed (old indexes) or nothing when the message is not shown.
    QList<int> removeRowsOfMessage(const MsgBasePtr& message);
    void updateTableAfterRemoving(const MsgBasePtr& message, const QList<int>& removed);

    QPointer<UIViewController> m_controller; // not owned: the screen owns the chain
    std::unique_ptr<CellHandler> m_successor;
};

#pragma once

#include "app_center/msgcell/AppMsgCell.h"

#include "chat/view/MessageCell.h"

#include "message/MsgBase.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>

class AppMsgScreen;
class ImageLoadOperation;
class STLinkElement;
class UITableView;
class UITableViewCell;
class UIView;
class UIViewController;

// One link of the chain of cell handlers of an application's message screen. The screen asks
// the first handler for the height and the cell of every message row and hands it every row
// selected; a handler answers for the messages of its own kind and passes any other to its
// successor with the same arguments. Past the chain's end a message is 0 high, has no cell and
// its selection does nothing. The first handler owns the chain; every handler holds the screen
// weakly. Main thread.
//
// The base itself serves the rich-text messages (a content of MessageContentRichText or a
// subclass, the plain application messages among them): a bubble with the application's icon
// as avatar, whose links open in the in-app browser and whose tap does nothing. It also answers
// the cells it makes, for every subclass: the avatar, links, and taps on the bubble or the avatar
// (handled as a tap on the row, by the screen's first handler).
class AppMsgCellHandler : public MessageCellDelegate, public AppMsgCellDelegate {
public:
    // How a rich-text row is measured and drawn. The bubble cell of this library installs it
    // when the library's screens are installed; without it a rich-text row is 0 high and has no
    // cell, like a message past the chain's end.
    struct RichTextRow {
        std::function<double(const MsgBasePtr& message)> height;
        // A cell from the table's reuse queue or a new one, showing the message, with `handler`
        // as its delegate.
        std::function<UITableViewCell*(const MsgBasePtr& message, UITableView* tableView, AppMsgCellHandler& handler)> cell;
    };
    // Any thread before the first screen shows; main thread after.
    static void setRichTextRow(RichTextRow row);

    explicit AppMsgCellHandler(std::unique_ptr<AppMsgCellHandler> successor = nullptr);
    ~AppMsgCellHandler() override;
    AppMsgCellHandler(const AppMsgCellHandler&) = delete;
    AppMsgCellHandler& operator=(const AppMsgCellHandler&) = delete;

    // The message screen; none once that screen has gone.
    AppMsgScreen* controller() const;
    // Not owned: the screen owns the chain, and the handler stops answering it when it goes.
    void setController(AppMsgScreen* controller);
    // Gives every link from this one on the screen.
    void setControllerForChain(AppMsgScreen* controller);

    AppMsgCellHandler* successor() const { return m_successor.get(); }
    void setSuccessor(std::unique_ptr<AppMsgCellHandler> successor) { m_successor = std::move(successor); }

    virtual double cellHeightForMessage(const MsgBasePtr& message);
    // The table owns the cell returned; none when no handler of the chain knows the message.
    virtual UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView);
    virtual void didSelectRow(const MsgBasePtr& message);

    // --- What the cells this handler made ask of it ---

    // Loads the icon of the message's application into the avatar view over "app_default.png"
    // and answers true, so the cell shows no user's avatar there. The load ends with the handler.
    std::optional<bool> setAvatarImageViewCustomized(UIView* avatar, const MsgBasePtr& message) override;
    // A link touched in a message: opened in the in-app browser pushed from the screen, when it
    // is an http or https address (escaped once); anything else is refused. A link without
    // text does nothing.
    void linkButtonDidClick(const MsgBasePtr& message, const std::shared_ptr<STLinkElement>& element) override;
    // A tap on the bubble or on the avatar is a tap on the row.
    void actionTapOnChatContentView(MessageCell* cell) override;
    void avatarDidClick(MessageCell* cell) override;

protected:
    // Whether this link serves rich-text messages with the base's rows. The base link does; a
    // subclass does only when it says so, since most pass every kind they do not serve on
    // through the base's operations.
    virtual bool servesRichTextRows() const;
    static bool isRichTextMessage(const MsgBasePtr& message);
    // Pushes the screen, animated, from the message screen; deletes it when that screen has gone.
    void pushFromController(UIViewController* screen);

private:
    // The row tap of a cell: to the screen's first handler, else to this one.
    void selectFromCell(MessageCell* cell);

    std::unique_ptr<AppMsgCellHandler> m_successor; // owned
    AppMsgScreen* m_controller = nullptr;           // not owned; valid while m_controllerLife lives
    QPointer<UIViewController> m_controllerLife;
    // The icon loads by avatar view; a reused view's earlier load is cancelled.
    QHash<const UIView*, std::shared_ptr<ImageLoadOperation>> m_avatarLoads;
};

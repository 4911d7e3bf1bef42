#pragma once

#include "message/MsgBase.h"

#include <QPointer>

#include <memory>

class AppMsgScreen;
class UITableView;
class UITableViewCell;
class UIViewController;

// One link of the chain of cell handlers of an application's message screen. The screen asks
// the first handler for the height and the cell of every message row and hands it every row
// selected; a handler answers for the messages of its own kind and passes any other to its
// successor with the same arguments. Past the chain's end a message is 0 high, has no cell and
// its selection does nothing. The base itself answers for no kind. The first handler owns the
// chain; every handler holds the screen weakly. Main thread.
class AppMsgCellHandler {
public:
    explicit AppMsgCellHandler(std::unique_ptr<AppMsgCellHandler> successor = nullptr);
    virtual ~AppMsgCellHandler();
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

protected:
    // Pushes the screen, animated, from the message screen; deletes it when that screen has gone.
    void pushFromController(UIViewController* screen);

private:
    std::unique_ptr<AppMsgCellHandler> m_successor; // owned
    AppMsgScreen* m_controller = nullptr;           // not owned; valid while m_controllerLife lives
    QPointer<UIViewController> m_controllerLife;
};

#include "app_center/msgcell/AppMsgCellHandler.h"

#include "app_center/msgcell/AppMsgScreen.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UIViewController.h"

AppMsgCellHandler::AppMsgCellHandler(std::unique_ptr<AppMsgCellHandler> successor) : m_successor(std::move(successor)) {}

AppMsgCellHandler::~AppMsgCellHandler() = default;

AppMsgScreen* AppMsgCellHandler::controller() const
{
    return m_controllerLife ? m_controller : nullptr;
}

void AppMsgCellHandler::setController(AppMsgScreen* controller)
{
    m_controller = controller;
    m_controllerLife = controller ? controller->viewController() : nullptr;
}

void AppMsgCellHandler::setControllerForChain(AppMsgScreen* controller)
{
    for (AppMsgCellHandler* link = this; link; link = link->successor())
        link->setController(controller);
}

double AppMsgCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    return m_successor ? m_successor->cellHeightForMessage(message) : 0;
}

UITableViewCell* AppMsgCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    return m_successor ? m_successor->cellRowForMessage(message, tableView) : nullptr;
}

void AppMsgCellHandler::didSelectRow(const MsgBasePtr& message)
{
    if (m_successor)
        m_successor->didSelectRow(message);
}

void AppMsgCellHandler::pushFromController(UIViewController* screen)
{
    if (!screen)
        return;
    AppMsgScreen* from = controller();
    if (!from || !from->viewController()) {
        delete screen; // the message screen has gone: nothing to show it from
        return;
    }
    zq_pushViewController(from->viewController(), screen, true);
}

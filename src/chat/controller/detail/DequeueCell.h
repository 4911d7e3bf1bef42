#pragma once

#include "chat/controller/CellHandler.h"
#include "chat/controller/MessageViewController.h"

#include "uikit/UITableView.h"

#include <QString>

namespace chat_detail {

// Dequeues a handler's cell of class `Cell` or makes one with `identifier` as reuse identifier.
template<typename Cell>
Cell* dequeueCell(UITableView* tableView, const QString& identifier)
{
    if (auto* cell = dynamic_cast<Cell*>(tableView->dequeueReusableCellWithIdentifier(identifier)))
        return cell;
    return new Cell(UITableViewCellStyle::Subtitle, identifier);
}

// The row of a handler's own cell class for the message: dequeued or made, with the handler as
// its delegate and the screen's content type, showing the message.
template<typename Cell>
Cell* handlerRow(CellHandler* handler, UITableView* tableView, const QString& identifier, const MsgBasePtr& message)
{
    auto* cell = dequeueCell<Cell>(tableView, identifier);
    cell->setDelegate(handler);
    if (MessageViewController* screen = handler->controller())
        cell->setContentType(screen->contentType());
    cell->showMessage(message);
    return cell;
}

} // namespace chat_detail

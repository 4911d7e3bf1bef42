#pragma once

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

} // namespace chat_detail

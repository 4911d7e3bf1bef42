#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "uikit/UITableView.h"

// A news row's cell: one of the table's pool under `identifier`, else a new one; `made` (when
// given) says which, so a handler sets a new cell's blocks once.
template<typename Cell>
Cell* newsReusedCell(UITableView* tableView, const QString& identifier, bool* made = nullptr)
{
    auto* cell = dynamic_cast<Cell*>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (made)
        *made = cell == nullptr;
    return cell ? cell : ZqBaseTableViewCell::create<Cell>(UITableViewCellStyle::Default, identifier);
}

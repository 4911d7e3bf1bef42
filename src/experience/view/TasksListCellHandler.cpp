#include "experience/view/TasksListCellHandler.h"

#include "experience/view/TasksListCell.h"

#include "uikit/UITableView.h"

TasksListCellHandler::TasksListCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : ZqBaseCellHandler(controller, std::move(nextHandler))
{
}

double TasksListCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                     const QVariant& data)
{
    if (indexPath.row() != 0)
        return TasksListCell::kHeight;
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

UITableViewCell* TasksListCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                             const QVariant& data)
{
    if (indexPath.row() == 0)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data) : nullptr;
    auto* cell = dynamic_cast<TasksListCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell)
        cell = TasksListCell::create<TasksListCell>(UITableViewCellStyle::Default, kReuseIdentifier);
    const auto list = data.value<std::shared_ptr<TasksListInfo>>();
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (list && row < list->tasks.size() && list->tasks.at(row))
        cell->setCellInfo(*list->tasks.at(row));
    else
        cell->clearSubViewsContents();
    return cell;
}

void TasksListCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                   const QVariant& data)
{
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

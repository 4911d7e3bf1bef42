#include "experience/view/TaskEmptyCellHandler.h"

#include "experience/view/TaskCellHandler.h"
#include "experience/view/TaskEmptyCell.h"

#include "uikit/UITableView.h"

namespace {

bool isEmptyList(const QVariant& data)
{
    return data.value<TaskInfoList>().isEmpty();
}

} // namespace

TaskEmptyCellHandler::TaskEmptyCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : ZqBaseCellHandler(controller, std::move(nextHandler))
{
}

double TaskEmptyCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                     const QVariant& data)
{
    if (isEmptyList(data))
        return kHeight;
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

UITableViewCell* TaskEmptyCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                             const QVariant& data)
{
    if (!isEmptyList(data))
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data) : nullptr;
    auto* cell = dynamic_cast<TaskEmptyCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) {
        cell = TaskEmptyCell::create<TaskEmptyCell>(UITableViewCellStyle::Default, kReuseIdentifier);
        cell->setDelegate(controller());
    }
    return cell;
}

void TaskEmptyCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                   const QVariant& data)
{
    if (!isEmptyList(data) && nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

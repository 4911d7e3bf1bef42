#include "experience/view/MyTaskCellHandler.h"

#include "experience/controller/TaskHomeScreen.h"
#include "experience/view/MyTaskCell.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UITableView.h"

MyTaskCellHandler::MyTaskCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : ZqBaseCellHandler(controller, std::move(nextHandler))
{
}

double MyTaskCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (indexPath.row() == 0)
        return MyTaskCell::kHeight;
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

UITableViewCell* MyTaskCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                          const QVariant& data)
{
    if (indexPath.row() != 0)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data) : nullptr;
    auto* cell = dynamic_cast<MyTaskCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell)
        cell = MyTaskCell::create<MyTaskCell>(UITableViewCellStyle::Default, kReuseIdentifier);
    const auto record = data.value<std::shared_ptr<MyTaskInfo>>();
    const quint64 process = record ? record->process : 0;
    double shown = m_currenProgressDic.value(kProcessKey, 0).toDouble();
    if (shown > double(process))
        shown = 0;
    cell->setCellInfo(record.get(), shown);
    m_currenProgressDic.insert(kProcessKey, QVariant::fromValue<quint64>(process));
    return cell;
}

void MyTaskCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (indexPath.row() != 0) {
        if (nextHandler())
            nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    UIViewController* home = TaskHomeScreen::current()->createTaskViewController();
    if (home && controller())
        zq_pushViewController(controller(), home, true);
    else
        delete home;
}

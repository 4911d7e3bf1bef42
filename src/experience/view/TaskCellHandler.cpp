#include "experience/view/TaskCellHandler.h"

#include "experience/service/TaskSystemService.h"
#include "experience/view/TaskCell.h"

#include "experience/core/ExperienceInterfaceInstance.h"

#include "backpack/core/BackPackInterface.h"
#include "photowall/controller/YbQXVwCtrlPeopleAlbum.h"
#include "secondary/core/BirthdayWishesInterface.h"
#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/ZqWebViewControllerFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "uikit/UIImageView.h"
#include "uikit/UITableView.h"
#include "user/core/UserInterface.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <QPointer>

namespace {

TaskInfoList tasksOf(const QVariant& data)
{
    return data.value<TaskInfoList>();
}

UIViewController* webPageFor(const TaskInfo& task)
{
    ZqWebViewController* page = ZqWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL(
        QUrl(task.url), TaskCellHandler::kWebPageClass);
    if (page)
        page->setTitle(task.itemName);
    return page;
}

} // namespace

TaskCellHandler::TaskCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : ZqBaseCellHandler(controller, std::move(nextHandler))
{
}

double TaskCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (tasksOf(data).isEmpty())
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    return TaskCell::kHeight;
}

qint64 TaskCellHandler::startValueFor(const TaskInfo& task) const
{
    const qint64 kept = m_currenProgressDic.value(task.itemCode, 0);
    return kept > task.condition_n ? 0 : kept;
}

UITableViewCell* TaskCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                        const QVariant& data)
{
    const TaskInfoList tasks = tasksOf(data);
    if (tasks.isEmpty() || indexPath.row() >= tasks.size())
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data) : nullptr;
    auto* cell = dynamic_cast<TaskCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell)
        cell = TaskCell::create<TaskCell>(UITableViewCellStyle::Default, kReuseIdentifier);
    const std::shared_ptr<TaskInfo>& task = tasks.at(indexPath.row());
    cell->drawTaskCellWithTaskInfo(task, startValueFor(*task));
    m_currenProgressDic.insert(task->itemCode, task->condition_n);
    return cell;
}

void TaskCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    const TaskInfoList tasks = tasksOf(data);
    if (!tasks.isEmpty() && indexPath.row() < tasks.size()) {
        const std::shared_ptr<TaskInfo>& task = tasks.at(indexPath.row());
        if (task->itemNewOrNot == 1)
            markSeen(tableView, indexPath, task);
        if (UIViewController* screen = screenForTask(*task); screen && controller())
            zq_pushViewController(controller(), screen, true);
    }
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

void TaskCellHandler::markSeen(UITableView* tableView, const NSIndexPath& indexPath, const std::shared_ptr<TaskInfo>& task)
{
    if (auto* cell = dynamic_cast<TaskCell*>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->taskTagImageView()->setHidden(true);
    const auto service = ZqBaseService::create<TaskSystemService>();
    const QVariantMap body{{QStringLiteral("itemid"), QVariant::fromValue<quint64>(task->itemId)},
                           {QStringLiteral("isnew"), 0}};
    QPointer<UITableView> table(tableView);
    const qint64 shown = m_currenProgressDic.value(task->itemCode, 0);
    // A failed mark changes nothing: the tag comes back with the next list from the server.
    service->changeTaskNewOrNotStatuWithDictionary(
        body,
        [table, indexPath, task, shown](const std::shared_ptr<MyRewardInfo>&) {
            task->itemNewOrNot = 0;
            if (!table)
                return;
            if (auto* cell = dynamic_cast<TaskCell*>(table->cellForRowAtIndexPath(indexPath)); cell && cell->info() == task)
                cell->drawTaskCellWithTaskInfo(task, shown);
        },
        nullptr);
}

UIViewController* TaskCellHandler::screenForTask(const TaskInfo& task) const
{
    const QString& code = task.itemCode;
    if (code == u"FLOWER") {
        const auto backpack = BackPackInterface::backPackInterface();
        return backpack ? backpack->createSendFlowerTaskViewController() : nullptr;
    }
    if (code == u"BIRTHBLESS") {
        const auto birthdays = BirthdayWishesInterface::birthdayWishesInterface();
        return birthdays ? birthdays->createBirthdayWishesViewController() : nullptr;
    }
    if (code == u"SIGNIN" || code == u"SCORE") {
        const auto points = ExperienceInterfaceInstance::experienceInterface();
        if (!points)
            return nullptr;
        return code == u"SIGNIN" ? points->singnInViewController() : points->getScoreViewController();
    }
    if (code == u"PHOTO") {
        const auto user = UserInterface::singleton();
        return user ? new YbQXVwCtrlPeopleAlbum(user->wem_uid(), user->userName()) : nullptr;
    }
    if (code == u"VOTE" && task.taskStatus == 1) {
        NotifyHUD::presentHintNotify(platform::format(
            platform::localizedString(QStringLiteral("HqMoreScoreViewController_hub_msg_x_done")), task.itemName));
        return nullptr;
    }
    // A task without an address (a vote one too) has no page to open.
    return task.url.isEmpty() ? nullptr : webPageFor(task);
}

#include "find_friend/junior_and_senior/view/MyJuniorCellHandler.h"

#include "find_friend/junior_and_senior/controller/MyJuniorApplyListViewController.h"
#include "find_friend/junior_and_senior/db/JuniorInfo.h"
#include "find_friend/junior_and_senior/service/WelcomeNewCategoryService.h"
#include "find_friend/junior_and_senior/view/MyJuniorCell.h"
#include "find_friend/junior_and_senior/view/NewStudentApplyCell.h"
#include "find_friend/junior_and_senior/view/detail/WelcomeChat.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UITableView.h"

namespace {

bool isRequestsEntry(const NSIndexPath& indexPath)
{
    return indexPath.row() == 0;
}

} // namespace

double MyJuniorCellHandler::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath, const QVariant&)
{
    return isRequestsEntry(indexPath) ? NewStudentApplyCell::defaultCellHeight() : MyJuniorCell::defaultCellHeight();
}

UITableViewCell* MyJuniorCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                            const QVariant& data)
{
    if (isRequestsEntry(indexPath)) {
        auto* entry = dynamic_cast<NewStudentApplyCell*>(
            tableView->dequeueReusableCellWithIdentifier(NewStudentApplyCell::kReuseIdentifier));
        if (!entry)
            entry = ZqBaseTableViewCell::create<NewStudentApplyCell>(UITableViewCellStyle::Default,
                                                                     NewStudentApplyCell::kReuseIdentifier);
        m_juniorApplyCount = data.toLongLong();
        entry->setApplyRequestCount(m_juniorApplyCount);
        return entry;
    }
    auto* cell = dynamic_cast<MyJuniorCell*>(tableView->dequeueReusableCellWithIdentifier(MyJuniorCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<MyJuniorCell>(UITableViewCellStyle::Default, MyJuniorCell::kReuseIdentifier);
    if (const JuniorInfoPtr junior = data.value<JuniorInfoPtr>()) {
        cell->setUid(junior->uid);
        cell->setUserName(junior->name);
        cell->setSexType(junior->sex);
    }
    return cell;
}

void MyJuniorCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (!controller())
        return;
    if (isRequestsEntry(indexPath)) {
        zq_pushViewController(controller(), ZqBaseViewController::create<MyJuniorApplyListViewController>(), true);
        WelcomeNewCategoryService::resetJuniorApplyInfo();
        tableView->reloadRowsAtIndexPaths({indexPath}, UITableViewRowAnimation::None);
        return;
    }
    const JuniorInfoPtr junior = data.value<JuniorInfoPtr>();
    if (UIViewController* chat = junior ? welcome_chat::chatWith(junior->uid) : nullptr)
        zq_pushViewController(controller(), chat, true);
}

#include "find_friend/junior_and_senior/view/MySeniorCellHandler.h"

#include "find_friend/junior_and_senior/controller/FindMySeniorViewController.h"
#include "find_friend/junior_and_senior/db/SeniorInfo.h"
#include "find_friend/junior_and_senior/view/MySeniorCell.h"

#include "find_friend/junior_and_senior/view/detail/WelcomeChat.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UITableView.h"

namespace {

bool isEntryRow(const NSIndexPath& indexPath)
{
    return indexPath.row() == 0;
}

} // namespace

double MySeniorCellHandler::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath, const QVariant&)
{
    return isEntryRow(indexPath) ? MySeniorDefaultTitleCell::defaultCellHeight() : MySeniorCell::defaultCellHeight();
}

UITableViewCell* MySeniorCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                            const QVariant& data)
{
    if (isEntryRow(indexPath)) {
        UITableViewCell* entry = tableView->dequeueReusableCellWithIdentifier(MySeniorDefaultTitleCell::kReuseIdentifier);
        return entry ? entry
                     : ZqBaseTableViewCell::create<MySeniorDefaultTitleCell>(UITableViewCellStyle::Default,
                                                                             MySeniorDefaultTitleCell::kReuseIdentifier);
    }
    auto* cell = dynamic_cast<MySeniorCell*>(tableView->dequeueReusableCellWithIdentifier(MySeniorCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<MySeniorCell>(UITableViewCellStyle::Default, MySeniorCell::kReuseIdentifier);
    if (const SeniorInfoPtr senior = data.value<SeniorInfoPtr>()) {
        cell->setUid(senior->uid);
        cell->setUserName(senior->name);
        cell->setSexType(senior->sex);
    }
    return cell;
}

void MySeniorCellHandler::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath, const QVariant& data)
{
    if (!controller())
        return;
    if (isEntryRow(indexPath)) {
        zq_pushViewController(controller(), ZqBaseViewController::create<FindMySeniorViewController>(), true);
        return;
    }
    const SeniorInfoPtr senior = data.value<SeniorInfoPtr>();
    if (UIViewController* chat = senior ? welcome_chat::chatWith(senior->uid) : nullptr)
        zq_pushViewController(controller(), chat, true);
}

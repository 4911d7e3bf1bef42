#include "find_friend/view/SearchFriendBaseCellHandler.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UITableView.h"

qint64 SearchFriendBaseCellHandler::numberOfRowsInSection(UITableView*, qint64, const QVariant& data)
{
    return data.toList().size();
}

double SearchFriendBaseCellHandler::heightForRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant&)
{
    return FindResultTableViewCell::kRowHeight;
}

UITableViewCell* SearchFriendBaseCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                    const QVariant& data)
{
    auto* cell = dynamic_cast<FindResultTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<FindResultTableViewCell>(UITableViewCellStyle::Default, kReuseIdentifier);
        cell->setDelegate(this);
        cell->setBackgroundColor(Qt::transparent);
    }
    const QVariantList records = data.toList();
    if (indexPath.row() >= 0 && indexPath.row() < records.size())
        configureCell(*cell, records.at(indexPath.row()));
    return cell;
}

void SearchFriendBaseCellHandler::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath, const QVariant& data)
{
    const QVariantList records = data.toList();
    if (indexPath.row() >= 0 && indexPath.row() < records.size())
        pushHomePage(uidOf(records.at(indexPath.row())));
}

void SearchFriendBaseCellHandler::findResultCellDidFollowWithUid(std::uint64_t uid)
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns || !controller())
        return;
    if (UIViewController* chooser = sns->createSelectSubGroupViewControllerWithUid(uid, {}))
        zq_pushViewController(controller(), chooser, true);
}

void SearchFriendBaseCellHandler::findResultCellDidClickAvatarWithUid(std::uint64_t uid)
{
    pushHomePage(uid);
}

int SearchFriendBaseCellHandler::markFollowed(QVariantList& records, std::uint64_t uid, bool followed)
{
    for (int row = 0; row < records.size(); ++row) {
        if (uidOf(records.at(row)) == uid) {
            records[row] = withFollowed(records.at(row), followed);
            return row;
        }
    }
    return -1;
}

void SearchFriendBaseCellHandler::pushHomePage(std::uint64_t uid)
{
    const auto home =
        std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
    if (!home || !controller())
        return;
    if (UIViewController* page = home->createYbQXVwCtrlPeopleHome(uid, QString()))
        zq_pushViewController(controller(), page, true);
}

#include "find_friend/junior_and_senior/view/MyJuniorApplyCellHandler.h"

#include "find_friend/junior_and_senior/controller/MyJuniorApplyListViewController.h"
#include "find_friend/junior_and_senior/db/JuniorInfo.h"

#include "uikit/UITableView.h"

double MyJuniorApplyCellHandler::heightForRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant&)
{
    return MyJuniorApplyCell::defaultHeight();
}

UITableViewCell* MyJuniorApplyCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath&,
                                                                 const QVariant& data)
{
    auto* cell = dynamic_cast<MyJuniorApplyCell*>(
        tableView->dequeueReusableCellWithIdentifier(MyJuniorApplyCell::kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<MyJuniorApplyCell>(UITableViewCellStyle::Default,
                                                              MyJuniorApplyCell::kReuseIdentifier);
        cell->setDelegate(this);
    }
    if (const JuniorInfoPtr junior = data.value<JuniorInfoPtr>()) {
        cell->setUid(junior->uid);
        cell->setSexType(junior->sex);
        cell->setAgreeStatus(junior->isAgree);
        cell->setUserName(junior->name);
    }
    return cell;
}

void MyJuniorApplyCellHandler::clickAgreeApplyBtn(std::uint64_t juniorUid)
{
    if (auto* screen = dynamic_cast<MyJuniorApplyListViewController*>(controller()))
        screen->clickAgreeApplyBtn(juniorUid);
}

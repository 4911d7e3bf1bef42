#include "find_friend/junior_and_senior/view/FindMySeniorsCellHandler.h"

#include "find_friend/junior_and_senior/controller/SeniorTutorDetailInfoViewController.h"
#include "find_friend/junior_and_senior/db/SeniorInfo.h"
#include "find_friend/junior_and_senior/view/FindMySeniorsCell.h"
#include "find_friend/junior_and_senior/view/detail/WelcomeGuideNames.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UITableView.h"

double FindMySeniorsCellHandler::heightForRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant&)
{
    return FindMySeniorsCell::defaultCellHeight();
}

UITableViewCell* FindMySeniorsCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath&,
                                                                 const QVariant& data)
{
    auto* cell = dynamic_cast<FindMySeniorsCell*>(
        tableView->dequeueReusableCellWithIdentifier(FindMySeniorsCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<FindMySeniorsCell>(UITableViewCellStyle::Default,
                                                              FindMySeniorsCell::kReuseIdentifier);
    const SeniorInfoPtr senior = data.value<SeniorInfoPtr>();
    if (!senior)
        return cell;
    cell->setUid(senior->uid);
    cell->setUserName(senior->name);
    cell->setProfessionName(welcome_guide::className(senior->joinDate, senior->professionalName));
    cell->setHometownName(welcome_guide::fullSectionName(senior->hometownCode));
    cell->setHighSchoolName(welcome_guide::highSchoolName(senior->highSchoolCode));
    return cell;
}

void FindMySeniorsCellHandler::didSelectRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant& data)
{
    const SeniorInfoPtr senior = data.value<SeniorInfoPtr>();
    if (!senior || !controller())
        return;
    zq_pushViewController(controller(), ZqBaseViewController::create<SeniorTutorDetailInfoViewController>(*senior), true);
}

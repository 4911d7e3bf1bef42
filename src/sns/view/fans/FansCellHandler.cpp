#include "sns/view/fans/FansCellHandler.h"

#include "sns/core/SNSInterfaceInstance.h"
#include "sns/model/SNSPeople.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "shell/core/InterfaceFactory.h"

#include "uikit/UITableView.h"

double FansCellHandler::heightForRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant&)
{
    return MyFansCell::defaultHeight();
}

UITableViewCell* FansCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath&, const QVariant& data)
{
    auto* cell = dynamic_cast<MyFansCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<MyFansCell>(UITableViewCellStyle::Default, kReuseIdentifier);
        cell->setDelegate(this);
    }
    if (const auto fan = data.value<YbQXPeopleFansPtr>()) {
        cell->setUid(fan->_id);
        cell->setSexType(fan->sex);
        cell->setAttentionStatus(fan->followIt);
        cell->setUserName(fan->name);
    }
    return cell;
}

void FansCellHandler::didSelectRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant& data)
{
    const auto fan = data.value<YbQXPeopleFansPtr>();
    const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
    if (!fan || !home)
        return;
    if (UIViewController* page = home->createYbQXVwCtrlPeopleHome(fan->_id, QString()))
        zq_pushViewController(controller(), page, true);
}

void FansCellHandler::clickAttentionBtn(std::uint64_t uid)
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return;
    if (UIViewController* chooser = sns->createSelectSubGroupViewControllerWithUid(uid, {}))
        zq_pushViewController(controller(), chooser, true);
}

#include "org/address_book/model/AddrBookCategoryConfig.h"

#include "org/address_book/view/AddrBookCategoryCellHandlers.h"

#include "org/controller/OrgListCompleteViewController.h"
#include "org/controller/OrgListViewController.h"

#include "group/core/GroupInterface.h"
#include "public_service/view/PublicSrvListViewController.h"
#include "sns/controller/MyFansCompleteViewController.h"
#include "sns/service/FansCategoryService.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

namespace {

template<typename Info>
std::shared_ptr<Info> categoryInfo(const QString& titleKey, const QString& iconName, ViewControllerClass screenClass)
{
    auto info = std::make_shared<Info>();
    info->categoryName = platform::localizedString(titleKey);
    info->iconName = iconName;
    info->viewControllerClass = std::move(screenClass);
    return info;
}

} // namespace

std::unique_ptr<ZqBaseCellHandler> AddrBookCategoryConfig::getCategoryCellHandlerListWithViewController(UIViewController* controller)
{
    auto base = AddrBookBaseCellHandler::initWithController(controller, nullptr);
    auto seniors = AddrBookJuniorAndSeniorCellHandler::initWithController(controller, std::move(base));
    return AddrBookMyFansCellHandler::initWithController(controller, std::move(seniors));
}

QList<AddrBookCategoryInfoPtr> AddrBookCategoryConfig::categoryInfos()
{
    auto fans = categoryInfo<AddrBookFansCategoryInfo>(QStringLiteral("AddrBookView_header_lb_Title_MyFans"),
                                                       QStringLiteral("myFans.png"),
                                                       [] { return ZqBaseViewController::create<MyFansCompleteViewController>(); });
    fans->fansInfo = FansCategoryService::getLastFans();
    return {
        categoryInfo<AddrBookBaseCategoryInfo>(QStringLiteral("AddrBookView_header_lb_Title_Group"),
                                               QStringLiteral("myGroup.png"),
                                               []() -> UIViewController* {
                                                   const auto groups = GroupInterface::singleton();
                                                   return groups ? groups->createGroupListCompleteViewController() : nullptr;
                                               }),
        categoryInfo<AddrBookBaseCategoryInfo>(QStringLiteral("AddrBookView_header_lb_Title_PublicSrv"),
                                               QStringLiteral("myPublic.png"),
                                               [] { return ZqBaseViewController::create<PublicSrvListViewController>(); }),
        fans,
        categoryInfo<AddrBookBaseCategoryInfo>(QStringLiteral("AddrBookView_header_lb_Title_Organizer_School"),
                                               QStringLiteral("mySchool.png"),
                                               [] { return ZqBaseViewController::create<OrgListCompleteViewController>(); }),
    };
}

void AddrBookCategoryConfig::getCategoryInfosWithCompleteBlock(CompleteBlock completeBlock)
{
    platform::DispatchQueue::global(platform::QueuePriority::Default)->async([completeBlock = std::move(completeBlock)] {
        const QList<AddrBookCategoryInfoPtr> infos = categoryInfos();
        if (!completeBlock)
            return;
        platform::DispatchQueue::main()->async([completeBlock, infos] { completeBlock(infos); });
    });
}

void AddrBookCategoryConfig::getStudentCategoryInfosWithCompleteBlock(CompleteBlock)
{
}

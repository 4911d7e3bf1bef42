#include "square/controller/handler/LifeSquareBannerCellHandler.h"

#include "square/controller/handler/LifeSquareHomeData.h"
#include "square/core/LifeSquareContract.h"
#include "square/service/LifeSquareCommonAction.h"

#include "find_friend/WelcomeNewStudentInterface.h"
#include "secondary/GetUnicomFlowBagViewController.h"
#include "shell/core/InterfaceFactory.h"

#include <QPointer>

using namespace life_square_home;

UITableViewCell* LifeSquareBannerCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                   const QVariant& data)
{
    const auto info = squareInfoOf(data);
    m_bannersArray = info ? info->banners : QList<std::shared_ptr<BannerInfo>>();
    if (!m_bannersArray.isEmpty() && indexPath.section() == 0) {
        auto* cell = dynamic_cast<LifeSquareBannerCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier));
        if (!cell) {
            cell = ZqBaseTableViewCell::create<LifeSquareBannerCell>(UITableViewCellStyle::Default, kReuseIdentifier,
                                                                     qint64(m_bannersArray.size()));
            cell->setBannerDelegate(this);
        }
        cell->setLifeSquareBannerInfo(m_bannersArray);
        return cell;
    }
    if (nextHandler())
        return nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data);
    return ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
}

void LifeSquareBannerCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                          const QVariant& data)
{
    // The strip answers its own taps.
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

void LifeSquareBannerCellHandler::onLifeSquareBannerClick(qint64 index)
{
    if (index < 0 || index >= m_bannersArray.size() || !m_bannersArray.at(index))
        return;
    const BannerInfo& banner = *m_bannersArray.at(index);
    UIViewController* from = controller();
    switch (banner.scopeType) {
    case BannerInfo::ScopeTypeTeam:
        LifeSquareCommonAction::JumpToTeamHomeWithTeamId(banner.scopeId, banner.name, from);
        break;
    case BannerInfo::ScopeTypeCommunity:
        if (const auto square = LifeSquareContract::lifeSquareInterface())
            pushScreen(from, square->CreateJumpToCommunityHomeViewControllerWithCommunityID(banner.scopeId, banner.name));
        break;
    case BannerInfo::ScopeTypeWelcome:
        if (const auto welcome = InterfaceFactory::factory().interfaceFor<WelcomeNewStudentInterface>(
                InterfaceFactory::kWelcomeNewStudentInterface)) {
            const QPointer<UIViewController> guard(from);
            welcome->createWelcomeNewJumpViewControllerWithCompleteBlock([guard](UIViewController* screen) {
                if (guard)
                    pushScreen(guard, screen);
                else
                    delete screen;
            });
        }
        break;
    case BannerInfo::ScopeTypeDataBundle:
        pushScreen(from, ZqBaseViewController::create<GetUnicomFlowBagViewController>());
        break;
    default:
        break;
    }
}

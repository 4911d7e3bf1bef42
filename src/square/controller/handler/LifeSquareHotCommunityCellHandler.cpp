#include "square/controller/handler/LifeSquareHotCommunityCellHandler.h"

#include "square/core/LifeSquareContract.h"
#include "square/service/LifeSquareCommonAction.h"
#include "square/view/LifeSquareHotScopeCell.h"

using namespace life_square_home;

UITableViewCell* LifeSquareHotCommunityCellHandler::titleCell(UITableView* tableView)
{
    auto* cell = reusedOrNew<LifeSquareHotCommTitlebarCell>(tableView, LifeSquareHotCommTitlebarCell::kReuseIdentifier);
    cell->setDelegate(this);
    return cell;
}

UITableViewCell* LifeSquareHotCommunityCellHandler::itemCell(UITableView* tableView, const SquareInfo& info,
                                                             qsizetype index)
{
    auto* cell = reusedOrNew<LifeSquareHotCommunityCell>(tableView, LifeSquareHotCommunityCell::kReuseIdentifier);
    cell->setLifeSquareInfo(QVariant::fromValue(info.communities.at(index)));
    return cell;
}

void LifeSquareHotCommunityCellHandler::openItem(const SquareInfo& info, qsizetype index)
{
    if (const auto& community = info.communities.at(index))
        LifeSquareCommonAction::JumpToCommunityHomeWithCommunityId(community->communityId, community->name,
                                                                   community->role, controller());
}

void LifeSquareHotCommunityCellHandler::HotCommunityMoreButtonClick()
{
    if (const auto square = LifeSquareContract::lifeSquareInterface())
        pushScreen(controller(), square->createHotCommunityViewController());
}

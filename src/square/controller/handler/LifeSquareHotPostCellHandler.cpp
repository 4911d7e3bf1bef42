#include "square/controller/handler/LifeSquareHotPostCellHandler.h"

#include "square/core/LifeSquareContract.h"
#include "square/service/LifeSquareCommonAction.h"

using namespace life_square_home;

UITableViewCell* LifeSquareHotPostCellHandler::titleCell(UITableView* tableView)
{
    auto* cell = reusedOrNew<LifeSquareHotPostTitlebarCell>(tableView, LifeSquareHotPostTitlebarCell::kReuseIdentifier);
    cell->setDelegate(this);
    return cell;
}

UITableViewCell* LifeSquareHotPostCellHandler::itemCell(UITableView* tableView, const SquareInfo& info, qsizetype index)
{
    auto* cell = dynamic_cast<LifeSquareHotPostCell*>(
        tableView->dequeueReusableCellWithIdentifier(LifeSquareHotPostCell::kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<LifeSquareHotPostCell>(UITableViewCellStyle::Default,
                                                                  LifeSquareHotPostCell::kReuseIdentifier);
        cell->setPostDelegate(this);
    }
    cell->setLifeSquareInfo(QVariant::fromValue(info.posts.at(index)));
    return cell;
}

void LifeSquareHotPostCellHandler::openItem(const SquareInfo& info, qsizetype index)
{
    if (const auto& hotPost = info.posts.at(index))
        LifeSquareCommonAction::JumpToPostDetailWithPostInfo(hotPost->post, {}, controller());
}

void LifeSquareHotPostCellHandler::HotPostMoreButtonClick()
{
    if (const auto square = LifeSquareContract::lifeSquareInterface())
        pushScreen(controller(), square->createHotPostViewController());
}

void LifeSquareHotPostCellHandler::onPosterNameClick(quint64 uid)
{
    LifeSquareCommonAction::JumpToUserHome(uid, controller());
}

void LifeSquareHotPostCellHandler::onPostSourceClick(const std::shared_ptr<ScopeInfo>& scope)
{
    if (!scope)
        return;
    // Only type 2 is a community; a post of any other scope came from a team.
    if (scope->type == ScopeInfo::TypeCommunity)
        LifeSquareCommonAction::JumpToCommunityHomeWithCommunityId(scope->scopeId, scope->name, qint64(scope->role),
                                                                   controller());
    else
        LifeSquareCommonAction::JumpToTeamHomeWithTeamId(scope->scopeId, scope->name, controller());
}

#include "square/controller/handler/LifeSquareHotTeamCellHandler.h"

#include "square/core/LifeSquareContract.h"
#include "square/service/LifeSquareCommonAction.h"
#include "square/view/LifeSquareHotScopeCell.h"

using namespace life_square_home;

UITableViewCell* LifeSquareHotTeamCellHandler::titleCell(UITableView* tableView)
{
    auto* cell = reusedOrNew<LifeSquareHotTeamTitlebarCell>(tableView, LifeSquareHotTeamTitlebarCell::kReuseIdentifier);
    cell->setDelegate(this);
    return cell;
}

UITableViewCell* LifeSquareHotTeamCellHandler::itemCell(UITableView* tableView, const SquareInfo& info, qsizetype index)
{
    auto* cell = reusedOrNew<LifeSquareHotTeamCell>(tableView, LifeSquareHotTeamCell::kReuseIdentifier);
    cell->setLifeSquareInfo(QVariant::fromValue(info.teams.at(index)));
    return cell;
}

void LifeSquareHotTeamCellHandler::openItem(const SquareInfo& info, qsizetype index)
{
    if (const auto& team = info.teams.at(index))
        LifeSquareCommonAction::JumpToTeamHomeWithTeamId(team->teamId, team->name, controller());
}

void LifeSquareHotTeamCellHandler::onHotTeamMoreButtonClick()
{
    if (const auto square = LifeSquareContract::lifeSquareInterface())
        pushScreen(controller(), square->createHotTeamViewController());
}

#pragma once

#include "square/controller/handler/LifeSquareHotSectionCellHandler.h"
#include "square/view/LifeSquareTitlebarCell.h"

// The hot teams of the square home, the last link of its chain: a tap opens the team's home; the
// more button the team side of the hot-post and team browse screen. Main thread.
class LifeSquareHotTeamCellHandler : public LifeSquareHotSectionCellHandler, public HotTeamMoreButtonClickDelegate {
public:
    using LifeSquareHotSectionCellHandler::LifeSquareHotSectionCellHandler;

    void onHotTeamMoreButtonClick() override;

protected:
    life_square_home::HomeList homeList() const override { return life_square_home::HomeList::Teams; }
    qsizetype itemCount(const SquareInfo& info) const override { return info.teams.size(); }
    UITableViewCell* titleCell(UITableView* tableView) override;
    UITableViewCell* itemCell(UITableView* tableView, const SquareInfo& info, qsizetype index) override;
    void openItem(const SquareInfo& info, qsizetype index) override;
};

#pragma once

#include "square/controller/handler/LifeSquareHotSectionCellHandler.h"
#include "square/view/LifeSquareTitlebarCell.h"

// The hot communities of the square home: a tap opens the joined-community screen for a member,
// the plain community home for anyone else; the more button the community browse screen.
// Main thread.
class LifeSquareHotCommunityCellHandler : public LifeSquareHotSectionCellHandler, public HotCommunityMoreButtonDelegate {
public:
    using LifeSquareHotSectionCellHandler::LifeSquareHotSectionCellHandler;

    void HotCommunityMoreButtonClick() override;

protected:
    life_square_home::HomeList homeList() const override { return life_square_home::HomeList::Communities; }
    qsizetype itemCount(const SquareInfo& info) const override { return info.communities.size(); }
    UITableViewCell* titleCell(UITableView* tableView) override;
    UITableViewCell* itemCell(UITableView* tableView, const SquareInfo& info, qsizetype index) override;
    void openItem(const SquareInfo& info, qsizetype index) override;
};

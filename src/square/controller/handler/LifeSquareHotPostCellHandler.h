#pragma once

#include "square/controller/handler/LifeSquareHotSectionCellHandler.h"
#include "square/view/LifeSquareHotPostCell.h"
#include "square/view/LifeSquareTitlebarCell.h"

// The hot posts of the square home: a tap opens the post's detail; the poster's name opens the
// poster's home, the source the community (by the user's role) or the team; the title row's
// more button the hot-post browse screen. Main thread.
class LifeSquareHotPostCellHandler : public LifeSquareHotSectionCellHandler,
                                     public HotPostInfoDelegate,
                                     public HotPostMoreButtonClickDelegate {
public:
    using LifeSquareHotSectionCellHandler::LifeSquareHotSectionCellHandler;

    void HotPostMoreButtonClick() override;
    void onPosterNameClick(quint64 uid) override;
    void onPostSourceClick(const std::shared_ptr<ScopeInfo>& scope) override;

protected:
    life_square_home::HomeList homeList() const override { return life_square_home::HomeList::Posts; }
    qsizetype itemCount(const SquareInfo& info) const override { return info.posts.size(); }
    UITableViewCell* titleCell(UITableView* tableView) override;
    UITableViewCell* itemCell(UITableView* tableView, const SquareInfo& info, qsizetype index) override;
    void openItem(const SquareInfo& info, qsizetype index) override;
};

#pragma once

#include "find_friend/junior_and_senior/view/MyJuniorApplyCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

// Every row of the juniors' requests to the tutor (a JuniorInfo each): 56 points high, a tap
// does nothing, and a row's agree button reaches the requests screen. Main thread.
class MyJuniorApplyCellHandler : public ZqBaseCellHandler, public MyJuniorApplyCellDelegate {
public:
    using ZqBaseCellHandler::ZqBaseCellHandler;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant&) override {}
    // Passes the uid on to the requests screen.
    void clickAgreeApplyBtn(std::uint64_t juniorUid) override;
};

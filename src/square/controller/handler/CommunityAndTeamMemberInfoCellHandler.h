#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

// Section 0 of the community and team side drawers: the signed-in user's card, 189 points
// high, with the role name given as data. A new card reports avatar taps to the screen when
// the screen listens for them. The screen answers the number of rows; every other question
// goes on. Main thread.
class CommunityAndTeamMemberInfoCellHandler : public ZqBaseCellHandler {
public:
    static constexpr qint64 kSection = 0;
    static constexpr double kRowHeight = 189;

    using ZqBaseCellHandler::ZqBaseCellHandler;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};

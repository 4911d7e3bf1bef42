#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

// Section 1 of the community and team information pages: the member count row (40 points,
// "成员数量" with the total given as data) under a clear 15-point band. The screen answers the
// number of rows; every other question goes on. Main thread.
class CommunityAndTeamMemberCountCellHandler : public ZqBaseCellHandler {
public:
    static constexpr qint64 kSection = 1;
    static constexpr double kRowHeight = 40;
    static constexpr double kBandHeight = 15;

    using ZqBaseCellHandler::ZqBaseCellHandler;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    double heightForHeaderInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    UIView* viewForHeaderInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
};

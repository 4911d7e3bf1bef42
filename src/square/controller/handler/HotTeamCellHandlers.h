#pragma once

#include "square/model/CommunityInfo.h"
#include "square/model/CommunityRecords.h"
#include "square/view/HotGroupCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QList>
#include <QMetaType>

#include <algorithm>
#include <memory>

class HotGroupCategoryCell;

// What the hot-team page shows: section 0 the hot teams (at most three of them), section 1 the
// grid of all categories.
struct HotTeamLists {
    static constexpr qsizetype kShownHotTeams = 3;

    QList<std::shared_ptr<TeamInfo>> hotTeams;
    QList<std::shared_ptr<CategoryInfo>> categories;

    qsizetype shownHotTeams() const { return std::min(hotTeams.size(), kShownHotTeams); }
};
Q_DECLARE_METATYPE(HotTeamLists)

// Section 0 without hot teams: one 240-point row with the message and the create-team button.
class HotTeamEmptyCellHandler : public ZqBaseCellHandler, public HotTeamEmptyCellDelegate {
public:
    static constexpr double kHeight = 240;
    using ZqBaseCellHandler::ZqBaseCellHandler;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    // Opens the create-team screen from the browse screen.
    void createButtonClick() override;
};

// Row 0 of a section with content: "热门小组" or "全部分类" on its band, 30 points.
class HotTeamTitleCellHandler : public ZqBaseCellHandler {
public:
    static constexpr double kHeight = 30;
    using ZqBaseCellHandler::ZqBaseCellHandler;

    // The title is the first row of the count its successors give.
    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};

// Section 0, rows 1 to three: a hot team, 80 points, its separator hidden under the last one;
// a tap opens the team's home.
class HotTeamCellHandler : public ZqBaseCellHandler {
public:
    static constexpr double kHeight = 80;
    using ZqBaseCellHandler::ZqBaseCellHandler;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};

// Section 1: the title row and the grid row while there are categories; a tap on a category
// opens its teams.
class AllTeamCategoryCellHandler : public ZqBaseCellHandler {
public:
    using ZqBaseCellHandler::ZqBaseCellHandler;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    // A tap on the cell's item i opens category i of the list the cell shows.
    void pushToCategoryTeamList(HotGroupCategoryCell* cell, const QList<std::shared_ptr<CategoryInfo>>& categories);
};

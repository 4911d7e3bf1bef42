#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <memory>

class SearchCommunityByCategoryCell;
class SearchCommunityByHotWordCell;

// The community search page's chain (its data: SearchCommunityPageData). Each link serves its
// own section and passes every other question on; each sizes its row on a measuring cell of its
// own, 320 points wide, that is never shown. Main thread.

// Section 0: the row of hot words, shown when there are any; a word opens its keyword results.
class SearchCommunityByHotWordCellHandler : public ZqBaseCellHandler {
public:
    SearchCommunityByHotWordCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> next);
    ~SearchCommunityByHotWordCellHandler() override;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    SearchCommunityByHotWordCell* heightCell() const { return m_heightCell.get(); }

private:
    std::unique_ptr<SearchCommunityByHotWordCell> m_heightCell;
};

// Section 1: the grid of categories, shown when there are any; a category opens its results.
class SearchCommunityByCategoryCellHandler : public ZqBaseCellHandler {
public:
    SearchCommunityByCategoryCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> next);
    ~SearchCommunityByCategoryCellHandler() override;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    SearchCommunityByCategoryCell* heightCell() const { return m_heightCell.get(); }

private:
    std::unique_ptr<SearchCommunityByCategoryCell> m_heightCell;
};

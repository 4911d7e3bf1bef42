#pragma once

#include "square/controller/handler/LifeSquareHomeData.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

// A hot section of the square home (posts, communities or teams): its own list of the home
// record is the section numbered by the non-empty lists before it; row 0 is the title row and
// row r the list's item r - 1. A tap on an item row opens it; every selection is deselected at
// once and passed on down the chain. Main thread.
class LifeSquareHotSectionCellHandler : public ZqBaseCellHandler {
public:
    using ZqBaseCellHandler::ZqBaseCellHandler;

    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    // The section of the list in the record last asked about.
    qint64 sectionIndex() const { return m_sectionIndex; }

protected:
    virtual life_square_home::HomeList homeList() const = 0;
    virtual qsizetype itemCount(const SquareInfo& info) const = 0;
    virtual UITableViewCell* titleCell(UITableView* tableView) = 0;
    virtual UITableViewCell* itemCell(UITableView* tableView, const SquareInfo& info, qsizetype index) = 0;
    virtual void openItem(const SquareInfo& info, qsizetype index) = 0;

private:
    // Whether the row belongs to this section of the record; recomputes the section.
    bool isOwnSection(const SquareInfo& info, const NSIndexPath& indexPath);

    qint64 m_sectionIndex = 0;
};

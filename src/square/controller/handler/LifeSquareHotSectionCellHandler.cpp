#include "square/controller/handler/LifeSquareHotSectionCellHandler.h"

using namespace life_square_home;

bool LifeSquareHotSectionCellHandler::isOwnSection(const SquareInfo& info, const NSIndexPath& indexPath)
{
    m_sectionIndex = sectionOfList(info, homeList());
    return itemCount(info) > 0 && indexPath.section() == m_sectionIndex;
}

UITableViewCell* LifeSquareHotSectionCellHandler::cellForRowAtIndexPath(UITableView* tableView,
                                                                       const NSIndexPath& indexPath, const QVariant& data)
{
    const auto info = squareInfoOf(data);
    if (info && isOwnSection(*info, indexPath)) {
        const qsizetype item = indexPath.row() - 1;
        if (indexPath.row() == 0)
            return titleCell(tableView);
        if (item < itemCount(*info))
            return itemCell(tableView, *info, item);
    }
    if (nextHandler())
        return nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data);
    return ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
}

void LifeSquareHotSectionCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                              const QVariant& data)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const auto info = squareInfoOf(data);
    if (info && isOwnSection(*info, indexPath) && indexPath.row() != 0) {
        const qsizetype item = indexPath.row() - 1;
        if (item < itemCount(*info))
            openItem(*info, item);
    }
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

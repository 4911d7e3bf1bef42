#include "news/view/NewsSectionCellHandler.h"

#include "uikit/UIViewController.h"

NewsSectionCellHandler::NewsSectionCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler,
                                               qint64 section)
    : ZqBaseCellHandler(controller, std::move(nextHandler))
    , m_section(section)
{
}

qint64 NewsSectionCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section == m_section)
        return numberOfOwnRows(tableView, data);
    return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
}

double NewsSectionCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (indexPath.section() == m_section)
        return heightForOwnRow(tableView, indexPath, data);
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

UITableViewCell* NewsSectionCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                               const QVariant& data)
{
    if (indexPath.section() == m_section)
        return cellForOwnRow(tableView, indexPath, data);
    if (nextHandler())
        return nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data);
    return ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
}

void NewsSectionCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (indexPath.section() == m_section)
        didSelectOwnRow(tableView, indexPath, data);
    else if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

void NewsSectionCellHandler::didSelectOwnRow(UITableView*, const NSIndexPath&, const QVariant&) {}

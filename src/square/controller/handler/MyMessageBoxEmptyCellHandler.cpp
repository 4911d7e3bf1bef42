#include "square/controller/handler/MyMessageBoxEmptyCellHandler.h"

#include "square/controller/handler/MyMessageBoxCellHandlers.h"
#include "square/view/MyMessageBoxEmptyCell.h"

#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

namespace {

bool isEmptyBox(const QVariant& data)
{
    return message_box_rows::countOf(data) == 0;
}

} // namespace

qint64 MyMessageBoxEmptyCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (isEmptyBox(data))
        return 1;
    return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data)
                         : ZqBaseCellHandler::numberOfRowsInSection(tableView, section, data);
}

double MyMessageBoxEmptyCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                             const QVariant& data)
{
    if (isEmptyBox(data))
        return tableView->frame().height();
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data)
                         : ZqBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
}

UITableViewCell* MyMessageBoxEmptyCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                     const QVariant& data)
{
    if (!isEmptyBox(data))
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    if (auto* cell = dynamic_cast<MyMessageBoxEmptyCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier)))
        return cell;
    auto* cell = ZqBaseTableViewCell::create<MyMessageBoxEmptyCell>(UITableViewCellStyle::Default, kReuseIdentifier);
    cell->tipLabel()->setText(m_tipString);
    return cell;
}

void MyMessageBoxEmptyCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                           const QVariant& data)
{
    if (!isEmptyBox(data) && nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

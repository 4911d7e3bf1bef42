#include "ui_framework/controller/ZqBaseCellHandler.h"

#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIViewController.h"

ZqBaseCellHandler::ZqBaseCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : m_controller(controller)
    , m_next(std::move(nextHandler))
{
}

ZqBaseCellHandler::~ZqBaseCellHandler() = default;

qint64 ZqBaseCellHandler::numberOfSectionsInTableView(UITableView*, const QVariant&) { return 1; }
qint64 ZqBaseCellHandler::numberOfRowsInSection(UITableView*, qint64, const QVariant&) { return 0; }
UIView* ZqBaseCellHandler::viewForHeaderInSection(UITableView*, qint64, const QVariant&) { return nullptr; }
double ZqBaseCellHandler::heightForHeaderInSection(UITableView*, qint64, const QVariant&) { return 0; }
UIView* ZqBaseCellHandler::viewForFooterInSection(UITableView*, qint64, const QVariant&) { return nullptr; }
double ZqBaseCellHandler::heightForFooterInSection(UITableView*, qint64, const QVariant&) { return 0; }
double ZqBaseCellHandler::heightForRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant&) { return 0; }
void ZqBaseCellHandler::didSelectRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant&) {}

UITableViewCell* ZqBaseCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath&, const QVariant&)
{
    const QString identifier = QStringLiteral("BaseCell");
    if (UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier))
        return cell;
    return new UITableViewCell(UITableViewCellStyle::Default, identifier);
}

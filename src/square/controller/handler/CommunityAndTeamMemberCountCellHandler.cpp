#include "square/controller/handler/CommunityAndTeamMemberCountCellHandler.h"

#include "square/view/CommunityContentTableViewCell.h"

#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

double CommunityAndTeamMemberCountCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                       const QVariant& data)
{
    if (indexPath.section() == kSection)
        return kRowHeight;
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
}

UITableViewCell* CommunityAndTeamMemberCountCellHandler::cellForRowAtIndexPath(UITableView* tableView,
                                                                               const NSIndexPath& indexPath,
                                                                               const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    static const QString reuseIdentifier = QStringLiteral("labelCell");
    auto* cell = dynamic_cast<CommunityContentTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(reuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<CommunityContentTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->drawContentWithName(CommunityContentTableViewCell::kMemberCountName, data.toString(), nullptr);
    return cell;
}

double CommunityAndTeamMemberCountCellHandler::heightForHeaderInSection(UITableView* tableView, qint64 section,
                                                                        const QVariant& data)
{
    if (section == kSection)
        return kBandHeight;
    return nextHandler() ? nextHandler()->heightForHeaderInSection(tableView, section, data) : 0;
}

UIView* CommunityAndTeamMemberCountCellHandler::viewForHeaderInSection(UITableView* tableView, qint64 section,
                                                                       const QVariant& data)
{
    if (section != kSection)
        return nextHandler() ? nextHandler()->viewForHeaderInSection(tableView, section, data) : nullptr;
    const qreal width = controller() ? controller()->view()->frame().width() : tableView->frame().width();
    auto* band = new UIView(QRectF(0, 0, width, kBandHeight));
    band->setBackgroundColor(Qt::transparent);
    return band;
}

#include "org/view/OrgSearchResultCellHandler.h"

#include "org/view/PersonScreens.h"

#include "ui_framework/view/CircleAvatarView.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <QPointer>

namespace {

constexpr qint64 kResultSignatureStyle = 1;

OrgSearchResultInfoPtr resultOf(const QVariant& data)
{
    return data.canConvert<OrgSearchResultInfoPtr>() ? data.value<OrgSearchResultInfoPtr>() : nullptr;
}

} // namespace

OrgSearchResultCellHandler::OrgSearchResultCellHandler(UIViewController* controller,
                                                       std::unique_ptr<ZqBaseCellHandler> nextHandler,
                                                       NodeNameLookup nodeNameLookup)
    : ZqBaseCellHandler(controller, std::move(nextHandler))
    , m_nodeNameLookup(std::move(nodeNameLookup))
{
}

double OrgSearchResultCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                           const QVariant& data)
{
    if (resultOf(data))
        return OrgSearchResultCell::defaultHeight();
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data)
                         : ZqBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
}

UITableViewCell* OrgSearchResultCellHandler::cellForRowAtIndexPath(UITableView* tableView,
                                                                   const NSIndexPath& indexPath, const QVariant& data)
{
    const OrgSearchResultInfoPtr result = resultOf(data);
    if (!result) {
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    }
    auto* cell = dynamic_cast<OrgSearchResultCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<OrgSearchResultCell>(UITableViewCellStyle::Default, kReuseIdentifier);
        setTextStyle(cell->lbMemo(), kResultSignatureStyle);
    }
    fillCell(cell, result);
    return cell;
}

void OrgSearchResultCellHandler::fillCell(OrgSearchResultCell* cell, const OrgSearchResultInfoPtr& result)
{
    const std::uint64_t uid = result->uid;
    cell->setUid(uid);
    cell->accountIDLab()->setText(result->accountID.trimmed().isEmpty() ? QStringLiteral("")
                                                                        : QStringLiteral("(%1)").arg(result->accountID));
    setTextWithUid(cell->lbName(), uid);
    // The name moves up once a signature has arrived.
    const QPointer<OrgSearchResultCell> weakCell(cell);
    setTextWithUid(cell->lbMemo(), uid, QStringLiteral(""), [weakCell](const DetailUserInfoPtr&) {
        if (weakCell)
            weakCell->setNeedsLayout();
    });
    setAvatarWithUid(cell->ivAvatar(), uid);

    cell->orgNodeName()->setText(QStringLiteral(""));
    if (!result->nodeName.isEmpty()) {
        cell->orgNodeName()->setText(result->nodeName);
    } else if (m_nodeNameLookup) {
        m_nodeNameLookup(uid, result->dwType, [weakCell, result](const QString& name) {
            if (!weakCell)
                return;
            if (weakCell->uid() == result->uid)
                weakCell->orgNodeName()->setText(name);
            result->nodeName = name;
        });
    }
    cell->setDelegate(this);
    cell->setNeedsLayout();
}

void OrgSearchResultCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                         const QVariant& data)
{
    const OrgSearchResultInfoPtr result = resultOf(data);
    if (!result) {
        if (nextHandler())
            nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    push(orgPersonScreen(result->uid));
}

void OrgSearchResultCellHandler::avatarDidClickWithUid(std::uint64_t uid)
{
    push(orgPersonHomeScreen(uid));
}

void OrgSearchResultCellHandler::push(UIViewController* screen)
{
    orgPushPersonScreen(controller(), screen);
}

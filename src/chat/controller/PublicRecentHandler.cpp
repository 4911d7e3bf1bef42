#include "chat/controller/PublicRecentHandler.h"

#include "chat/controller/RecentViewController.h"
#include "chat/controller/detail/RecentRows.h"
#include "chat/view/RecentCell.h"

#include "public_service/db/PublicSrvDao.h"
#include "public_service/im/PublicSrvMsgNet.h"
#include "public_service/manager/PublicSrvManager.h"
#include "public_service/view/PublicSrvInfoViewController.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "im/IMInterface.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"
#include "platform/UserDefaults.h"

#include <QPointer>

namespace {

const QString kRowAvatarPlaceholder = QStringLiteral("public_default_avatar.png");
const QString kFolderAvatar = QStringLiteral("chat_subscribe.png");
const QString kAuthBadge = QStringLiteral("chat_public_auth.png");

QString nameText(const RecentInfo& row)
{
    return row.name.isEmpty() ? row.strUid : row.name;
}

// The name's colour and text by the account's state.
void showAccountState(RecentCell& cell, const QString& name, const PublicSrvInfo& info)
{
    const bool deregistered = info.accountStatus == PublicRecentHandler::kDeregisteredStatus;
    cell.nameLabel()->setTextColor(deregistered ? PublicRecentHandler::kDeregisteredColour : PublicRecentHandler::kNameColour);
    if (deregistered)
        cell.nameLabel()->setText(platform::format(PublicRecentHandler::kDeregisteredFormat, name));
}

} // namespace

void PublicRecentHandler::updateUserInfo(const RecentInfoPtr& row)
{
    if (!serves(row)) {
        RecentHandler::updateUserInfo(row);
        return;
    }
    if (const std::optional<PublicSrvInfo> info = PublicSrvManager::instance()->getPublicInfoWithPSPid(row->strUid))
        row->name = info->name;
}

void PublicRecentHandler::updateOwnUnreadCounts(const QList<RecentInfoPtr>& rows)
{
    for (const RecentInfoPtr& row : rows)
        if (serves(row))
            row->uNofityNum = quint64(std::max(0, PublicSrvDao::instance().getUnReadMsgCountWithPspid(row->strUid)));
}

void PublicRecentHandler::updateMessageStatus(const QList<RecentInfoPtr>& rows)
{
    for (const RecentInfoPtr& row : rows) {
        if (!serves(row))
            continue;
        const PublicSrvMsgPtr last = PublicSrvDao::instance().getLastPSPMsg(row->strUid);
        row->sendStatus = last ? last->sendStatus() : 0;
        row->msgDBId = last ? last->dbId : 0;
    }
    RecentHandler::updateMessageStatus(rows);
}

void PublicRecentHandler::ackRecentMessage(const RecentInfoPtr& row)
{
    if (!serves(row)) {
        RecentHandler::ackRecentMessage(row);
        return;
    }
    recent_rows::runInBackground([pspid = row->strUid] {
        PublicSrvMsgNet::netAckPSPMsgWithPspid(pspid);
        PublicSrvDao::instance().setMsgAckRead(pspid);
    });
}

void PublicRecentHandler::ackRecentMessages(const QList<RecentInfoPtr>& rows)
{
    for (const RecentInfoPtr& row : rows) {
        if (!serves(row) || row->uNofityNum == 0)
            continue;
        row->uNofityNum = 0;
        ackRecentMessage(row);
    }
    RecentHandler::ackRecentMessages(rows);
}

UITableViewCell* PublicRecentHandler::cellRowForMessage(const RecentInfoPtr& row, UITableView* tableView)
{
    if (!serves(row))
        return RecentHandler::cellRowForMessage(row, tableView);
    RecentCell* cell = recent_rows::dequeueRecentCell(controller(), tableView, kReuseIdentifier, this);
    const QString name = nameText(*row);
    recent_rows::fillRecentCell(*cell, *row);
    cell->nameLabel()->setTextColor(kNameColour);
    // A reused cell shows nothing of its previous account until this one's record is known.
    cell->ivAuth()->setImage(UIImage());
    cell->avatar()->setImage(UIImage::imageNamed(kRowAvatarPlaceholder));
    cell->showRecentInfo(row);
    const QPointer<RecentCell> guard(cell);
    const std::weak_ptr<RecentInfo> shownRow = row;
    PublicSrvManager::instance()->getPublicInfoWithPSPid(row->strUid, [guard, shownRow, name](const PublicSrvInfo& info) {
        // Only while the cell still shows the row it asked for.
        if (!guard || guard->recentInfo() != shownRow.lock())
            return;
        info.getPubliceSrvImageUrl([guard, shownRow](const QString& url) {
            if (guard && guard->recentInfo() == shownRow.lock())
                guard->avatar()->setRemoteImageWithURL(QUrl(url), UIImage::imageNamed(kRowAvatarPlaceholder),
                                                       ImageLoaderOption::RetryFailed);
        });
        showAccountState(*guard, name, info);
        guard->ivAuth()->setImage(info.auth == 1 ? UIImage::imageNamed(kAuthBadge) : UIImage());
        guard->setNeedsLayout();
    });
    return cell;
}

UITableViewCell* PublicRecentHandler::cellRowForPspMessage(const RecentInfoPtr& row, UITableView* tableView)
{
    if (!row || row->dwType != RecentInfo::PublicServiceRow)
        return RecentHandler::cellRowForPspMessage(row, tableView);
    RecentCell* cell = recent_rows::dequeueRecentCell(controller(), tableView, kFolderReuseIdentifier, this);
    recent_rows::fillRecentCell(*cell, *row);
    cell->nameLabel()->setText(kFolderName);
    cell->nameLabel()->setTextColor(kNameColour);
    cell->ivAuth()->setImage(UIImage());
    cell->ivAuth()->setHidden(true);
    cell->setNotifyNum(0);
    const bool news = platform::UserDefaults::standardUserDefaults().boolForKey(RecentViewController::kPublicRecentRedDotIsShow);
    cell->redDot()->setHidden(!(news && row->uNofityNum != 0));
    cell->contentLabel()->setText(platform::format("%@:%@", row->name, row->strDetail));
    cell->avatar()->setImage(UIImage::imageNamed(kFolderAvatar));
    cell->showRecentInfo(row);
    const QPointer<RecentCell> guard(cell);
    const std::weak_ptr<RecentInfo> shownRow = row;
    const QString name = nameText(*row);
    PublicSrvManager::instance()->getPublicInfoWithPSPid(row->strUid, [guard, shownRow, name](const PublicSrvInfo& info) {
        if (!guard || guard->recentInfo() != shownRow.lock())
            return;
        guard->avatar()->setImage(UIImage::imageNamed(kFolderAvatar));
        showAccountState(*guard, name, info);
    });
    return cell;
}

void PublicRecentHandler::didSelectRow(const RecentInfoPtr& row)
{
    if (serves(row)) {
        RecentViewController* list = controller();
        const auto im = recent_rows::imInterface();
        if (list && im) {
            if (row->dwType == RecentInfo::PublicServiceRow && !list->isPspController()) {
                UIViewController* made = im->createRecentViewController();
                if (auto* folder = dynamic_cast<RecentViewController*>(made))
                    folder->setIsPspController(true);
                recent_rows::pushFromList(list, made, QStringLiteral("the subscription folder"));
            } else {
                recent_rows::pushFromList(list, im->createPublicMessageController(row->strUid.toULongLong()),
                                          QStringLiteral("an account chat"));
            }
        }
    }
    RecentHandler::didSelectRow(row);
}

void PublicRecentHandler::userfaceDidClickWithIndexPath(const RecentInfoPtr& row)
{
    if (!serves(row)) {
        RecentHandler::userfaceDidClickWithIndexPath(row);
        return;
    }
    RecentViewController* list = controller();
    if (!list || !list->isPspController())
        return;
    const QPointer<RecentViewController> guard(list);
    PublicSrvManager::instance()->getPublicInfoWithPSPid(row->strUid, [guard](const PublicSrvInfo& info) {
        if (guard)
            recent_rows::pushFromList(guard, PublicSrvInfoViewController::create(info), QStringLiteral("the account's info"));
    });
}

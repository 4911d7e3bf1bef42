#include "app_center/msgcell/AppRecentHandler.h"

#include "app_center/ApplicationCenterInteface.h"
#include "app_center/core/AppOwnMessageScreens.h"
#include "app_center/db/AppDao.h"
#include "app_center/msgcell/AppIcons.h"
#include "app_center/net/AppMsgNet.h"

#include "chat/ChatScreens.h"
#include "chat/controller/RecentViewController.h"
#include "chat/view/RecentCell.h"

#include "backpack/core/BackPackInterface.h"
#include "secondary/core/BirthdayWishesInterface.h"
#include "sns/core/FriendRecommendFactory.h"

#include "im/service/IMService.h"
#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "user/view/AvatarWithUid.h"

#include "foundation/category/DateExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

namespace {

// The application-message kinds whose rows open another module's screen.
constexpr quint32 kFriendRecommendAppType = 21;
constexpr quint32 kGiftBoxAppType = 14;
constexpr quint32 kReceivedWishesAppType = 13;

std::shared_ptr<ApplicationCenterInteface> applicationCenter()
{
    return InterfaceFactory::factory().interfaceFor<ApplicationCenterInteface>(
        InterfaceFactory::kApplicationCenterInteface);
}

bool onIMServiceQueue()
{
    const platform::DispatchQueue* current = platform::DispatchQueue::current();
    return current && current == im::IMService::instance()->serviceQueue().get();
}

UIViewController* screenForApp(std::uint32_t appId, const QString& appCode)
{
    if (UIViewController* own = AppOwnMessageScreens::create(appId, appCode))
        return own;
    switch (ChatMsgProcess::appTypeFromAppid(appId, appCode)) {
    case kFriendRecommendAppType:
        return FriendRecommendFactory::current()->createFriendRecommendViewController();
    case kGiftBoxAppType: {
        const auto backpack = BackPackInterface::backPackInterface();
        return backpack ? backpack->createGiftBoxViewControllerForIM() : nullptr;
    }
    case kReceivedWishesAppType: {
        const auto wishes = BirthdayWishesInterface::birthdayWishesInterface();
        return wishes ? wishes->createReceivedWishesViewController() : nullptr;
    }
    default: {
        const auto centre = applicationCenter();
        return centre ? centre->createAppMsgControllerWithAppId(appId, appCode) : nullptr;
    }
    }
}

} // namespace

void AppRecentHandler::install()
{
    ChatScreens::setAppRecentHandlerMaker([](RecentViewController* list, std::unique_ptr<RecentHandler> successor) {
        return std::unique_ptr<RecentHandler>(std::make_unique<AppRecentHandler>(list, std::move(successor)));
    });
}

QString AppRecentHandler::appName(std::uint32_t appId, const QString& appCode)
{
    QString name;
    if (onIMServiceQueue()) {
        if (const AppInfoPtr stored = AppDao::instance().getAppInfoByID(appId, appCode))
            name = stored->name;
        else
            dispatch_async_counted(platform::DispatchQueue::global(), [appId, appCode] {
                // Stores the record the platform gives, for the next load of the list.
                if (const auto centre = applicationCenter())
                    centre->getAppName(appId, appCode);
            });
    } else if (const auto centre = applicationCenter()) {
        name = centre->getAppName(appId, appCode);
    }
    return name.isEmpty() ? platform::localizedString(QStringLiteral("AppMsgViewController_lb_Title_UnknowApp")) : name;
}

void AppRecentHandler::updateUserInfo(const RecentInfoPtr& row)
{
    if (!serves(row)) {
        RecentHandler::updateUserInfo(row);
        return;
    }
    row->name = appName(row->dwAppId, row->sAppCode);
}

void AppRecentHandler::updateOwnUnreadCounts(const QList<RecentInfoPtr>& rows)
{
    // One grouped count for every application row: a count per row would scan the table once each.
    std::optional<QHash<std::pair<quint32, QString>, int>> unread;
    for (const RecentInfoPtr& row : rows) {
        if (!serves(row))
            continue;
        if (!unread)
            unread = MsgDao::instance().getUnReadAppMsgCounts();
        row->uNofityNum = quint64(qMax(0, unread->value({row->dwAppId, row->sAppCode})));
    }
}

void AppRecentHandler::acknowledge(const RecentInfo& row)
{
    const quint32 appId = row.dwAppId;
    const QString appCode = row.sAppCode;
    dispatch_async_counted(platform::DispatchQueue::global(), [appId, appCode] {
        // Marks the messages acknowledged and read, or only read when an acknowledgement did not
        // reach the IM link (the next opening sends it again).
        AppMsgNet::AckAppMsgWithAppId(appId, appCode);
    });
}

void AppRecentHandler::ackRecentMessage(const RecentInfoPtr& row)
{
    if (!serves(row)) {
        RecentHandler::ackRecentMessage(row);
        return;
    }
    acknowledge(*row);
}

void AppRecentHandler::ackRecentMessages(const QList<RecentInfoPtr>& rows)
{
    for (const RecentInfoPtr& row : rows) {
        if (!serves(row) || row->uNofityNum == 0)
            continue;
        row->uNofityNum = 0;
        acknowledge(*row);
    }
    RecentHandler::ackRecentMessages(rows);
}

UITableViewCell* AppRecentHandler::cellRowForMessage(const RecentInfoPtr& row, UITableView* tableView)
{
    if (!serves(row))
        return RecentHandler::cellRowForMessage(row, tableView);
    auto* cell = dynamic_cast<RecentCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) {
        cell = new RecentCell(UITableViewCellStyle::Default, kReuseIdentifier);
        cell->setBackgroundColor(Qt::transparent);
    }
    cell->setCellDelegate(this);
    // A cell reused from a person's row stops loading that person's picture and mark.
    cancelCurrentUidImageLoad(cell->avatar());
    cell->shieldStatus()->setImage({});
    cell->avatar()->setRemoteImageWithURL(AppIcons::iconUrl(row->dwAppId, row->sAppCode), AppIcons::placeholder(),
                                          ImageLoaderOption::RetryFailed);
    cell->setNotifyNum(row->uNofityNum);
    cell->nameLabel()->setText(row->name.isEmpty() ? row->strUid : row->name);
    cell->timeLabel()->setText(DateExt::recentTime(QDateTime::fromSecsSinceEpoch(row->dwTime)));
    cell->contentLabel()->setText(row->strDetail);
    // Application messages are only received: the row shows no sending or failed mark.
    row->sendStatus = MsgBase::Sent;
    cell->showRecentInfo(row);
    cell->extraButton()->setHidden(row->stickTime == 0);
    cell->setNeedsLayout();
    return cell;
}

void AppRecentHandler::didSelectRow(const RecentInfoPtr& row)
{
    if (!serves(row)) {
        RecentHandler::didSelectRow(row);
        return;
    }
    userfaceDidClickWithIndexPath(row);
}

void AppRecentHandler::userfaceDidClickWithIndexPath(const RecentInfoPtr& row)
{
    if (!serves(row))
        return;
    UIViewController* screen = screenForApp(row->dwAppId, row->sAppCode);
    RecentViewController* list = controller();
    if (!screen) {
        LOG_INFO("No screen for the application %@/%@ yet", row->dwAppId, row->sAppCode);
        return;
    }
    if (!list) {
        delete screen;
        return;
    }
    zq_pushViewController(list, screen, true);
}

#include "chat/controller/PublicSrvMsgDecorator.h"

#include "chat/controller/MessageViewController.h"

#include "ui_framework/category/UITableView_Util.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "public_service/db/PublicSrvDao.h"
#include "public_service/im/PublicSrvMsgNet.h"
#include "public_service/manager/PublicSrvManager.h"
#include "public_service/model/PublicSrvMsg.h"
#include "public_service/view/PublicSrvInfoViewController.h"

#include "message/content/MessageContentMedia.h"
#include "message/net/PicRequestNet.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"
#include "user/view/AvatarWithUid.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include <QPointer>

#include <limits>

namespace {

const QString kAuthBadgeImage = QStringLiteral("chat_public_auth.png");
const QString kAvatarPlaceholder = QStringLiteral("public_default_avatar.png");
constexpr unsigned kLogoSize = 100;
// A downloaded thumbnail is shown this long after its download ended.
constexpr std::chrono::milliseconds kThumbnailShowDelay{300};
// The account types whose history event 1605 names.
constexpr int kAccountTypeOwn = 1;
constexpr int kAccountTypeSubscription = 2;

} // namespace

PublicSrvMsgDecorator::PublicSrvMsgDecorator(QString pspid)
    : m_pspid(std::move(pspid))
{
    setPageMessageCount(kPageSize);
}

PublicSrvMsgDecorator::~PublicSrvMsgDecorator() = default;

void PublicSrvMsgDecorator::viewDidLoad()
{
    MessageContentDecorator::viewDidLoad();
    setHeaderTitleName(m_pspid);
}

void PublicSrvMsgDecorator::setHeaderTitleName(const QString& title)
{
    MessageViewController* screen = controller();
    if (!screen)
        return;
    screen->navigationHeader()->setupTitle(title);
    std::weak_ptr<MessageDecorator> weak = weak_from_this();
    PublicSrvManager::instance()->getPublicInfoWithPSPid(m_pspid, [weak](const PublicSrvInfo& info) {
        const auto self = std::static_pointer_cast<PublicSrvMsgDecorator>(weak.lock());
        MessageViewController* shown = self ? self->controller() : nullptr;
        if (!shown)
            return;
        shown->navigationHeader()->setupTitle(info.name);
        if (info.auth == 1)
            self->addAuthBadge();
    });
}

void PublicSrvMsgDecorator::addAuthBadge()
{
    MessageViewController* screen = controller();
    UILabel* label = screen ? screen->navigationHeader()->centerTitleLabel() : nullptr;
    if (!label)
        return;
    // The label shrinks to its text (never wider than it was) about its centre, and the badge
    // sits just right of the text.
    const QRectF frame = label->frame();
    const double width = std::min(frame.width(), label->sizeThatFits(QSizeF(frame.width(), frame.height())).width());
    label->setFrame(QRectF(frame.center().x() - width / 2, frame.y(), width, frame.height()));
    const UIImage badge = UIImage::imageNamed(kAuthBadgeImage);
    auto* badgeView = new UIImageView(badge);
    const QSizeF size = badge.size();
    badgeView->setFrame(QRectF(width, (frame.height() - size.height()) / 2, size.width(), size.height()));
    badgeView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleTopMargin
                                   | UIViewAutoresizingFlag::FlexibleBottomMargin);
    label->addSubview(badgeView);
}

QList<MsgBasePtr> PublicSrvMsgDecorator::loadLastMessages()
{
    const QList<MsgBasePtr> page = asRecords(PublicSrvDao::instance().getLastPSPMsgs(m_pspid, int(pageMessageCount())));
    PublicSrvMsgNet::ackPSPMsgWithPspid(m_pspid);
    return page;
}

QList<MsgBasePtr> PublicSrvMsgDecorator::loadMessagesEarlierThan(quint64 rowId)
{
    // Nothing loaded yet: from the newest on.
    if (rowId == std::numeric_limits<quint64>::max() || rowId == kNoMaxId) {
        const PublicSrvMsgPtr newest = PublicSrvDao::instance().getLastPSPMsg(m_pspid);
        rowId = newest ? newest->dbId + 1 : 0;
    }
    if (!rowId)
        return {};
    return asRecords(PublicSrvDao::instance().getPSPMsgEarlierThan(m_pspid, rowId, int(pageMessageCount())));
}

MsgBasePtr PublicSrvMsgDecorator::isExistInCache(quint64 rowId)
{
    const auto net = PublicSrvMsgNet::instance();
    return net ? net->getCacheMessage(rowId) : nullptr;
}

void PublicSrvMsgDecorator::registerNotification()
{
    // Posted on any queue (the IM service's, the stores' callers); handled on the main one.
    m_observations.push_back(
        observeOnMain(kMsgAddedEvent, [this](const QVariant& data) { onRecvMsg(data.value<MsgBasePtr>()); }));
    m_observations.push_back(observeOnMain(
        kHistoryDeletedEvent, [this](const QVariant& data) { handleClearHistoryMsgNotification(data.toMap()); }));
    for (const std::uint32_t code : {kUnsubscribedEvent, kUnsubscribedElsewhereEvent})
        m_observations.push_back(
            observeOnMain(code, [this](const QVariant& data) { handleUnsubscribeNotification(data.toString()); }));
}

void PublicSrvMsgDecorator::onRecvMsg(const MsgBasePtr& message)
{
    const auto record = std::dynamic_pointer_cast<PublicSrvMsg>(message);
    if (!record || record->pspid != m_pspid)
        return;
    const QString pspid = record->pspid;
    dispatch_async_counted(platform::DispatchQueue::global(), [pspid] { PublicSrvMsgNet::ackPSPMsgWithPspid(pspid); });
    addNewMessage(record);
}

void PublicSrvMsgDecorator::handleClearHistoryMsgNotification(const QVariantMap& exData)
{
    const QVariant type = exData.value(QStringLiteral("type"));
    if (!type.isValid() || (type.toInt() != kAccountTypeOwn && type.toInt() != kAccountTypeSubscription)
        || exData.value(QStringLiteral("ex_id")).toString() != m_pspid)
        return;
    MessageViewController* screen = controller();
    if (!screen)
        return;
    screen->arrChatMsg().clear();
    screen->tableView()->reloadData();
}

void PublicSrvMsgDecorator::handleUnsubscribeNotification(const QString& pspid)
{
    // Another account's unfollow leaves this chat alone.
    if (pspid != m_pspid)
        return;
    ProgressHUDExtOverlay::instance().hide(false);
    MessageViewController* screen = controller();
    UINavigationController* navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation)
        return;
    for (UIViewController* candidate : navigation->viewControllers()) {
        if (candidate->objectName() == kAddrBookScreenName) {
            navigation->popToViewController(candidate, true);
            return;
        }
    }
}

void PublicSrvMsgDecorator::controllerWillPopToParent()
{
    const QString pspid = m_pspid;
    dispatch_async_counted(platform::DispatchQueue::global(), [pspid] { PublicSrvDao::instance().setAllMsgRead(pspid); });
    modifyCurRecentList();
}

void PublicSrvMsgDecorator::modifyCurRecentList()
{
    if (const MsgBasePtr last = lastShownMessage([](const MsgBasePtr&) { return true; }))
        postConversationRowEvent(kRecentLastMessageEvent, last);
}

bool PublicSrvMsgDecorator::isRecentRowMessage(const MsgBasePtr& message) const
{
    return std::dynamic_pointer_cast<PublicSrvMsg>(message) != nullptr;
}

MsgBasePtr PublicSrvMsgDecorator::newestStoredMessage()
{
    const auto newest = PublicSrvDao::instance().getLastPSPMsgs(m_pspid, 1);
    return newest.isEmpty() ? nullptr : MsgBasePtr(newest.first());
}

void PublicSrvMsgDecorator::rightHeaderButtonClick()
{
    pushInfoScreen(m_pspid);
    MessageContentDecorator::rightHeaderButtonClick();
}

void PublicSrvMsgDecorator::pushInfoScreen(const QString& pspid)
{
    std::weak_ptr<MessageDecorator> weak = weak_from_this();
    PublicSrvManager::instance()->getPublicInfoWithPSPid(pspid, [weak](const PublicSrvInfo& info) {
        const auto self = weak.lock();
        MessageViewController* screen = self ? self->controller() : nullptr;
        if (screen)
            zq_pushViewController(screen, PublicSrvInfoViewController::create(info), true);
    });
}

void PublicSrvMsgDecorator::avatarDidClickOnMessage(const MsgBasePtr& message)
{
    MessageContentDecorator::avatarDidClickOnMessage(message);
    const auto record = std::dynamic_pointer_cast<PublicSrvMsg>(message);
    if (!record)
        return;
    if (!record->isSendByMe) {
        pushInfoScreen(record->pspid);
        return;
    }
    const auto users = UserInterface::singleton();
    if (!users)
        return;
    std::weak_ptr<MessageDecorator> weak = weak_from_this();
    users->userInfoWithUid(record->fromUid, [weak](const DetailUserInfoPtr& info, UserInfoCacheType,
                                                   const std::optional<platform::Error>&) {
        const auto self = weak.lock();
        MessageViewController* screen = self ? self->controller() : nullptr;
        if (!screen || !info)
            return;
        const auto homes = InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(
            InterfaceFactory::kPersonalHomeInterface);
        if (UIViewController* home = homes ? homes->createYbQXVwCtrlPeopleHome(info->uid(), info->name()) : nullptr)
            zq_pushViewController(screen, home, true);
    });
}

bool PublicSrvMsgDecorator::setAvatarImageViewCustomized(UIView* avatar, const MsgBasePtr& message)
{
    auto* view = dynamic_cast<CircleAvatarView*>(avatar);
    if (!view || !message)
        return true;
    if (message->isSendByMe) {
        setAvatarWithUid(view, message->fromUid);
        return true;
    }
    const QPointer<CircleAvatarView> guard = view;
    PublicSrvManager::instance()->getPublicInfoWithPSPid(m_pspid, [guard](const PublicSrvInfo& info) {
        if (guard)
            guard->setRemoteImageWithURL(QUrl(info.getPublicSrvAvatarWithSize(kLogoSize)),
                                         UIImage::imageNamed(kAvatarPlaceholder), ImageLoaderOption::RetryFailed);
    });
    return true;
}

void PublicSrvMsgDecorator::checkMessage(const MsgBasePtr& message)
{
    if (message && std::dynamic_pointer_cast<MessageContentPublicSrvPicture>(message->content))
        checkPublicPicture(message);
    else
        MessageContentDecorator::checkMessage(message);
}

void PublicSrvMsgDecorator::checkPublicPicture(const MsgBasePtr& message)
{
    const auto picture = std::static_pointer_cast<MessageContentPublicSrvPicture>(message->content);
    if (PicRequestNet::instance().isThumbPictureExist(picture->pictureKey)) {
        picture->pictureDownloadStatus.setValue(media_content::Downloaded);
        return;
    }
    picture->pictureDownloadStatus.setValue(media_content::Downloading);
    std::weak_ptr<MessageDecorator> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), [weak, picture] {
        const bool downloaded =
            PicRequestNet::instance().downloadPublicSrvThumbPicture(picture->pictureKey, picture->pictureURL);
        // The state and the rows change on the main thread, where the cells read them.
        const std::chrono::milliseconds delay = downloaded ? kThumbnailShowDelay : std::chrono::milliseconds(0);
        dispatch_after_counted(platform::DispatchQueue::main(), delay, [weak, picture, downloaded] {
            if (!downloaded) {
                picture->pictureDownloadStatus.setValue(media_content::DownloadFailed);
                return;
            }
            picture->pictureDownloadStatus.setValue(media_content::Downloaded);
            const auto self = weak.lock();
            MessageViewController* screen = self ? self->controller() : nullptr;
            if (!screen)
                return;
            picture->setNeedRecalculateHeight(true);
            picture->dropImage();
            reloadDataWithoutScroll(screen->tableView());
        });
    });
}

#include "group/controller/CreateDiscussionViewController.h"

#include "group/controller/detail/GroupScreens.h"
#include "group/db/GroupInfoDao.h"
#include "group/net/GroupInfoMsgNet.h"
#include "group/net/GroupInfoRequestNet.h"

#include "im/IMInterface.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"
#include "user/core/DetailUserInfo.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIPanGestureRecognizer.h"

#include <QDate>

namespace {

using group_detail::text;

const QString kDiscussionLoginName = QString::number(GroupInfoMsgNet::kLoginAnswerEvent);
constexpr qint32 kDiscussionImType = 2;
constexpr qint32 kDiscussionDispType = 5;

std::shared_ptr<IMInterface> imInterface()
{
    return InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
}

} // namespace

CreateDiscussionViewController::~CreateDiscussionViewController()
{
    cancelTimeout();
    if (m_close)
        platform::Clock::shared().cancel(m_close);
    m_observers.removeAllObservers();
}

void CreateDiscussionViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    setBackSwipeEnabled(true);
    m_observers.removeObserver(kDiscussionLoginName);
    m_observers.addObserverExt(kDiscussionLoginName, [this](const platform::Notification& note) { handleNotify(note); });
    m_picker.build(this, m_selUserCollection, m_selectType);
}

void CreateDiscussionViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(text("AddrBookForSelectedView_body_lb_Title"));
    header->setupLeftButtonWithDefaultImage();
}

QStringList CreateDiscussionViewController::getDefaultAddrHeaderTitles()
{
    return {text("AddrBookView_header_lb_Title_Friend_Attention"), text("AddrBookView_header_lb_Title_Organizer_School")};
}

bool CreateDiscussionViewController::isSelectedOnInitData(const SelectedUserInfoPtr& user)
{
    return containsUser(m_arrOriginSelectedUser, user);
}

bool CreateDiscussionViewController::hasRoomFor(qint64 picked) const
{
    return picked < kMaxPicks;
}

void CreateDiscussionViewController::didClickConfirmBtn(const SelectedUserCollentionPtr& selection)
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const qint64 count = selection ? selection->count() : 0;
    if (count == 0) {
        ProgressHUDEx::instance().showMsg(text("AddrBookForSelectViewController_Common_hud_Msg_NoSelectFriend"), 1.0);
        return;
    }
    if (count == 1) {
        UINavigationController* navigation = navigationController();
        const auto im = imInterface();
        if (!navigation || !im)
            return;
        UIViewController* chat = im->createChatController(selection->selectUserInfoAtIndex(0)->uid());
        navigation->popViewControllerAnimated(false); // deletes this screen
        if (chat) {
            chat->setHidesBottomBarWhenPushed(true);
            navigation->pushViewController(chat, true);
        }
        return;
    }
    if (count >= 20) {
        ProgressHUDEx::instance().showMsg(text("AddrBookForSelectViewController_showHUD_progress_limit"), 1.5);
        return;
    }
    auto* alert = new CAlertView(QStringLiteral("创建讨论组"), QStringLiteral("编辑讨论组名称"), getDiscussionName());
    alert->setViewTag(0);
    alert->setDelegate(this);
    alert->show();
}

QString CreateDiscussionViewController::getDiscussionName()
{
    const QDate today = platform::Clock::shared().now().toLocalTime().date();
    const DetailUserInfoPtr me = CurUserInfo::instance().detailUserInfo();
    const QString name = platform::format(text("AddrBookForSelectViewController_Common_DiscussName"),
                                          me ? me->name() : QString(), today.month(), today.day());
    const quint64 stored = GroupInfoDao::instance().getGroupCountWithName(name, GroupInfo::kDiscussionCategory);
    if (stored == 0)
        return name;
    return name + platform::format(u"-%tu", stored + 1);
}

void CreateDiscussionViewController::alertCallBack(QVariantMap& result)
{
    if (result.value(QStringLiteral("clickIndex")).toInt() != 0 || !CommonMethods::isNetworkAvaible(true))
        return;
    const QString name = result.value(QStringLiteral("strMsg")).toString().trimmed();
    if (name.isEmpty()) {
        ProgressHUDEx::instance().showDetailMsg(QStringLiteral("讨论组名称不能为空"), 1.5);
        return;
    }
    if (name.size() > kNameLimit) {
        ProgressHUDEx::instance().showMsg(
            platform::format(text("FriendInfoViewController_hub_Msg_InputOverTheLimit"), int(kNameLimit)), 1.5);
        return;
    }
    if (SelectUserAvatarCollectionView* strip = m_picker.strip())
        createDiscussionWithUids(strip->collention()->selectAsset(), name);
}

void CreateDiscussionViewController::createDiscussionWithUids(const QList<SelectedUserInfoPtr>& users,
                                                              const QString& name)
{
    showHUD(text("AddrBookForSelectViewController_Common_hud_Msg_CreatDiscuss"));
    setBackSwipeEnabled(false);
    QList<quint64> uids;
    for (const SelectedUserInfoPtr& user : users)
        uids.append(user->uid());
    // The creator is always a member, last in the list.
    uids.append(CurUserInfo::instance().qwUid());
    const QPointer<CreateDiscussionViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(), [guard, uids, name] {
        if (!guard)
            return;
        const auto result = GroupInfoRequestNet::instance().createDiscussionGroup(name, uids);
        const bool created = result->dwRetCode() == 201 && result->extendObject().canConvert<GroupInfoPtr>();
        const GroupInfoPtr discussion = created ? result->extendObject().value<GroupInfoPtr>() : nullptr;
        const quint32 gid = discussion ? discussion->dwGid : 0;
        if (discussion)
            GroupInfoDao::instance().saveGroupInfo(discussion);
        // Queued before the login is asked for: its answer hops to the main queue behind this
        // block, so the screen knows which discussion to wait for however fast the answer is.
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, created, gid] {
            if (!guard)
                return;
            if (!created) {
                guard->showHUD(QStringLiteral("创建讨论组失败"));
                guard->hideHUD(1.0);
                guard->setBackSwipeEnabled(true);
                return;
            }
            guard->m_dwGid = gid;
            guard->cancelTimeout();
            guard->m_timeout = platform::Clock::shared().schedule(platform::DispatchQueue::main(), kLoginTimeout, [guard] {
                if (!guard)
                    return;
                guard->m_timeout = 0;
                guard->errorMsgOnClose();
            });
        });
        if (!discussion)
            return;
        if (const auto messages = GroupInfoMsgNet::instance())
            messages->loginGroup(discussion->stringGid(), kDiscussionImType);
        UiNotification event = UiNotification::initWithCode(GroupInfoMsgNet::kDiscussionListEvent, 200);
        event.setExData(QVariant::fromValue(GroupInfoDao::instance().getGroupListByDispType(kDiscussionDispType)));
        event.postNotification();
    });
}

void CreateDiscussionViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event || event->dwTypeCode() != GroupInfoMsgNet::kLoginAnswerEvent)
        return;
    bool ok = false;
    const quint64 gid = event->exData().toString().toULongLong(&ok);
    const std::int64_t status = event->dwStatusCode();
    // Posted on the IM service's queue; handled on the main one while the screen lives.
    const QPointer<CreateDiscussionViewController> guard(this);
    platform::DispatchQueue::main()->async([guard, gid, ok, status] {
        if (guard && ok)
            guard->onNewDiscussionLogined(gid, status);
    });
}

void CreateDiscussionViewController::onNewDiscussionLogined(quint64 gid, std::int64_t status)
{
    if (m_dwGid == 0 || gid != m_dwGid)
        return;
    cancelTimeout();
    if (status != 200) {
        showHUD(QStringLiteral("讨论组登陆失败"));
        hideHUD(1.5);
        leftHeaderButtonClick(nullptr);
        return;
    }
    QList<quint64> uids;
    if (SelectUserAvatarCollectionView* strip = m_picker.strip()) {
        for (const SelectedUserInfoPtr& user : strip->collention()->selectAsset())
            uids.append(user->uid());
    }
    if (const auto messages = GroupInfoMsgNet::instance())
        messages->addGroupMember(m_dwGid, kDiscussionImType, uids);
    hideHUD(1.5);
    UINavigationController* navigation = navigationController();
    const auto im = imInterface();
    if (!navigation || !im)
        return;
    UIViewController* chat = im->createGroupChatController(QString::number(m_dwGid));
    navigation->popViewControllerAnimated(false); // deletes this screen
    if (chat) {
        chat->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(chat, true);
    }
}

void CreateDiscussionViewController::errorMsgOnClose()
{
    showHUD(QStringLiteral("请求超时"));
    hideHUD(1.5);
    const QPointer<CreateDiscussionViewController> guard(this);
    m_close = platform::Clock::shared().schedule(platform::DispatchQueue::main(), std::chrono::milliseconds(1500),
                                                 [guard] {
                                                     if (!guard)
                                                         return;
                                                     guard->m_close = 0;
                                                     guard->leftHeaderButtonClick(nullptr);
                                                 });
}

void CreateDiscussionViewController::showHUD(const QString& message)
{
    group_detail::showOverlay(view(), m_proHUD, message, 0);
}

void CreateDiscussionViewController::hideHUD(double delay)
{
    if (m_proHUD)
        m_proHUD->hide(true, delay);
}

void CreateDiscussionViewController::setBackSwipeEnabled(bool enabled)
{
    if (UINavigationController* navigation = navigationController()) {
        if (auto* swipe = navigation->interactivePopGestureRecognizer())
            swipe->setEnabled(enabled);
    }
}

void CreateDiscussionViewController::cancelTimeout()
{
    if (m_timeout)
        platform::Clock::shared().cancel(m_timeout);
    m_timeout = 0;
}

#include "chat/controller/PersonChatManageViewController.h"

#include "chat/controller/RoamMsgWebViewController.h"

#include "im/IMInterface.h"
#include "message/db/MsgDao.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "group/core/GroupInterface.h"
#include "user/core/UserInterface.h"

#include "shell/browser/ZqWebViewControllerFactory.h"
#include "shell/core/InterfaceFactory.h"

#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/SettingCell.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include <algorithm>
#include <iterator>

#include "uikit/UINavigationController.h"

namespace {

const QString kCellIdentifier = QStringLiteral("Cell");
constexpr qreal kRowHeight = 44;

// The friends module's relation events, in the order they are observed.
constexpr std::uint32_t kRelationEvents[] = {SNSInterfaceInstance::kAddedToBlackListEvent,
                                             SNSInterfaceInstance::kRemovedFromBlackListEvent, 2208, 2207};

QString text(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

struct Relation {
    bool following = false;
    bool inBlackList = false;
};

// The friends module's local lists. Any thread.
Relation readRelation(std::uint64_t uid)
{
    const auto sns = SNSInterfaceInstance::singleton();
    return sns ? Relation{sns->isFollowingIt(uid), sns->isInBlackList(uid)} : Relation{};
}

} // namespace

PersonChatManageViewController* PersonChatManageViewController::initWithUid(std::uint64_t uid)
{
    auto* screen = ZqBaseViewController::create<PersonChatManageViewController>();
    screen->setQwUid(uid);
    return screen;
}

PersonChatManageViewController::~PersonChatManageViewController()
{
    m_observers.removeAllObservers();
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    if (m_confirmAlert)
        m_confirmAlert->setDelegate(nullptr);
}

void PersonChatManageViewController::setQwUid(std::uint64_t uid)
{
    if (uid == m_qwUid)
        return;
    m_qwUid = uid;
    queryRelation(false);
    m_selUserInfo = std::make_shared<SelectedUserInfo>(uid);
}

void PersonChatManageViewController::queryRelation(bool onlyOnChange)
{
    const QPointer<PersonChatManageViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [guard, uid = m_qwUid,
                                                                                              onlyOnChange] {
        const Relation relation = readRelation(uid);
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, uid, relation, onlyOnChange] {
            // The answer about a peer the screen no longer shows is dropped.
            if (!guard || guard->m_qwUid != uid)
                return;
            if (onlyOnChange && relation.following == guard->m_isMyFriend && relation.inBlackList == guard->m_isInMyBlack)
                return;
            guard->m_isMyFriend = relation.following;
            guard->m_isInMyBlack = relation.inBlackList;
            if (guard->m_tableView)
                guard->m_tableView->reloadData();
        });
    });
}

void PersonChatManageViewController::reloadTable()
{
    queryRelation(true);
}

void PersonChatManageViewController::loadView()
{
    auto* root = new UIView(gScreenFrame);
    root->setBackgroundColor(Qt::white);
    root->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setView(root);
}

void PersonChatManageViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    for (const std::uint32_t code : kRelationEvents)
        m_observers.addObserverExt(QString::number(code),
                                   [this](const platform::Notification& notification) { handleNotify(notification); });

    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(text("PersonChatManageViewController_lb_Title"));
    header->setupLeftButtonWithDefaultImage();

    const QRectF bounds = view()->bounds();
    m_tableView = new UITableView(QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight),
                                  UITableViewStyle::Grouped);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setBackgroundColor(QColor(241, 239, 239));
    view()->addSubview(m_tableView);
}

void PersonChatManageViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event)
        return;
    const std::uint32_t code = event->dwTypeCode();
    if (std::find(std::begin(kRelationEvents), std::end(kRelationEvents), code) == std::end(kRelationEvents))
        return;
    // Posted on any thread; the table changes on the main one, without holding the poster.
    const QPointer<PersonChatManageViewController> guard(this);
    platform::DispatchQueue::main()->async([guard] {
        if (guard)
            guard->reloadTable();
    });
}

int PersonChatManageViewController::numberOfSectionsInTableView(UITableView*)
{
    return 4;
}

int PersonChatManageViewController::numberOfRowsInSection(UITableView*, int section)
{
    static constexpr int kRows[] = {1, 1, 2, 3};
    return section >= 0 && section < 4 ? kRows[section] : 0;
}

int PersonChatManageViewController::getTagFromIndexPath(const NSIndexPath& indexPath)
{
    static const QList<QList<int>> kTags{{kAvatar}, {kPeopleHome}, {kFollow, kBlackList}, {kHistory, kRoaming, kClearHistory}};
    return kTags.value(indexPath.section()).value(indexPath.row(), kNone);
}

QString PersonChatManageViewController::makeTitleWithTag(int tag) const
{
    switch (tag) {
    case kPeopleHome: return text("YbQXVwCtrlSettingView_cell_title_PeopleHome_Default");
    case kFollow:
        return m_isMyFriend ? text("YbQXVwCtrlPeopleHome_btn_Title_CancelFocus") : text("YbQXVwCtrlPeopleHome_btn_Title_FocusOn");
    case kBlackList:
        return m_isInMyBlack ? text("YbQXVwCtrlPeopleHome_lb_Title_RemoveForBackList")
                             : text("YbQXVwCtrlPeopleHome_lb_Title_AddToBackList");
    case kHistory: return text("ChatViewController_toolBarView_TalkRecent");
    case kRoaming: return text("ChatViewController_toolBarView_RoamingMsg");
    case kClearHistory: return text("PersonChatManageViewController_cell_Title_ClearHistory");
    default: return QString();
    }
}

qreal PersonChatManageViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (getTagFromIndexPath(indexPath) == kAvatar)
        return ManageUserAvatarCollectionView::heightForSelUserInfosCount(1, ManageUserAvatarCollectionView::kPersonChatType,
                                                                           false);
    return kRowHeight;
}

UITableViewCell* PersonChatManageViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const int tag = getTagFromIndexPath(indexPath);
    if (tag == kAvatar) {
        const auto [cell, grid] =
            ManageUserAvatarCollectionView::dequeueGridRow(tableView, heightForRowAtIndexPath(tableView, indexPath));
        if (grid) {
            grid->setDelegate(this);
            grid->setIsEditStatus(false);
            auto collection = std::make_shared<SelectedUserCollention>();
            collection->setOriginSelectAsset(m_selUserInfo ? QList<SelectedUserInfoPtr>{m_selUserInfo}
                                                           : QList<SelectedUserInfoPtr>{});
            grid->drawWithSelectedUserCollection(collection, ManageUserAvatarCollectionView::kPersonChatType);
            grid->setNeedsLayout();
            grid->layoutIfNeeded();
        }
        return cell;
    }
    SettingCell* cell = SettingCell::dequeueTitledRow(tableView, kCellIdentifier, makeTitleWithTag(tag));
    if (tag >= kPeopleHome && tag <= kRoaming) {
        cell->setCellStyle(SettingCellStyleTitle);
        cell->setCellAccessoryType(tag >= kFollow && tag <= 506 ? SettingCellAccessoryUnfoldArrow : SettingCellAccessoryFoldArrow);
    }
    return cell;
}

void PersonChatManageViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    didSelectCellWithTypeTag(getTagFromIndexPath(indexPath));
}

void PersonChatManageViewController::didSelectCellWithTypeTag(int tag)
{
    switch (tag) {
    case kPeopleHome: {
        const auto users = UserInterface::singleton();
        const DetailUserInfoPtr user = users ? users->userInfoFromMemoryWithUid(m_qwUid) : nullptr;
        const auto homes = InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(
            InterfaceFactory::kPersonalHomeInterface);
        if (homes)
            push(homes->createYbQXVwCtrlPeopleHome(m_qwUid, user ? user->name() : QString()));
        break;
    }
    case kFollow:
        if (m_isMyFriend)
            onDeleteFriend();
        else
            onAddFriend();
        break;
    case kBlackList:
        if (m_isInMyBlack)
            onRemoveBlackFriend();
        else
            onToBlackFriend();
        break;
    case kClearHistory: onClearHistory(); break;
    case kHistory: onHistoryClick(); break;
    case kRoaming: onMessageRoamClick(); break;
    default: break;
    }
}

void PersonChatManageViewController::push(UIViewController* screen)
{
    if (!screen)
        return;
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(screen, true);
    else
        delete screen;
}

void PersonChatManageViewController::pushViewController(UIViewController* screen, bool)
{
    push(screen);
}

void PersonChatManageViewController::onClickUserAvatarButton(int tag)
{
    if (tag != ManageUserAvatarCollectionView::kAddButtonTag)
        return;
    const auto selection = SelectedUserCollention::initWithDidSelected(
        m_selUserInfo ? QList<SelectedUserInfoPtr>{m_selUserInfo} : QList<SelectedUserInfoPtr>{});
    if (const auto groups = GroupInterface::singleton())
        push(groups->createCreateDiscussionVCWithSelectedUserCollention(selection));
}

void PersonChatManageViewController::showConfirmAlert(int tag, const QString& messageKey, const QString& cancelKey,
                                                      const QString& confirmKey)
{
    auto* alert = new UIAlertView(text("Common_msg_Title"), platform::localizedString(messageKey), this,
                                  platform::localizedString(cancelKey), {platform::localizedString(confirmKey)});
    alert->setTag(tag);
    m_confirmAlert = alert;
    alert->show();
}

void PersonChatManageViewController::onAddFriend()
{
    if (CommonMethods::isNetworkAvaible(true))
        didAddFriend();
}

void PersonChatManageViewController::onDeleteFriend()
{
    if (CommonMethods::isNetworkAvaible(true))
        showConfirmAlert(kAlertStopFollowing, QStringLiteral("YbQXVwCtrlPeopleHome_alert_Text_SureCancelFocus"),
                         QStringLiteral("YbQXVwCtrlPeopleHome_alert_Btn_NextTimeCancelFocus"),
                         QStringLiteral("YbQXVwCtrlPeopleHome_alert_Btn_CancelFocus"));
}

void PersonChatManageViewController::onToBlackFriend()
{
    if (CommonMethods::isNetworkAvaible(true))
        showConfirmAlert(kAlertToBlackList, QStringLiteral("PersonChatManageViewController_alert_Msg_MoveBlack"),
                         QStringLiteral("Common_msg_Cancel"), QStringLiteral("Common_msg_Confirm"));
}

void PersonChatManageViewController::onRemoveBlackFriend()
{
    if (CommonMethods::isNetworkAvaible(true))
        didRemoveBlackFriend();
}

void PersonChatManageViewController::onClearHistory()
{
    showConfirmAlert(kAlertClearHistory, QStringLiteral("PersonChatManageViewController_alert_Msg_SureClearChatHistory"),
                     QStringLiteral("Common_msg_Cancel"), QStringLiteral("Common_msg_Confirm"));
}

void PersonChatManageViewController::onHistoryClick()
{
    if (const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface))
        push(im->createChatHistoryController(m_qwUid, 0));
}

void PersonChatManageViewController::onMessageRoamClick()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const QString host = zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes())
                             .toMap()
                             .value(QStringLiteral("main"))
                             .toString();
    // The page needs the session id; the address is never logged.
    const QUrl page(QStringLiteral("https://%1/imroam/chat?sid=%2&fid=%3&title=0")
                        .arg(host, UserInterface::curUserSession(), QString::number(m_qwUid)));
    push(ZqWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL<RoamMsgWebViewController>(page));
}

void PersonChatManageViewController::clickedButtonAtIndex(UIAlertView* alert, int buttonIndex)
{
    if (alert == m_confirmAlert)
        m_confirmAlert = nullptr;
    if (buttonIndex != 1)
        return;
    switch (alert->tag()) {
    case kAlertStopFollowing:
        if (m_isMyFriend)
            didDeleteFriend();
        else
            didAddFriend();
        break;
    case kAlertToBlackList:
        if (m_isInMyBlack)
            didRemoveBlackFriend();
        else
            didToBlackFriend();
        break;
    case kAlertClearHistory: didClearHistory(); break;
    default: break;
    }
}

void PersonChatManageViewController::didAddFriend()
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return;
    const QPointer<PersonChatManageViewController> guard(this);
    push(sns->createSelectSubGroupViewControllerWithUid(m_qwUid, [guard](bool success) {
        if (success && guard)
            guard->reloadTable();
    }));
}

void PersonChatManageViewController::didDeleteFriend()
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return;
    const QPointer<PersonChatManageViewController> guard(this);
    const std::uint64_t uid = m_qwUid;
    sns->netReqEntpWbShiftFollowRelation(0, {uid}, [guard, uid](const auto&, const QString& errorText, bool success, const QVariant&) {
        if (!success) {
            NotifyHUD::presentErrorNotify(errorText);
            return;
        }
        // The rows are read again only once the stored relation has lost the peer: read before
        // that, they would keep showing the peer as followed.
        dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [guard, uid] {
            if (const auto friends = SNSInterfaceInstance::singleton())
                friends->delFriend(uid);
            dispatch_async_counted(platform::DispatchQueue::main(), [guard] {
                if (guard)
                    guard->reloadTable();
            });
        });
        NotifyHUD::presentHintNotify(text("YbQXVwCtrlPeopleHome_hub_Msg_CancelFocusSucceed"));
    });
}

void PersonChatManageViewController::changeBlackList(int mode)
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return;
    const QPointer<PersonChatManageViewController> guard(this);
    const char* succeeded = mode == 1 ? "PersonChatManageViewController_hub_Msg_MoveBlackSucceed"
                                      : "PersonChatManageViewController_hub_Msg_RemoveBlackSucceed";
    sns->netReqKivShiftBlackListRelation(mode, m_qwUid, [guard, succeeded](const auto&, const QString& errorText, bool success,
                                                                          const QVariant&) {
        if (!success) {
            NotifyHUD::presentErrorNotify(errorText);
            return;
        }
        NotifyHUD::presentHintNotify(text(succeeded));
        if (guard)
            guard->reloadTable();
    });
}

void PersonChatManageViewController::didToBlackFriend()
{
    changeBlackList(1);
}

void PersonChatManageViewController::didRemoveBlackFriend()
{
    changeBlackList(0);
}

void PersonChatManageViewController::didClearHistory()
{
    const QPointer<PersonChatManageViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [guard, uid = m_qwUid] {
        // The store's answer decides what the user is told: a refused deletion kept the history.
        const bool cleared = MsgDao::instance().deleteAllMsgWithUid(uid);
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, cleared] {
            if (!guard)
                return;
            if (cleared)
                NotifyHUD::presentHintNotify(text("PersonChatManageViewController_hub_Msg_ClearChatHistorySucceed"));
            else
                NotifyHUD::presentErrorNotify(text("Common_msg_Failed"));
        });
    });
}

void PersonChatManageViewController::onClose()
{
    if (UINavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// The settings screen's actions: what each row opens or changes, the message switch, clearing
// the history, quitting and disbanding with their answers, and the member grid's add tile.
#include "group/controller/GroupChatManageViewController.h"

#include "group/controller/AddDiscussionMemberViewController.h"
#include "group/controller/DeptGroupMembersViewController.h"
#include "group/controller/GroupMemberModifyViewController.h"
#include "group/controller/detail/GroupScreens.h"
#include "group/filedisk/UIFileDisk.h"
#include "group/share/BusiIntf.h"
#include "group/net/GroupInfoMsgNet.h"
#include "group/net/GroupInfoRequestNet.h"

#include "im/IMInterface.h"
#include "im/module/GroupMsgNet.h"
#include "message/db/GroupDao.h"
#include "personal_home/controller/EditInfoViewController.h"
#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/ZqWebViewControllerFactory.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/CustomUISwitch.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/foundation_framework/RequestResult.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include "uikit/UINavigationController.h"

namespace {

using group_detail::text;

constexpr std::uint32_t kEditRefusedEvent = 2600;
constexpr std::uint32_t kDisbandAnswerEvent = 2601;
constexpr std::uint32_t kQuitAnsweredEvent = 2602;
constexpr std::uint32_t kGroupMsgSwitchEvent = 2653;
constexpr std::int64_t kSettingsOk = 200;
// The IM group type of the ordinary groups, the only ones with an introduction, a join
// permission and a disband button.
constexpr qint32 kOrdinaryImsType = 0;
constexpr quint32 kNotChanged = GroupInfoMsgNet::kUnchanged;
const QString kChatScreenName = QStringLiteral("MessageViewController");

bool showsDeptOrClass(qint32 dispType)
{
    return dispType == GroupInfo::kDispDeptGroup || dispType == GroupInfo::kDispClassGroup;
}

} // namespace

void GroupChatManageViewController::observeAnswers()
{
    for (const std::uint32_t code : {kEditRefusedEvent, kDisbandAnswerEvent, kQuitAnsweredEvent}) {
        m_observers.addObserverExt(QString::number(code), [this](const platform::Notification& notification) {
            const UiNotification* event = UiNotification::from(notification);
            if (!event)
                return;
            // Posted on the IM service's queue; handled on the main one while the screen lives.
            const QPointer<GroupChatManageViewController> guard(this);
            platform::DispatchQueue::main()->async([guard, code = event->dwTypeCode(), status = event->dwStatusCode(),
                                                    gid = event->exData().toString(), message = event->strMsg()] {
                if (!guard)
                    return;
                if (code == kEditRefusedEvent)
                    guard->onReceiveEditGroupError(gid, status);
                else
                    guard->onReceiveQuitGroup(code, gid, status, message);
            });
        });
    }
}

void GroupChatManageViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    didSelectCellWithTag(tagAtIndexPath(indexPath));
}

void GroupChatManageViewController::didSelectCellWithTag(int tag)
{
    if (!m_groupInfo)
        return;
    switch (tag) {
    case kHistory:
        if (const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface))
            pushViewController(im->createGroupHistoryController(m_groupInfo->stringGid()), true);
        break;
    case kGoChat: {
        // Opened from the group's chat: go back to it rather than stacking a second one. The chat
        // module names its chat screens so that modules which do not link it can find them.
        UINavigationController* navigation = navigationController();
        const QList<UIViewController*> stack = navigation ? navigation->viewControllers() : QList<UIViewController*>{};
        if (stack.size() >= 2 && stack.at(stack.size() - 2)->objectName() == kChatScreenName)
            onClose();
        else
            pushViewController(group_detail::groupChatScreen(m_strGid), true);
        break;
    }
    case kRoaming: onMessageRoamClick(); break;
    case kMembers: onMemberList(); break;
    case kNotice:
        if (hasManageGrade())
            onEditNotice();
        break;
    case kIntroduction:
        if (hasManageGrade())
            onEditIntroduction();
        break;
    case kTransfer: onTransferGroup(); break;
    case kJoinPerm:
        if (hasManageGrade())
            setIdentityVerify();
        break;
    case kClearHistory: onClearHistory(); break;
    case kGroupFiles: onOpenShare(); break;
    default: break;
    }
}

void GroupChatManageViewController::pushViewController(UIViewController* screen, bool)
{
    group_detail::pushScreen(this, screen);
}

void GroupChatManageViewController::onMessageRoamClick()
{
    if (!m_groupInfo || !CommonMethods::isNetworkAvaible(true))
        return;
    const QString host = zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes())
                             .toMap()
                             .value(QStringLiteral("main"))
                             .toString();
    const QString address = roamingPageAddress(host, UserInterface::curUserSession());
    // The log masks the session id of addresses.
    LOG_INFO("urlStrurlStr=%@", address);
    pushViewController(ZqWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL(
                           QUrl(address), QStringLiteral("RoamMsgWebViewController")),
                       true);
}

QString GroupChatManageViewController::roamingPageAddress(const QString& host, const QString& sid) const
{
    if (showsDeptOrClass(m_dispType))
        return platform::format("https://%@/imroam/groupchat?sid=%@&gid=%@&title=0&category=%tu", host, sid, m_strGid,
                                static_cast<quint64>(m_groupInfo ? m_groupInfo->dwType : 0));
    return platform::format("https://%@/imroam/groupchat?sid=%@&gid=%@&title=0", host, sid, m_strGid);
}

void GroupChatManageViewController::onOpenShare()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // The files screen reads which disk to show from the share context.
    const std::shared_ptr<GroupShareInfo>& context = BusiIntf::getInstance().gshareInfo();
    context->setUid(static_cast<qint64>(CurUserInfo::instance().qwUid()));
    context->setGid(QString::number(m_groupInfo->dwGid));
    context->setCategory(m_groupInfo->dwType);
    navigation->pushViewController(UIBase::create<UIFileDisk>(), true);
}

void GroupChatManageViewController::onMemberList()
{
    if (!m_groupInfo)
        return;
    const qint32 type = m_groupInfo->groupDispType();
    if (showsDeptOrClass(type)) {
        auto* members = ZqBaseViewController::create<DeptGroupMembersViewController>();
        members->setGroupInfo(m_groupInfo);
        pushViewController(members, true);
        return;
    }
    auto* members = GroupMemberModifyViewController::initWithGroupInfo(m_groupInfo, m_currentUserGroupInfo);
    members->setEShowWindFor(hasManageGrade() && !m_groupInfo->isClubGroup() ? GroupMemberModifyViewController::kManage
                                                                             : GroupMemberModifyViewController::kShowList);
    pushViewController(members, true);
}

void GroupChatManageViewController::onTransferGroup()
{
    if (!m_groupInfo)
        return;
    auto* members = GroupMemberModifyViewController::initWithGroupInfo(m_groupInfo, m_currentUserGroupInfo);
    members->setEShowWindFor(hasManageGrade() && !m_groupInfo->isClubGroup() ? GroupMemberModifyViewController::kTransfer
                                                                             : GroupMemberModifyViewController::kShowList);
    pushViewController(members, true);
}

void GroupChatManageViewController::openEditor(int tag, const QString& current, qsizetype limit)
{
    const QString title = makeTitleWithTag(tag);
    const QPointer<GroupChatManageViewController> guard(this);
    auto* editor = EditInfoViewController::initWithEditTitle(title, current, [guard, tag, title, current](const QString& typed) {
        if (!guard || !guard->m_groupInfo)
            return true;
        if (typed == current) {
            guard->showMsg(platform::format("%@没有修改", title), kMessageSeconds);
            return true;
        }
        const auto messages = GroupInfoMsgNet::instance();
        if (!messages)
            return true;
        const GroupInfoPtr& group = guard->m_groupInfo;
        if (tag == kIntroduction)
            messages->modiGroup(group->dwGid, kOrdinaryImsType, QString(), kNotChanged, typed, QString(), kNotChanged,
                                kNotChanged);
        else
            messages->modiGroup(group->dwGid, group->groupImsType(), QString(), kNotChanged, QString(), typed, kNotChanged,
                                kNotChanged);
        return true;
    });
    editor->setIsSingleLine(false);
    editor->setIsShowSaveHud(false);
    editor->setInputLimit(limit);
    pushViewController(editor, true);
}

void GroupChatManageViewController::onEditNotice()
{
    openEditor(kNotice, m_groupInfo->strNotice, m_dispType == GroupInfo::kDispDiscussion ? kTopicLimit : kNoticeLimit);
}

void GroupChatManageViewController::onEditIntroduction()
{
    openEditor(kIntroduction, m_groupInfo->strIntroduction, kNoticeLimit);
}

void GroupChatManageViewController::setIdentityVerify()
{
    if (!CommonMethods::isNetworkAvaible(true) || !view())
        return;
    auto* sheet = new UIActionSheet(text("GroupChatManageViewController_lb_Title_Authentication"), this,
                                    text("Common_msg_Cancel"), QString(),
                                    {getJoinPermDesc(0), getJoinPermDesc(1), getJoinPermDesc(2)});
    m_joinPermSheet = sheet;
    sheet->showInView(view());
}

void GroupChatManageViewController::clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex)
{
    if (sheet == m_joinPermSheet)
        m_joinPermSheet = nullptr;
    if (!sheet || buttonIndex == sheet->cancelButtonIndex())
        return;
    // The entries are the permissions 0, 1 and 2 in order.
    const int permission = buttonIndex - sheet->firstOtherButtonIndex();
    if (permission >= 0 && permission <= 2)
        modiGroupIdentityVerifyWithIndex(permission);
}

void GroupChatManageViewController::modiGroupIdentityVerifyWithIndex(int index)
{
    if (!m_groupInfo || static_cast<quint32>(index) == m_groupInfo->dwJoinPerm)
        return;
    if (const auto messages = GroupInfoMsgNet::instance())
        messages->modiGroup(m_groupInfo->dwGid, kOrdinaryImsType, QString(), kNotChanged, QString(), QString(), index,
                            kNotChanged);
}

void GroupChatManageViewController::switchDidClick(SettingCell* cell, CustomUISwitch* cellSwitch)
{
    if (!cell || cell->tag() != kMsgSwitch || !m_groupInfo)
        return;
    CurUserInfo& user = CurUserInfo::instance();
    const QString gid = m_groupInfo->stringGid();
    const bool receiving = user.isRecvGroupMsg(gid);
    if (!CommonMethods::isNetworkAvaible(true)) {
        if (cellSwitch)
            cell->setSwitchStatus(receiving, true);
        return;
    }
    user.setIsRecvGroupMsg(!receiving, gid);
    user.saveAsUserConfig();
    UiNotification event = UiNotification::initWithCode(kGroupMsgSwitchEvent, kSettingsOk);
    event.setExData(m_strGid);
    event.postNotification();
}

void GroupChatManageViewController::onClickUserAvatarButton(int tag)
{
    if (tag != ManageUserAvatarCollectionView::kAddButtonTag || !m_groupInfo)
        return;
    auto* picker = ZqBaseViewController::create<AddDiscussionMemberViewController>();
    picker->setDwGid(m_groupInfo->dwGid);
    picker->setArrOriginSelectedUser(m_arySelectedUserInfos);
    pushViewController(picker, true);
}

void GroupChatManageViewController::showConfirmAlert(int tag, const QString& title, const QString& message)
{
    auto* alert = new UIAlertView(title, message, this, text("Common_msg_Cancel"), {text("Common_msg_Confirm")});
    alert->setTag(tag);
    m_confirmAlert = alert;
    alert->show();
}

void GroupChatManageViewController::onClearHistory()
{
    showConfirmAlert(kAlertClearHistory, text("Common_msg_Title"),
                     text("GroupChatManageViewController_alert_Msg_SureClearChats"));
}

void GroupChatManageViewController::actionBtnCell()
{
    if (!m_groupInfo)
        return;
    const bool discussion = m_dispType == GroupInfo::kDispDiscussion;
    const QString kind = discussion ? text("GroupChatManageViewController_lb_Title_Discussion")
                                    : text("GroupChatManageViewController_lb_Title_Group");
    const bool disband = !discussion && isCreator();
    const QString verb = disband ? text("GroupChatManageViewController_alert_Btn_Dissolve")
                                 : text("GroupChatManageViewController_alert_Btn_Quit");
    showConfirmAlert(disband ? kAlertDisband : kAlertQuit,
                     platform::format(text("GroupChatManageViewController_alert_Title_Setting"), kind),
                     platform::format(text("GroupChatManageViewController_alert_Msg_Sure"), verb, kind,
                                      m_groupInfo->strName));
}

void GroupChatManageViewController::clickedButtonAtIndex(UIAlertView* alert, int buttonIndex)
{
    if (alert == m_confirmAlert)
        m_confirmAlert = nullptr;
    if (buttonIndex != 1 || !m_groupInfo)
        return;
    switch (alert->tag()) {
    case kAlertDisband:
        if (!CommonMethods::isNetworkAvaible(true))
            return;
        showMsg(text("GroupChatManageViewController_hub_Msg_BeingDisbandedGroup"), kWaitingSeconds);
        armAnswerTimeout();
        if (const auto messages = GroupInfoMsgNet::instance())
            messages->delGroup(m_groupInfo->dwGid, kOrdinaryImsType);
        break;
    case kAlertQuit:
        if (!CommonMethods::isNetworkAvaible(true))
            return;
        if (m_groupInfo->dwType == GroupInfo::kDiscussionCategory) {
            quitDiscussion();
            return;
        }
        showMsg(text("GroupChatManageViewController_hub_Msg_BeingQuitGroup"), kWaitingSeconds);
        armAnswerTimeout();
        if (const auto messages = GroupInfoMsgNet::instance())
            messages->quitGroup(m_groupInfo->dwGid, kOrdinaryImsType);
        break;
    case kAlertClearHistory: didClearHistory(); break;
    default: break;
    }
}

void GroupChatManageViewController::didClearHistory()
{
    showHUD(text("GroupChatManageViewController_alert_Msg_InClearChats"));
    const QPointer<GroupChatManageViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [guard, gid = m_strGid] {
        im::GroupMsgNet::AckGroupMsgWithGid(gid);
        // The store's answer decides what the user is told: a refused deletion kept the history.
        const bool cleared = GroupDao::instance().deleteAllMsgWithGid(gid);
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, cleared] {
            if (!guard || !guard->m_proHUD)
                return;
            guard->m_proHUD->setLabelText(cleared ? text("PersonChatManageViewController_hub_Msg_ClearChatHistorySucceed")
                                                  : text("Common_msg_Failed"));
            guard->m_proHUD->hide(true);
        });
    });
}

void GroupChatManageViewController::quitDiscussion()
{
    showHUD(text("GroupChatManageViewController_alert_Msg_QuitDiscussion"));
    const QPointer<GroupChatManageViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low),
                           [guard, gid = m_groupInfo->dwGid, imsType = m_groupInfo->groupImsType(),
                            uid = static_cast<quint64>(CurUserInfo::instance().getCurUid())] {
        const auto result = GroupInfoRequestNet::instance().removeFromDiscussionGroup(gid, {uid});
        const bool quitted = result && result->dwRetCode() == kSettingsOk;
        // The IM server hears of it only once the discussion let the user go.
        if (quitted) {
            if (const auto messages = GroupInfoMsgNet::instance())
                messages->quitGroup(gid, imsType);
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, quitted] {
            if (!guard)
                return;
            if (guard->m_proHUD)
                guard->m_proHUD->setLabelText(
                    quitted ? text("GroupChatManageViewController_alert_Msg_QuitDiscussionSucceed")
                            : text("GroupChatManageViewController_exit_discussion_group_failure"));
            if (quitted) {
                if (UINavigationController* navigation = guard->navigationController())
                    navigation->popToRootViewControllerAnimated(true);
            }
            if (guard)
                guard->hideHud();
        });
    });
}

void GroupChatManageViewController::armAnswerTimeout()
{
    withdrawAnswerTimeout();
    const QPointer<GroupChatManageViewController> guard(this);
    m_answerTimeout = platform::Clock::shared().schedule(platform::DispatchQueue::main(),
                                                         std::chrono::duration_cast<std::chrono::milliseconds>(kAnswerTimeout),
                                                         [guard] {
                                                             if (!guard)
                                                                 return;
                                                             guard->m_answerTimeout = 0;
                                                             guard->errorMsgOnClose();
                                                         });
}

void GroupChatManageViewController::withdrawAnswerTimeout()
{
    if (m_answerTimeout)
        platform::Clock::shared().cancel(m_answerTimeout);
    m_answerTimeout = 0;
}

void GroupChatManageViewController::errorMsgOnClose()
{
    showMsg(QStringLiteral("请求超时"), kMessageSeconds);
    if (m_closeLater)
        platform::Clock::shared().cancel(m_closeLater);
    const QPointer<GroupChatManageViewController> guard(this);
    m_closeLater = platform::Clock::shared().schedule(platform::DispatchQueue::main(), std::chrono::milliseconds(1500),
                                                      [guard] {
                                                          if (!guard)
                                                              return;
                                                          guard->m_closeLater = 0;
                                                          guard->onClose();
                                                      });
}

void GroupChatManageViewController::onReceiveEditGroupError(const QString& gid, std::int64_t status)
{
    if (gid != m_strGid || status == kSettingsOk)
        return;
    showMsg(m_dispType == GroupInfo::kDispDiscussion ? QStringLiteral("讨论组主题修改失败")
                                                     : text("GroupMsgNet_notif_Msg_GroupInformationChangeFailed"),
            kMessageSeconds);
}

void GroupChatManageViewController::onReceiveQuitGroup(std::uint32_t, const QString& gid, std::int64_t status,
                                                       const QString& message)
{
    if (gid != m_strGid)
        return;
    withdrawAnswerTimeout();
    if (status == kSettingsOk) {
        if (UINavigationController* navigation = navigationController())
            navigation->popToRootViewControllerAnimated(true);
        return;
    }
    showMsg(message, kMessageSeconds);
}

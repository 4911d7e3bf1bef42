#include "group/controller/AddGroupMemberViewController.h"

#include "group/controller/detail/GroupScreens.h"
#include "group/net/GroupInfoMsgNet.h"

#include "ui_framework/hud/HUDPanelView.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

namespace {

using group_detail::text;

const QString kAddAnswerName = QString::number(GroupInfoMsgNet::kAddMemberAnswerEvent);

} // namespace

AddGroupMemberViewController::~AddGroupMemberViewController()
{
    m_observers.removeAllObservers();
}

void AddGroupMemberViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    m_observers.removeObserver(kAddAnswerName);
    m_observers.addObserverExt(kAddAnswerName, [this](const platform::Notification& note) { handleNotify(note); });
}

void AddGroupMemberViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(text("GroupView_lb_Title_GroupMember_Add"));
    header->setupLeftButtonWithDefaultImage();
}

void AddGroupMemberViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    m_picker.build(this, nullptr, m_selectType);
}

bool AddGroupMemberViewController::isSelectedOnInitData(const SelectedUserInfoPtr& user)
{
    if (!user || !m_delegate || !m_delegate->answersIsGroupmember())
        return false;
    return m_delegate->isGroupmember(user->uid());
}

bool AddGroupMemberViewController::hasRoomFor(qint64 /*picked*/) const
{
    return true;
}

void AddGroupMemberViewController::didClickConfirmBtn(const SelectedUserCollentionPtr& selection)
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    m_aryCheckedUser.clear();
    if (selection) {
        for (const std::uint64_t uid : selection->willToAddSelectAsset())
            m_aryCheckedUser.append(uid);
    }
    if (m_delegate && m_delegate->answersOnChooseLocalUserOK()) {
        m_delegate->onChooseLocalUserOK(this);
        return;
    }
    if (m_aryCheckedUser.isEmpty())
        return;
    if (const auto messages = GroupInfoMsgNet::instance())
        messages->addGroupMember(m_dwGid, 0, m_aryCheckedUser);
    showMsg(text("GroupMemberModifyViewController_hub_Msg_SaveModify"), false, 10);
}

void AddGroupMemberViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event || event->dwTypeCode() != GroupInfoMsgNet::kAddMemberAnswerEvent)
        return;
    // Posted on the IM service's queue; handled on the main one while the screen lives.
    const QPointer<AddGroupMemberViewController> guard(this);
    platform::DispatchQueue::main()->async(
        [guard, gid = event->exData().toString(), status = event->dwStatusCode(), message = event->strMsg()] {
            if (guard)
                guard->onReceiveAddMemberList(gid, status, message);
        });
}

void AddGroupMemberViewController::onReceiveAddMemberList(const QString& gid, std::int64_t status,
                                                          const QString& message)
{
    if (gid != QString::number(m_dwGid))
        return;
    if (status != 200 && status != 201) {
        LOG_ERROR("adding members to group %u failed: %@", m_dwGid, message);
        showMsg(text("GroupMemberModifyViewController_group_members_edit_error"), false, 1);
        return;
    }
    showMsg(text("GroupMemberModifyViewController_group_members_edit_success"), false, 1);
    if (UIWindow* window = view()->window())
        window->endEditing(true);
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    UIViewController* chat = group_detail::groupChatScreen(QString::number(m_dwGid));
    // This screen is deleted by the pop: nothing of it is touched afterwards.
    navigation->popViewControllerAnimated(false);
    if (chat) {
        chat->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(chat, true);
    }
}

void AddGroupMemberViewController::showMsg(const QString& message, bool withIndicator, double autoHideDelay)
{
    const QPointer<AddGroupMemberViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::main(), [guard, message, withIndicator, autoHideDelay] {
        if (guard)
            group_detail::showOverlay(guard->view(), guard->m_proHUD, message, withIndicator, autoHideDelay);
    });
}

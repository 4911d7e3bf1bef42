#include "group/controller/AddDiscussionMemberViewController.h"

#include "group/controller/GroupChatManageViewController.h"
#include "group/controller/detail/GroupScreens.h"
#include "group/net/GroupInfoMsgNet.h"
#include "group/net/GroupInfoRequestNet.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "platform/DispatchQueue.h"

#include "uikit/UINavigationController.h"


namespace {

using group_detail::text;

constexpr qint32 kAddDiscussionImType = 2;

} // namespace

void AddDiscussionMemberViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    // The strip starts with an empty selection of its own.
    m_picker.build(this, nullptr, m_selectType);
}

void AddDiscussionMemberViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(QStringLiteral("选择联系人"));
    header->setupLeftButtonWithDefaultImage();
}

bool AddDiscussionMemberViewController::isSelectedOnInitData(const SelectedUserInfoPtr& user)
{
    return containsUser(m_arrOriginSelectedUser, user);
}

bool AddDiscussionMemberViewController::hasRoomFor(qint64 picked) const
{
    return m_arrOriginSelectedUser.size() + picked < kMaxMembers;
}

void AddDiscussionMemberViewController::didClickConfirmBtn(const SelectedUserCollentionPtr& selection)
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    QList<quint64> uids;
    if (selection) {
        for (const std::uint64_t uid : selection->willToAddSelectAsset())
            uids.append(uid);
    }
    if (uids.isEmpty()) {
        showHUD(text("AddrBookForSelectViewController_Common_hud_Msg_NoContacts"));
        hideHUD(1.0);
        return;
    }
    showHUD(text("AddrBookForSelectViewController_Common_hud_Msg_EditDiscuss"));
    const QPointer<AddDiscussionMemberViewController> guard(this);
    const quint32 gid = m_dwGid;
    dispatch_async_counted(platform::DispatchQueue::global(), [guard, gid, uids] {
        if (!guard)
            return;
        const auto result = GroupInfoRequestNet::instance().addToDiscussionGroup(gid, uids);
        const bool added = result->dwRetCode() == 200;
        if (added) {
            if (const auto messages = GroupInfoMsgNet::instance())
                messages->addGroupMember(gid, kAddDiscussionImType, uids);
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, added, hint = result->hintMessage()] {
            if (!guard)
                return;
            if (!added) {
                guard->showHUD(hint);
                guard->hideHUD(1.0);
                return;
            }
            if (UINavigationController* navigation = guard->navigationController()) {
                const QList<UIViewController*> stack = navigation->viewControllers();
                const qsizetype at = stack.indexOf(guard.data());
                if (at > 0) {
                    if (auto* settings = dynamic_cast<GroupChatManageViewController*>(stack.at(at - 1)))
                        settings->reloadAvatarCollectionView(false);
                }
            }
            zq_popViewControllerAnimated(guard, true);
        });
    });
}

void AddDiscussionMemberViewController::showHUD(const QString& message)
{
    group_detail::showOverlay(view(), m_proHUD, message, 0);
}

void AddDiscussionMemberViewController::hideHUD(double delay)
{
    if (m_proHUD)
        m_proHUD->hide(true, delay);
}

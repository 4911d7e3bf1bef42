#include "chat/controller/detail/ForwardTargetPicking.h"

#include "chat/controller/AddressBookMakers.h"
#include "chat/controller/MessageViewController.h"

#include "group/core/GroupInfo.h"
#include "im/ChatScreenFactory.h"

#include "ui_framework/alert/SimpleAlertController.h"
#include "ui_framework/category/UIViewController_Navigation.h"

#include "user/core/UserInterface.h"

#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QPointer>

namespace chat_detail {
namespace {

const QString kConfirmTitle = QStringLiteral("确定发送给:");

// The new chat takes the place of the chat the message came from, above the stack's root.
void openForwardingChat(const QPointer<MessageViewController>& chat, UIViewController* target)
{
    UINavigationController* navigation = chat ? chat->navigationController() : nullptr;
    if (!target || !navigation || navigation->viewControllers().isEmpty()) {
        delete target;
        return;
    }
    target->setHidesBottomBarWhenPushed(true);
    navigation->setViewControllers({navigation->viewControllers().first(), target}, true);
}

// Asks whether to send to `name`; `send` runs on the send button only.
void confirmReceiver(const QString& name, std::function<void()> send)
{
    SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
        kConfirmTitle, name, platform::localizedString(QStringLiteral("Common_msg_Send")),
        platform::localizedString(QStringLiteral("Common_msg_Cancel")), QVariant(),
        [send = std::move(send)](const QVariant&) { send(); }, [](const QVariant&) {});
}

} // namespace

void pickForwardTarget(MessageViewController* screen, const MsgBasePtr& message)
{
    const auto& makePicker = AddressBookMakers::installed().makeTransmitPicker;
    if (!screen || !message)
        return;
    if (!makePicker) {
        LOG_WARN("转发: 没有可选择转发对象的通讯录界面");
        return;
    }
    const QPointer<MessageViewController> chat(screen);
    auto userChosen = [chat, message](quint64 uid) {
        const auto users = UserInterface::singleton();
        if (!users)
            return;
        users->userInfoWithUid(uid, [chat, message, uid](const DetailUserInfoPtr& info, UserInfoCacheType,
                                                        const std::optional<platform::Error>&) {
            if (!chat)
                return;
            confirmReceiver(info ? info->name() : QString(), [chat, message, uid] {
                openForwardingChat(chat, ChatScreenFactory::current()->createChatControllerForwarding(uid, message));
            });
        });
    };
    auto groupChosen = [chat, message](const GroupInfoPtr& group) {
        if (!group)
            return;
        confirmReceiver(group->strName, [chat, message, group] {
            openForwardingChat(chat,
                               ChatScreenFactory::current()->createGroupChatControllerForwarding(group->stringGid(), message));
        });
    };
    if (UIViewController* picker = makePicker(std::move(userChosen), std::move(groupChosen)))
        zq_pushViewController(screen, picker, true);
}

} // namespace chat_detail

#include "experience/controller/detail/FlauntShareFlow.h"

#include "experience/detail/ExperienceText.h"

#include "chat/controller/ChatMessageStrategy.h"
#include "im/IMInterface.h"
#include "org/address_book/AddressBookInterface.h"
#include "org/address_book/controller/AddrBookTransmitViewController.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"

namespace experience_detail {

bool FlauntShareFlow::start(UIViewController* screen, const UIImage& picture)
{
    UINavigationController* navigation = screen ? screen->navigationController() : nullptr;
    const auto addressBook =
        InterfaceFactory::factory().interfaceFor<AddressBookInterface>(InterfaceFactory::kAddressBookInterface);
    if (!navigation || !addressBook) {
        LOG_WARN("show-off card: no address book or navigation to pick a chat with");
        return false;
    }
    AddrBookTransmitViewController* picker = addressBook->createAddrBookTransmitViewController();
    if (!picker)
        return false;
    // The picker's blocks own the flow, so it lives as long as the picker.
    const auto flow = std::make_shared<FlauntShareFlow>(navigation, picture);
    picker->setAddrBookTransmitUserCompleteBlock([flow](quint64 uid) { flow->userChosen(uid); });
    picker->setAddrBookTransmitGroupCompleteBlock([flow](const GroupInfoPtr& group) { flow->groupChosen(group); });
    zq_pushViewController(screen, picker, true);
    return true;
}

FlauntShareFlow::FlauntShareFlow(UINavigationController* navigation, UIImage picture)
    : m_navigation(navigation), m_picture(std::move(picture))
{
}

void FlauntShareFlow::userChosen(quint64 uid)
{
    const std::shared_ptr<UserInterface> users = UserInterface::singleton();
    if (!users)
        return;
    const std::weak_ptr<FlauntShareFlow> weakFlow = weak_from_this();
    users->userInfoWithUid(uid, [weakFlow, uid](const DetailUserInfoPtr& info, UserInfoCacheType, const std::optional<platform::Error>&) {
        const std::shared_ptr<FlauntShareFlow> flow = weakFlow.lock();
        if (!flow)
            return;
        // A person whose record cannot be found is named by the number.
        const QString name = info && !info->name().isEmpty() ? info->name() : QString::number(uid);
        flow->confirm(name, [flow = flow.get(), uid] { flow->sendToUser(uid); });
    });
}

void FlauntShareFlow::groupChosen(const GroupInfoPtr& group)
{
    if (!group)
        return;
    const QString gid = group->stringGid();
    const qint32 imsType = group->groupImsType();
    confirm(group->strName, [this, gid, imsType] { sendToGroup(gid, imsType); });
}

void FlauntShareFlow::confirm(const QString& name, std::function<void()> send)
{
    m_confirmedSend = std::move(send);
    auto* alert = new UIAlertView(QString(), platform::format(text(QStringLiteral("FlauntViewController_SureSent")), name), this,
                                  platform::localizedString(QStringLiteral("Common_msg_Cancel")),
                                  {platform::localizedString(QStringLiteral("Common_msg_Send"))});
    alert->show();
}

void FlauntShareFlow::clickedButtonAtIndex(UIAlertView*, int buttonIndex)
{
    // Popping the picker lets go of its blocks, and with them of this flow.
    const std::shared_ptr<FlauntShareFlow> keepAlive = shared_from_this();
    std::function<void()> send = std::exchange(m_confirmedSend, {});
    if (buttonIndex == 1 && send)
        send();
}

void FlauntShareFlow::sendToUser(quint64 uid)
{
    const auto strategy = std::make_shared<ChatMessageStrategy>(uid);
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    pushChatAndSend(im ? im->createChatController(uid, 0, strategy) : nullptr,
                    [strategy](const QImage& picture) { strategy->sendPictureMessage(picture); });
}

void FlauntShareFlow::sendToGroup(const QString& gid, qint32 imsType)
{
    const auto strategy = std::make_shared<GroupChatMessageStrategy>(gid, imsType);
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    pushChatAndSend(im ? im->createGroupChatController(gid, strategy) : nullptr,
                    [strategy](const QImage& picture) { strategy->sendPictureMessage(picture); });
}

void FlauntShareFlow::pushChatAndSend(UIViewController* chat, const std::function<void(const QImage&)>& sendPicture)
{
    if (!m_navigation)
        return;
    m_navigation->popViewControllerAnimated(false); // the picker
    if (!chat) {
        LOG_WARN("show-off card: no chat screen to send the picture in");
        return;
    }
    chat->setHidesBottomBarWhenPushed(true);
    m_navigation->pushViewController(chat, true);
    sendPicture(m_picture.image());
}

} // namespace experience_detail

#include "im/service/handler/LoginNet.h"

#include "im/net/IMCommand.h"
#include "im/net/IMOutPacketCreateManager.h"
#include "im/service/IMService.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "uikit/UIAlertView.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <QSet>

namespace im {

namespace {

// The platform code (first field of a login description) of each kind of device.
const QSet<int>& webPlatformCodes()
{
    static const QSet<int> codes{111, 121, 131, 151, 161, 171, 181, 191, 211, 271};
    return codes;
}

const QSet<int>& pcPlatformCodes()
{
    static const QSet<int> codes{112, 122, 132, 152, 162, 172, 182, 192, 212, 272};
    return codes;
}

const QSet<int>& mobilePlatformCodes()
{
    static const QSet<int> codes{113, 114, 123, 124, 133, 134, 153, 154, 163, 164,
                                 173, 174, 183, 184, 193, 194, 213, 214, 273, 274};
    return codes;
}

// The leading decimal digits of the text as a number; 0 without any.
int leadingNumber(const QString& text)
{
    qsizetype digits = 0;
    while (digits < text.size() && digits < 9 && text.at(digits).isDigit())
        ++digits;
    return digits == 0 ? 0 : text.left(digits).toInt();
}

void postEvent(quint32 typeCode, const QVariant& exData)
{
    UiNotification event = UiNotification::initWithCode(typeCode, 200);
    event.setExData(exData);
    event.postNotification();
}

} // namespace

// Answers the forced-logout alert's button.
class LoginNet::AlertDelegate final : public UIAlertViewDelegate {
public:
    void clickedButtonAtIndex(UIAlertView*, int) override { LoginNet::notifyUIForceLogout(); }
};

std::shared_ptr<LoginNet> LoginNet::instance()
{
    // Kept by the IM service's subscription list for the life of the process.
    static const std::shared_ptr<LoginNet> handler = [] {
        std::shared_ptr<LoginNet> made(new LoginNet());
        IMService::instance()->subscribe(made, {KQ_MULTPOINT_GET_LIST, KQ_EXIST_UIN, KQ_SRV_STATUS_CHANGED,
                                                KQ_SRV_STATUS_CHANGE_EX});
        return made;
    }();
    return handler;
}

void LoginNet::IMS_getMultiPointList(const QList<quint64>& uids)
{
    if (uids.isEmpty())
        return;
    IMService::instance()->sendIMOutPacket(IMOutPacketCreateManager::sharedManager().create_KQ_MULTPOINT_GET_LIST(uids));
}

void LoginNet::IMS_subscribeOnlineStatus(const QStringList& uids)
{
    QList<quint64> ids;
    ids.reserve(uids.size());
    for (const QString& uid : uids)
        ids.append(uid.toULongLong());
    IMService::instance()->sendIMOutPacket(
        IMOutPacketCreateManager::sharedManager().create_KQ_MULTPOINT_SUBSCRIBE_FRDS_ONLINE(ids));
}

void LoginNet::onMessageArrived(const IMReceivedPacketPtr& packet)
{
    const quint16 cmd = packet->header.wCmd;
    if (cmd == KQ_EXIST_UIN)
        return onExitByOtherPoint_();
    const auto list = std::dynamic_pointer_cast<IMMultpointList>(packet);
    if (!list)
        return;
    switch (cmd) {
    case KQ_SRV_STATUS_CHANGED: return onGetFriendOnlineStatusChanged(*list);
    case KQ_SRV_STATUS_CHANGE_EX: return onGetFriendLoginStatusChanged(*list);
    case KQ_MULTPOINT_GET_LIST: return onGetMultiPointList(*list);
    default: return;
    }
}

void LoginNet::onGetFriendOnlineStatusChanged(const IMMultpointList& packet)
{
    // A notice without a record says nothing.
    if (packet.multpoints.isEmpty())
        return;
    const IMMultpoint& record = packet.multpoints.first();
    postEvent(kEventFriendOnlineStatus,
              QVariantMap{{kUidKey, QVariant::fromValue(record.uid)}, {kStatusKey, quint32(record.status)}});
}

void LoginNet::onGetFriendLoginStatusChanged(const IMMultpointList& packet)
{
    collect(packet);
    postAndClear(kEventFriendLoginStatus);
}

void LoginNet::onGetMultiPointList(const IMMultpointList& packet)
{
    collect(packet);
    // Entries of a failed answer wait for the next answer that is posted.
    if (packet.header.wStatusCode == kIMStatusSuccess)
        postAndClear(kEventMultiPointList);
}

void LoginNet::collect(const IMMultpointList& packet)
{
    LOG_INFO("用户数:%i", int(quint16(packet.multpoints.size())));
    for (const IMMultpoint& record : packet.multpoints) {
        QVariantMap& entry = m_dicMultiPointList[record.uid];
        entry.insert(kStatusKey, quint32(record.status));
        entry.insert(kPlatformKey, parsePlatFormType(record.multDescs.value_or(QList<IMMultpointDesc>())));
    }
}

void LoginNet::postAndClear(quint32 event)
{
    postEvent(event, QVariant::fromValue(std::exchange(m_dicMultiPointList, {})));
}

quint32 LoginNet::parsePlatFormType(const QList<IMMultpointDesc>& descs)
{
    quint32 flags = 0;
    for (const IMMultpointDesc& desc : descs) {
        if (!desc.login_desc)
            continue;
        const QStringList fields = desc.login_desc->split(u'|');
        if (fields.size() != 5)
            continue;
        const int code = leadingNumber(fields.first());
        if (webPlatformCodes().contains(code))
            flags |= PlatformWeb;
        else if (pcPlatformCodes().contains(code))
            flags |= PlatformPC;
        else if (mobilePlatformCodes().contains(code))
            flags |= PlatformMobile;
    }
    return flags;
}

void LoginNet::onExitByOtherPoint_()
{
    IMService::instance()->context()->setPresenceStatus(0);
    if (platform::Services::applicationLifecycle()->isBackground()) {
        notifyUIForceLogout();
        return;
    }
    dispatch_async_counted(platform::DispatchQueue::main(), [] { LoginNet::instance()->showForceLogoutAlert(); });
}

void LoginNet::showForceLogoutAlert()
{
    if (!m_alertDelegate)
        m_alertDelegate = std::make_shared<AlertDelegate>();
    // Not owned: a shown alert belongs to the alert window, which deletes it when dismissed.
    auto* alert = new UIAlertView(platform::localizedString(QStringLiteral("Common_msg_Title")),
                                  platform::localizedString(QStringLiteral("LoginNet_notif_Msg_YouHaveOffline")),
                                  m_alertDelegate.get(), platform::localizedString(QStringLiteral("Common_msg_Confirm")));
    m_alert = alert;
    alert->show();
}

UIAlertView* LoginNet::shownAlert() const
{
    return static_cast<UIAlertView*>(m_alert.data());
}

void LoginNet::notifyUIForceLogout()
{
    UiNotification::initWithCode(kEventForceLogout, 200).postNotification();
}

} // namespace im

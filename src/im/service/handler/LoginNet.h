#pragma once

#include "im/model/IMSessionPackets.h"
#include "im/net/ISubscribeNotify.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class UIAlertView;

namespace im {

// The login state on the IM link: where the user's friends are logged in and on which kinds of
// device (events 1010, 1012, 1013 for the chat screens), and the server's notice that this
// account has logged in somewhere else (33), which ends in event 1109: the settings screen
// answers it by logging the user out. The handler does not close the link itself; the link
// follows the logout.
//
// A process-wide handler made on the main thread at launch, subscribed from then on. Packets
// arrive on "IMService.queue", where the collected entries live; the alert runs on the main
// thread.
class LoginNet final : public ISubscribeNotify {
public:
    static constexpr quint32 kEventMultiPointList = 1010;
    static constexpr quint32 kEventFriendOnlineStatus = 1012;
    static constexpr quint32 kEventFriendLoginStatus = 1013;
    static constexpr quint32 kEventForceLogout = 1109;

    // Platform flags of a user's logged-in points.
    enum PlatformFlag : quint32 { PlatformPC = 1, PlatformMobile = 2, PlatformWeb = 4 };

    // User id -> {"status": presence (u32), "platform": PlatformFlag set (u32)}; the extra data
    // of events 1010 and 1013.
    using MultiPointList = QMap<quint64, QVariantMap>;
    static inline const QString kStatusKey = QStringLiteral("status");
    static inline const QString kPlatformKey = QStringLiteral("platform");
    static inline const QString kUidKey = QStringLiteral("uid");

    static std::shared_ptr<LoginNet> instance();

    // Asks for the users' logged-in points (answered as event 1010); an empty list sends
    // nothing. Any thread; lost while the link is down.
    void IMS_getMultiPointList(const QList<quint64>& uids);
    // Subscribes to the online status of the users (decimal texts); changes come as 1012.
    void IMS_subscribeOnlineStatus(const QStringList& uids);

    void onMessageArrived(const IMReceivedPacketPtr& packet) override;

    // Posts event 1109.
    static void notifyUIForceLogout();
    static quint32 parsePlatFormType(const QList<IMMultpointDesc>& descs);

    // The forced-logout alert while it is shown (main thread).
    UIAlertView* shownAlert() const;

private:
    LoginNet() = default;
    class AlertDelegate;

    void onExitByOtherPoint_();
    void onGetFriendOnlineStatusChanged(const IMMultpointList& packet);
    void onGetFriendLoginStatusChanged(const IMMultpointList& packet);
    void onGetMultiPointList(const IMMultpointList& packet);
    void collect(const IMMultpointList& packet);
    void postAndClear(quint32 event);
    void showForceLogoutAlert();

    MultiPointList m_dicMultiPointList; // on the service queue only
    std::shared_ptr<AlertDelegate> m_alertDelegate; // main thread only
    QPointer<QObject> m_alert;                      // main thread only; the alert shown
};

} // namespace im

Q_DECLARE_METATYPE(im::LoginNet::MultiPointList)

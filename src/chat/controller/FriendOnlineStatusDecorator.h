#pragma once

#include "chat/controller/MessageDecorator.h"

#include "platform/NotificationCenter.h"

#include <QtGlobal>

class UiNotification;

// The one-to-one chat's link that shows on which kinds of terminal the peer is logged in, or
// that the peer is offline: once the view has loaded it asks the IM server for the peer's points
// and subscribes to the peer's status, and every answer about the peer reaches the header. Each
// status change of the peer asks for the points again. The last link of the chain. Main thread.
class FriendOnlineStatusDecorator : public MessageDecorator {
public:
    explicit FriendOnlineStatusDecorator(quint64 uid) : m_uid(uid) {}

    quint64 uid() const { return m_uid; }
    void setUid(quint64 uid) { m_uid = uid; }

    void viewDidLoad() override;

    void registerNotification();
    void getMutiLoginList();
    void subscribeOnlineStatus();
    void handleNotify(const UiNotification& event);
    void onReceiveNoteFriendOnlineStatusChanged(const UiNotification& event);
    void onReceiveNoteMultpointList(const UiNotification& event);

private:
    quint64 m_uid = 0;
    platform::ObserverToken m_pointsObservation;
    platform::ObserverToken m_statusObservation;
    platform::ObserverToken m_loginObservation;
};

#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace im {

// A group the user logs in to on the IM link: its id text and IM group type.
struct IMGroupLogin {
    QString gid;
    quint16 type = 0;
};

// What the IM service reads (and writes) of the modules above it: the logged-in user's state
// (the user module), the joined groups (the group module) and the newest stored offline
// message (the message module). Each module installs what it owns at start-up through one
// implementation; until then the service runs on CurUserIMServiceContext, which knows the
// current user's id and nothing of groups or stored messages.
//
// Called on "IMService.queue" (and isLoggedIn also on the thread posting the application's
// events), so implementations are thread-safe.
class IMServiceContext {
public:
    virtual ~IMServiceContext() = default;

    // Whether a user is logged in: no connection is made, and no retry scheduled, without one.
    virtual bool isLoggedIn() const = 0;
    // The presence status: 0 offline, 1 online, 2 leave, 3 stealth, 4 busy.
    virtual quint16 presenceStatus() const = 0;
    virtual void setPresenceStatus(quint16 status) = 0;
    // Whether the user receives push messages (decides the push token the link announces).
    virtual bool receivesPushMessages() const = 0;
    // The session's key data stored at login; empty when there is none.
    virtual QByteArray sessionKeyData() const = 0;
    // The groups the user has joined, in the group module's order.
    virtual QList<IMGroupLogin> joinedGroups() const = 0;
    // The offline-store id of the newest stored message that came from the offline store.
    virtual std::optional<quint64> lastOfflineMsgId() const = 0;
};

using IMServiceContextPtr = std::shared_ptr<IMServiceContext>;

} // namespace im

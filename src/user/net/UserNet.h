#pragma once

#include "user/net/UserNetDirectory.h"

#include "im/model/IMMessagePackets.h"
#include "im/net/ISubscribeNotify.h"

#include <memory>
#include <mutex>

// The profile-change notices on the IM link, both ways: the user's own nickname, signature and
// avatar changes go out as notices 30005, 30010 and 30011; the same notices about other users
// come in, are applied to the user table and the user-info cache, and are announced as event
// 3900 with the changed records (as the table held them before the change).
//
// Made by the program's entry point right after the IM service, subscribed from then on, kept
// for the process. Incoming notices arrive on "IMService.queue"; table and server work runs
// on a global queue, cache changes on the main thread (all counted); the event is posted from
// the global queue's thread.
class UserNet final : public im::ISubscribeNotify {
public:
    static constexpr quint32 kEventProfileChanged = 3900;

    static std::shared_ptr<UserNet> instance();

    // The user module's directory; nothing (the default) knows no user. Any thread.
    void setDirectory(std::shared_ptr<UserNetDirectory> directory);

    // Outgoing notices, sent from the caller's thread; dropped while the link is down.
    // `avatar` 1 after an uploaded picture (with `sysAvatar` 0), else the built-in number.
    void avatarChange(quint32 avatar, quint32 sysAvatar);
    // A null text sends nothing.
    void signChange(const QString& signature);
    void nickNameChange(const QString& nickname);

    void onMessageArrived(const im::IMReceivedPacketPtr& packet) override;

    // Posts event 3900 with the records.
    static void postNotification(const QList<UserNetProfile>& profiles);

private:
    UserNet();

    void onAvatarChange(const im::IMPictureNotify& notice);
    void onSignChange(const im::IMNickNotify& notice);
    void onSignNikeName(const im::IMNickNotify& notice);
    std::shared_ptr<UserNetDirectory> directory() const;

    mutable std::mutex m_mutex;
    std::shared_ptr<UserNetDirectory> m_directory; // guarded by m_mutex
};

#include "user/net/UserNet.h"

#include "user/net/detail/UnknownUserDirectory.h"

#include "im/net/IMCommand.h"
#include "im/net/IMOutPacketCreateManager.h"
#include "im/service/IMService.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

using namespace im;

namespace {

void onMainQueue(std::function<void()> block)
{
    dispatch_async_counted(platform::DispatchQueue::main(), std::move(block));
}

void onGlobalQueue(std::function<void()> block)
{
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), std::move(block));
}

} // namespace

std::shared_ptr<UserNet> UserNet::instance()
{
    // Kept by the IM service's subscription list for the life of the process.
    static const std::shared_ptr<UserNet> handler = [] {
        std::shared_ptr<UserNet> made(new UserNet());
        IMService::instance()->subscribe(made, {KQ_PERSONAL_SIGN_NOTIFY, KQ_PICTURE_NOTIFY, KQ_NICK_NOTIFY});
        return made;
    }();
    return handler;
}

UserNet::UserNet()
    : m_directory(std::make_shared<UnknownUserDirectory>())
{
}

void UserNet::setDirectory(std::shared_ptr<UserNetDirectory> directory)
{
    std::lock_guard lock(m_mutex);
    m_directory = directory ? std::move(directory) : std::make_shared<UnknownUserDirectory>();
}

std::shared_ptr<UserNetDirectory> UserNet::directory() const
{
    std::lock_guard lock(m_mutex);
    return m_directory;
}

void UserNet::avatarChange(quint32 avatar, quint32 sysAvatar)
{
    IMService::instance()->sendIMOutPacket(IMOutPacketCreateManager::sharedManager().create_KQ_PICTURE_NOTIFY(avatar, sysAvatar));
}

void UserNet::signChange(const QString& signature)
{
    if (signature.isNull())
        return;
    IMService::instance()->sendIMOutPacket(IMOutPacketCreateManager::sharedManager().create_KQ_PERSONAL_SIGN_NOTIFY(signature));
}

void UserNet::nickNameChange(const QString& nickname)
{
    if (nickname.isNull())
        return;
    IMService::instance()->sendIMOutPacket(IMOutPacketCreateManager::sharedManager().create_KQ_NICK_NOTIFY(nickname));
}

void UserNet::onMessageArrived(const IMReceivedPacketPtr& packet)
{
    switch (packet->header.wCmd) {
    case KQ_NICK_NOTIFY:
        if (const auto notice = std::dynamic_pointer_cast<IMNickNotify>(packet))
            onSignNikeName(*notice);
        return;
    case KQ_PERSONAL_SIGN_NOTIFY:
        if (const auto notice = std::dynamic_pointer_cast<IMNickNotify>(packet))
            onSignChange(*notice);
        return;
    case KQ_PICTURE_NOTIFY:
        if (const auto notice = std::dynamic_pointer_cast<IMPictureNotify>(packet))
            onAvatarChange(*notice);
        return;
    default: return;
    }
}

void UserNet::onAvatarChange(const IMPictureNotify& notice)
{
    const quint64 uid = notice.frd_uid;
    const quint32 sysAvatar = notice.sys_avatar;
    if (uid == 0)
        return;
    onGlobalQueue([users = directory(), uid, sysAvatar] {
        if (sysAvatar != 0) {
            // A built-in avatar: the number is all there is to know.
            users->removeAvatarImageCacheForUid(uid);
            std::optional<UserNetProfile> record = users->userInfoSyncWithUid(uid);
            if (!record)
                return;
            record->dwSysAvatar = sysAvatar;
            postNotification({*record});
            onMainQueue([users, uid, sysAvatar] { users->updateUserSysAvatar(sysAvatar, uid); });
            return;
        }
        // A picture of their own: the server says when it changed; a user whose stored stamp
        // already says so (and who is not marked for an update) is left alone.
        QList<UserNetProfile> changed;
        for (const UserFace& face : users->getUsersAvatarInfo({uid})) {
            // The stamp is a 32-bit time on the user's record.
            const auto changedAt = static_cast<quint32>(face.avatarUpdatetime);
            if (changedAt == 0)
                continue;
            std::optional<UserNetProfile> stored = users->getUserInfoWithUid(face.avatarUid.toULongLong());
            if (!stored || (stored->dwAvatarChange == changedAt && !stored->bIsNeedUpdateAvatar))
                continue;
            stored->dwSysAvatar = 0;
            stored->dwAvatarChange = changedAt;
            users->removeAvatarImageCacheForUid(uid);
            if (!users->saveUserInfo(*stored)) {
                // Announced, the change would show a picture the table does not know of.
                LOG_ERROR("the new avatar of user %llu could not be stored; it is not announced", stored->uid);
                continue;
            }
            changed.append(*stored);
        }
        if (changed.isEmpty())
            return;
        postNotification(changed);
        onMainQueue([users, changed] {
            for (const UserNetProfile& profile : changed)
                users->updateUserInfo(profile, profile.uid, false);
        });
    });
}

void UserNet::onSignChange(const IMNickNotify& notice)
{
    const quint64 uid = notice.uid;
    const QString signature = notice.value.value_or(QString());
    if (uid == 0)
        return;
    onGlobalQueue([users = directory(), uid, signature] {
        const std::optional<UserNetProfile> stored = users->getUserInfoWithUid(uid);
        if (!stored)
            return;
        onMainQueue([users, uid, signature] { users->updateUserSignature(signature, uid); });
        postNotification({*stored});
    });
}

void UserNet::onSignNikeName(const IMNickNotify& notice)
{
    const quint64 uid = notice.uid;
    const QString nickname = notice.value.value_or(QString());
    if (uid == 0)
        return;
    onGlobalQueue([users = directory(), uid, nickname] {
        const std::optional<UserNetProfile> stored = users->getUserInfoWithUid(uid);
        if (!stored)
            return;
        onMainQueue([users, uid, nickname] {
            users->userInfoWithUid(uid, [users, uid, nickname](std::optional<UserNetProfile> record) {
                if (!record)
                    return;
                record->strNickName = nickname;
                users->updateUserInfo(*record, uid, true);
            });
        });
        postNotification({*stored});
    });
}

void UserNet::postNotification(const QList<UserNetProfile>& profiles)
{
    UiNotification event = UiNotification::initWithCode(kEventProfileChanged, 200);
    event.setStrMsg(platform::localizedString(QStringLiteral("UserNet_notif_Msg_HeadModifyFailed")));
    event.setExData(QVariant::fromValue(profiles));
    event.postNotification();
}

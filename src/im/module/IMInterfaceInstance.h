#pragma once

#include "im/IMInterface.h"

#include "message/net/AudioNetDelegate.h"
#include "message/net/FileRequestNetDelegate.h"
#include "message/net/PicNetDelegate.h"

#include <memory>

class InterfaceFactory;

// The IM module's interface object: the logout's wait reads the IM service's requests still
// awaiting an answer, the login user's profile changes go out on the IM link through the
// profile-notice handler (UserNet), the message tables are upgraded at login, and from every
// login on it tells the picture, voice and file clients their folders, server and session.
// Stateless: every call reaches the process's IM service, handler and configuration, so it may
// be called from any thread.
class IMInterfaceInstance : public IMInterface,
                            public PicNetDelegate,
                            public AudioNetDelegate,
                            public FileRequestNetDelegate,
                            public std::enable_shared_from_this<IMInterfaceInstance> {
public:
    // Registers the creator of this interface (instead of the face's default), unless one is
    // registered already.
    static void registerInterface(InterfaceFactory& registry);

    int backgroundTaskCount() const override;

    void avatarChange(std::uint32_t isAvatar, std::uint32_t sysAvatar) override;
    void signChange(const QString& signature) override;
    void nickNameChange(const QString& nickName) override;

    // Upgrades the IM module's tables of the user database: the conversation rows, then the
    // messages; true only when both succeeded.
    bool databaseUpdate(std::int64_t localVersion) override;

    // Becomes the delegate of the picture, voice and file clients (held weakly by them), has the
    // group and public-service modules make their REST clients and cancels the application's
    // local notifications. Main thread.
    void handleNotifyDidLogin() override;
    // Forgets the chat screens' unsent texts, has the group module drop its request manager and
    // the public-service accounts their caches and REST client, and cancels the local
    // notifications. Main thread.
    void handleNotifyDidLogout() override;
    // Queues on a global queue (counted, so a logout waits): when the followed public-service
    // list may be refreshed, synchronises it (which also logs into the accounts) and saves the
    // time.
    void handleNotifyIMServiceStatusOnline() override;

    // The followed public-service list is refreshed at most once per this interval (25 hours),
    // measured either way, so a clock set back far also allows it.
    static constexpr double kPublicListUpdateInterval = 90000;
    // Seconds since 1970 of the last refresh for the current user; 0 when never.
    double getPublicSrvLastUpdateTime() const;
    void savePublicSrvUpdateTime(double secondsSince1970);
    bool canUpdatePublicList() const;

    QString audioSaveDirectory() override;
    QString pictureSaveDirectory() override;
    QString thumbPictureSaveDirectory() override;
    QString fileSaveDirectory() override;
    QString audioServerDomain() override;
    QString pictureServerDomain() override;
    QString fileServerDomain() override;
    QString audioServerSid() override;
    QString pictureServerSid() override;
    QString fileServerSid() override;
};

#pragma once

#include "shell/core/BaseInterface.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>

class InterfaceFactory;
class MessageStrategy;
class MsgBase;
class UIViewController;

// The instant-messaging module's interface object. The registry creates it first of all modules;
// the IM module's lifecycle operations (connect after login, close after logout) join it with
// the IM connection.
class IMInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // --- The IM screens (main thread; the caller pushes the screen) ---
    // Each forwards to the installed chat-screen factory (ChatScreenFactory.h), the chat
    // module's; a kind whose screen has not joined answers none.
    UIViewController* createRecentViewController();
    UIViewController* createChatController(std::uint64_t uid);
    UIViewController* createChatController(std::uint64_t uid, std::uint64_t unitId);
    UIViewController* createChatController(std::uint64_t uid, std::uint64_t unitId,
                                           const std::shared_ptr<MessageStrategy>& strategy);
    UIViewController* createChatController(std::uint64_t uid, const std::shared_ptr<MsgBase>& fowardMessage);
    UIViewController* createChatHistoryController(std::uint64_t uid, std::uint64_t unitId);
    UIViewController* createGroupHistoryController(const QString& groupId);
    UIViewController* createGroupChatController(const QString& groupId);
    UIViewController* createGroupChatController(const QString& groupId, const std::shared_ptr<MessageStrategy>& strategy);
    UIViewController* createGroupChatController(const QString& groupId, const std::shared_ptr<MsgBase>& fowardMessage);
    UIViewController* createFlowerThanksChatController(std::uint64_t uid, const QVariantMap& thankParam);
    UIViewController* createSystemAnnouncementController(const QString& groupId);
    UIViewController* createSystemMessageController();
    UIViewController* createPublicMessageController(std::uint64_t publicServiceId);
    UIViewController* createPersonChatManageViewController(std::uint64_t uid, std::uint64_t unitId);

    // Requests of the IM service still awaiting the server's answer (such as the empty push
    // token sent at logout); the logout waits a while for them. The IM module's interface
    // object (IMInterfaceInstance) reads the service's count; this default, where no IM module
    // is linked, answers 0.
    virtual int backgroundTaskCount() const { return 0; }

    // The login user's own profile changes, sent to the IM server as notices for the user's
    // contacts (avatar 30011, signature 30010, nickname 30005). The IM module's interface
    // object sends them through the user module's profile-notice handler (UserNet); this
    // default sends nothing.
    virtual void avatarChange(std::uint32_t /*isAvatar*/, std::uint32_t /*sysAvatar*/) {}
    virtual void signChange(const QString& /*signature*/) {}
    virtual void nickNameChange(const QString& /*nickName*/) {}

    // What the picture, voice and file clients of the file server ask: the media folders under
    // the configured cache path ("audio", "pic", "pic/thumb", "file"; each created when
    // missing), the shared file server's address and the session ids. The IM module's
    // interface object answers them; this default, where no IM module is linked, answers
    // empty texts (no folder, no server, no session).
    virtual QString audioSaveDirectory() { return {}; }
    virtual QString pictureSaveDirectory() { return {}; }
    virtual QString thumbPictureSaveDirectory() { return {}; }
    virtual QString fileSaveDirectory() { return {}; }
    virtual QString audioServerDomain() { return {}; }
    virtual QString pictureServerDomain() { return {}; }
    virtual QString fileServerDomain() { return {}; }
    virtual QString audioServerSid() { return {}; }
    virtual QString pictureServerSid() { return {}; }
    virtual QString fileServerSid() { return {}; }
};

#pragma once

#include "platform/Installable.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>

class MessageStrategy;
class MsgBase;
class UIViewController;

// Where the IM module's screen operations get their chat screens. The chat module installs its
// factory at start-up; this default makes no screen (every operation answers none), so a module
// linked without the chat screens opens nothing. Main thread. The caller pushes the screen.
class ChatScreenFactory : public platform::Installable<ChatScreenFactory> {
public:
    virtual ~ChatScreenFactory() = default;

    virtual UIViewController* createRecentViewController() { return nullptr; }
    virtual UIViewController* createChatController(std::uint64_t /*uid*/, std::uint64_t /*unitId*/) { return nullptr; }
    // The same chat sending through the caller's strategy.
    virtual UIViewController* createChatController(std::uint64_t /*uid*/, std::uint64_t /*unitId*/,
                                                   const std::shared_ptr<MessageStrategy>& /*strategy*/)
    {
        return nullptr;
    }
    // A one-to-one chat opened to thank for flowers.
    virtual UIViewController* createFlowerThanksChatController(std::uint64_t /*uid*/, const QVariantMap& /*thankParam*/)
    {
        return nullptr;
    }
    // The one-to-one chat's settings; the unit is not used.
    virtual UIViewController* createPersonChatManageViewController(std::uint64_t /*uid*/, std::uint64_t /*unitId*/)
    {
        return nullptr;
    }
    virtual UIViewController* createChatHistoryController(std::uint64_t /*uid*/, std::uint64_t /*unitId*/)
    {
        return nullptr;
    }
    virtual UIViewController* createChatControllerForwarding(std::uint64_t /*uid*/,
                                                             const std::shared_ptr<MsgBase>& /*message*/)
    {
        return nullptr;
    }
    virtual UIViewController* createGroupChatController(const QString& /*groupId*/) { return nullptr; }
    virtual UIViewController* createGroupChatController(const QString& /*groupId*/,
                                                        const std::shared_ptr<MessageStrategy>& /*strategy*/)
    {
        return nullptr;
    }
    virtual UIViewController* createGroupChatControllerForwarding(const QString& /*groupId*/,
                                                                  const std::shared_ptr<MsgBase>& /*message*/)
    {
        return nullptr;
    }
    virtual UIViewController* createGroupHistoryController(const QString& /*groupId*/) { return nullptr; }
    virtual UIViewController* createSystemMessageController() { return nullptr; }
    virtual UIViewController* createSystemAnnouncementController(const QString& /*groupIdText*/) { return nullptr; }
    virtual UIViewController* createPublicMessageController(std::uint64_t /*publicServiceId*/) { return nullptr; }

    // Forgets the chat screens' unsent texts (the IM module's logout). Main thread.
    virtual void removeAllMessageDrafts() {}
};

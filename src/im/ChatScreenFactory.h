#pragma once

#include "platform/Installable.h"

#include <QString>

#include <cstdint>
#include <memory>

class MsgBase;
class UIViewController;

// Where the IM module's screen operations get their chat screens. The chat module installs its
// factory at start-up; this default makes no screen (every operation answers none), so a module
// linked without the chat screens opens nothing. Main thread. The caller pushes the screen.
class ChatScreenFactory : public platform::Installable<ChatScreenFactory> {
public:
    virtual ~ChatScreenFactory() = default;

    virtual UIViewController* createChatController(std::uint64_t /*uid*/, std::uint64_t /*unitId*/) { return nullptr; }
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
    virtual UIViewController* createGroupHistoryController(const QString& /*groupId*/) { return nullptr; }
    virtual UIViewController* createSystemMessageController() { return nullptr; }
    virtual UIViewController* createSystemAnnouncementController(const QString& /*groupIdText*/) { return nullptr; }
    virtual UIViewController* createPublicMessageController(std::uint64_t /*publicServiceId*/) { return nullptr; }
};

#pragma once

#include "im/ChatScreenFactory.h"

// The chat module's screen factory: each operation builds one MessageViewController with the
// decorator chain and the cell-handler chain of its kind of conversation. Kinds whose links have
// not joined yet make no screen.
class ChatScreens : public ChatScreenFactory {
public:
    // Installs the factory as the IM module's (at start-up).
    static void install();

    UIViewController* createChatController(std::uint64_t uid, std::uint64_t unitId) override;
};

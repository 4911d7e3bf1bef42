#pragma once

#include "im/ChatScreenFactory.h"

#include <functional>
#include <memory>

class MessageDecorator;

// The chat module's screen factory: each operation builds one MessageViewController with the
// decorator chain and the cell-handler chain of its kind of conversation. Kinds whose links have
// not joined yet make no screen.
class ChatScreens : public ChatScreenFactory {
public:
    // Installs the factory as the IM module's (at start-up).
    static void install();

    // The flowers link of a one-to-one chain comes from the backpack module, which sits above
    // this one (its links extend the decorator base): it installs its maker at start-up. The
    // maker gets the peer and the chain's input link (none until that link joins). Without a
    // maker the chain goes without the link, which passes everything on anyway.
    using LinkMaker = std::function<std::shared_ptr<MessageDecorator>(std::uint64_t uid,
                                                                      const std::shared_ptr<MessageDecorator>& inputDecorator)>;
    static void setSendFlowerLinkMaker(LinkMaker maker);

    UIViewController* createChatController(std::uint64_t uid, std::uint64_t unitId) override;
};

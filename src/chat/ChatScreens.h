#pragma once

#include "im/ChatScreenFactory.h"

#include <functional>
#include <memory>

class ChatInputDecoratorDelegate;
class RecentViewController;
class MessageDecorator;
class MessageStrategy;
class RecentHandler;
using MessageStrategyPtr = std::shared_ptr<MessageStrategy>;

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
    // The thank-for-flowers link of the flower-thanks chat, from the same module: the maker gets
    // the thank parameters and the chat's send strategy, and the link it makes becomes the input
    // link's delegate. Without a maker that chain goes without the link.
    struct ThankLink {
        std::shared_ptr<MessageDecorator> link;
        ChatInputDecoratorDelegate* inputDelegate = nullptr; // owned by `link`
    };
    using ThankLinkMaker = std::function<ThankLink(const QVariantMap& thankParam, const MessageStrategyPtr& strategy)>;
    static void setThankForFlowerLinkMaker(ThankLinkMaker maker);
    // The application rows' link heads the conversation list's handler chain; it comes from the
    // application centre's message-cell library, which sits above this module and installs its
    // maker at start-up. The maker gets the list and the link to pass other rows to. Without a
    // maker the chain goes without the link, and application rows get the list's default cell.
    using RecentHandlerMaker = std::function<std::unique_ptr<RecentHandler>(RecentViewController* list,
                                                                            std::unique_ptr<RecentHandler> successor)>;
    static void setAppRecentHandlerMaker(RecentHandlerMaker maker);

    // The conversation list with its decorator and row-handler chains; the chat tab's container
    // builds it through here too.
    static RecentViewController* makeRecentViewController();
    UIViewController* createRecentViewController() override;
    UIViewController* createChatController(std::uint64_t uid, std::uint64_t unitId) override;
    UIViewController* createChatController(std::uint64_t uid, std::uint64_t unitId,
                                           const std::shared_ptr<MessageStrategy>& strategy) override;
    UIViewController* createFlowerThanksChatController(std::uint64_t uid, const QVariantMap& thankParam) override;
    // The group's record comes from the group module; a group it does not know opens no screen.
    // The chat with an entry link that forwards the message once the screen has loaded.
    UIViewController* createChatControllerForwarding(std::uint64_t uid, const std::shared_ptr<MsgBase>& message) override;
    UIViewController* createGroupChatControllerForwarding(const QString& groupId, const std::shared_ptr<MsgBase>& message) override;
    UIViewController* createGroupChatController(const QString& groupId) override;
    UIViewController* createGroupChatController(const QString& groupId, const std::shared_ptr<MessageStrategy>& strategy) override;
    UIViewController* createSystemMessageController() override;
    // The chat of the public-service account with that id.
    UIViewController* createPublicMessageController(std::uint64_t publicServiceId) override;
    UIViewController* createChatHistoryController(std::uint64_t uid, std::uint64_t unitId) override;
    UIViewController* createPersonChatManageViewController(std::uint64_t uid, std::uint64_t unitId) override;
    // A group the group module does not know gets an empty history.
    UIViewController* createGroupHistoryController(const QString& groupId) override;
    // The unit's announcements, of the group whose text key is given ("<unit>-u").
    UIViewController* createSystemAnnouncementController(const QString& groupIdText) override;
    void removeAllMessageDrafts() override;
};

#include "chat/ChatScreens.h"

#include "chat/controller/ChatMsgDecorator.h"
#include "chat/controller/MessageViewController.h"
#include "chat/controller/TextCellHandlers.h"

#include "user/core/UserInterface.h"

namespace {

ChatScreens::LinkMaker& sendFlowerLinkMaker()
{
    static ChatScreens::LinkMaker maker;
    return maker;
}

} // namespace

void ChatScreens::install()
{
    ChatScreenFactory::install(std::make_shared<ChatScreens>());
}

void ChatScreens::setSendFlowerLinkMaker(LinkMaker maker)
{
    sendFlowerLinkMaker() = std::move(maker);
}

UIViewController* ChatScreens::createChatController(std::uint64_t uid, std::uint64_t unitId)
{
    auto* screen = ZqBaseViewController::create<MessageViewController>();
    screen->setContentType(0);
    auto head = std::make_shared<ChatMsgDecorator>(uid);
    head->setUnitId(unitId);
    head->setController(screen);
    // The input and online-state links follow the flowers link as they join.
    const auto users = UserInterface::singleton();
    const bool robot = users && users->isRobotUid(uid);
    if (sendFlowerLinkMaker() && !robot) {
        if (std::shared_ptr<MessageDecorator> flowers = sendFlowerLinkMaker()(uid, nullptr)) {
            flowers->setController(screen);
            head->setPreviousDecorator(std::move(flowers));
        }
    }
    screen->setImDecoratorController(head);
    // The typing, friend-news and plain-text rows; the other kinds' handlers join the chain as
    // they come.
    screen->setCellHandler(std::make_unique<TypingCellHandler>(
        screen, std::make_unique<DynamicCellHandler>(screen, std::make_unique<PlainTextCellHandler>(screen, nullptr))));
    return screen;
}

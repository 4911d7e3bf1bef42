#include "chat/ChatScreens.h"

#include "chat/controller/ChatInputDecorator.h"
#include "chat/controller/ChatMessageStrategy.h"
#include "chat/controller/ChatMsgDecorator.h"
#include "chat/controller/MessageViewController.h"
#include "chat/controller/TextCellHandlers.h"

void ChatScreens::install()
{
    ChatScreenFactory::install(std::make_shared<ChatScreens>());
}

UIViewController* ChatScreens::createChatController(std::uint64_t uid, std::uint64_t unitId)
{
    auto* screen = ZqBaseViewController::create<MessageViewController>();
    screen->setContentType(0);
    // The flowers and online-state links follow the conversation as they join.
    auto head = std::make_shared<ChatMsgDecorator>(uid);
    head->setUnitId(unitId);
    head->setController(screen);
    auto input = std::make_shared<ChatInputDecorator>(std::make_shared<ChatMessageStrategy>(uid));
    input->setUid(uid);
    input->setController(screen);
    head->setPreviousDecorator(input);
    screen->setImDecoratorController(head);
    // The typing and plain-text rows; the other kinds' handlers join the chain as they come.
    screen->setCellHandler(std::make_unique<TypingCellHandler>(screen, std::make_unique<PlainTextCellHandler>(screen, nullptr)));
    return screen;
}

#include "chat/ChatScreens.h"

#include "chat/controller/ChatMsgDecorator.h"
#include "chat/controller/MessageViewController.h"

void ChatScreens::install()
{
    ChatScreenFactory::install(std::make_shared<ChatScreens>());
}

UIViewController* ChatScreens::createChatController(std::uint64_t uid, std::uint64_t unitId)
{
    auto* screen = ZqBaseViewController::create<MessageViewController>();
    screen->setContentType(0);
    // The flowers, input and online-state links follow the conversation as they join.
    auto head = std::make_shared<ChatMsgDecorator>(uid);
    head->setUnitId(unitId);
    head->setController(screen);
    screen->setImDecoratorController(head);
    return screen;
}

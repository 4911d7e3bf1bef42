#include "chat/ChatScreens.h"

#include "chat/controller/AudioCellHandler.h"
#include "chat/controller/ChatInputDecorator.h"
#include "chat/controller/ChatMessageStrategy.h"
#include "chat/controller/ChatMsgDecorator.h"
#include "chat/controller/FileCellHandler.h"
#include "chat/controller/MessageViewController.h"
#include "chat/controller/PictureCellHandlers.h"
#include "chat/controller/RichTextCellHandler.h"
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
    auto input = std::make_shared<ChatInputDecorator>(std::make_shared<ChatMessageStrategy>(uid));
    input->setUid(uid);
    input->setController(screen);
    // The flowers link keeps the input link and stands before it; the online-state link joins
    // later.
    std::shared_ptr<MessageDecorator> next = input;
    const auto users = UserInterface::singleton();
    const bool robot = users && users->isRobotUid(uid);
    if (sendFlowerLinkMaker() && !robot) {
        if (std::shared_ptr<MessageDecorator> flowers = sendFlowerLinkMaker()(uid, input)) {
            flowers->setController(screen);
            flowers->setPreviousDecorator(input);
            next = std::move(flowers);
        }
    }
    head->setPreviousDecorator(std::move(next));
    screen->setImDecoratorController(head);
    // The typing, friend-news, text, picture, voice and file rows; the other kinds' handlers join
    // the chain as they come, each made with the one after it. The voice rows stop playing when a
    // recording starts.
    auto audio = std::make_unique<AudioCellHandler>(screen, std::make_unique<FileCellHandler>(screen, nullptr));
    input->setAudioControlDelegate(audio.get());
    std::unique_ptr<CellHandler> handlers = std::move(audio);
    handlers = std::make_unique<GifCellHandler>(screen, std::move(handlers));
    handlers = std::make_unique<CatCellHandler>(screen, std::move(handlers));
    handlers = std::make_unique<PictureCellHandler>(screen, std::move(handlers));
    handlers = std::make_unique<RichTextCellHandler>(screen, std::move(handlers));
    handlers = std::make_unique<PlainTextCellHandler>(screen, std::move(handlers));
    handlers = std::make_unique<DynamicCellHandler>(screen, std::move(handlers));
    handlers = std::make_unique<TypingCellHandler>(screen, std::move(handlers));
    screen->setCellHandler(std::move(handlers));
    return screen;
}

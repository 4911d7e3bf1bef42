#include "chat/ChatScreens.h"

#include "chat/controller/AppRecentHandler.h"
#include "chat/controller/AudioCellHandler.h"
#include "chat/controller/ChatInputDecorator.h"
#include "chat/controller/ChatMessageStrategy.h"
#include "chat/controller/ChatMsgDecorator.h"
#include "chat/controller/ChatRecentHandler.h"
#include "chat/controller/FileCellHandler.h"
#include "chat/controller/GroupChatMsgDecorator.h"
#include "chat/controller/GroupChatRecentHandler.h"
#include "chat/controller/MessageViewController.h"
#include "chat/controller/PictureCellHandlers.h"
#include "chat/controller/PublicRecentHandler.h"
#include "chat/controller/RecentBirthdayDecorator.h"
#include "chat/controller/RecentChatDecorator.h"
#include "chat/controller/RecentCommonDecorator.h"
#include "chat/controller/RecentGroupChatDecorator.h"
#include "chat/controller/RecentNetWorkStatusDecorator.h"
#include "chat/controller/RecentPublicMessageDecorator.h"
#include "chat/controller/RecentSystemMessageDecorator.h"
#include "chat/controller/RecentViewController.h"
#include "chat/controller/RichTextCellHandler.h"
#include "chat/controller/SystemMessageCellHandler.h"
#include "chat/controller/SystemMessageDecorator.h"
#include "chat/controller/SystemRecentHandler.h"
#include "chat/controller/TextCellHandlers.h"
#include "chat/model/MessageStringCacheMgr.h"

#include "group/core/GroupInterface.h"

#include "user/core/UserInterface.h"

namespace {

ChatScreens::LinkMaker& sendFlowerLinkMaker()
{
    static ChatScreens::LinkMaker maker;
    return maker;
}

ChatScreens::ThankLinkMaker& thankLinkMaker()
{
    static ChatScreens::ThankLinkMaker maker;
    return maker;
}

// The media rows every chat ends with: rich texts, pictures, stickers, GIFs, voice and files;
// the voice rows stop playing when the input starts a recording.
std::unique_ptr<CellHandler> mediaRows(MessageViewController* screen, ChatInputDecorator& input)
{
    auto audio = std::make_unique<AudioCellHandler>(screen, std::make_unique<FileCellHandler>(screen, nullptr));
    input.setAudioControlDelegate(audio.get());
    std::unique_ptr<CellHandler> handlers = std::move(audio);
    handlers = std::make_unique<GifCellHandler>(screen, std::move(handlers));
    handlers = std::make_unique<CatCellHandler>(screen, std::move(handlers));
    handlers = std::make_unique<PictureCellHandler>(screen, std::move(handlers));
    return std::make_unique<RichTextCellHandler>(screen, std::move(handlers));
}

// The flowers link made by the backpack module, standing before `next`; none without a maker.
std::shared_ptr<MessageDecorator> flowersLink(MessageViewController* screen, std::uint64_t uid,
                                              const std::shared_ptr<MessageDecorator>& input,
                                              const std::shared_ptr<MessageDecorator>& next)
{
    if (!sendFlowerLinkMaker())
        return nullptr;
    std::shared_ptr<MessageDecorator> flowers = sendFlowerLinkMaker()(uid, input);
    if (flowers) {
        flowers->setController(screen);
        flowers->setPreviousDecorator(next);
    }
    return flowers;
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

void ChatScreens::setThankForFlowerLinkMaker(ThankLinkMaker maker)
{
    thankLinkMaker() = std::move(maker);
}

RecentViewController* ChatScreens::makeRecentViewController()
{
    auto* list = ZqBaseViewController::create<RecentViewController>();
    // Decorators, each built after the one it passes calls to; the last built is the head. The
    // link of the application rows joins with that module; the public-service link hears new
    // account messages once that module serves the accounts' information.
    std::shared_ptr<RecentDecorator> decorators = RecentDecorator::make<RecentCommonDecorator>(list, nullptr);
    decorators = RecentDecorator::make<RecentChatDecorator>(list, std::move(decorators));
    decorators = RecentDecorator::make<RecentGroupChatDecorator>(list, std::move(decorators));
    decorators = RecentDecorator::make<RecentPublicMessageDecorator>(list, std::move(decorators));
    decorators = RecentDecorator::make<RecentSystemMessageDecorator>(list, std::move(decorators));
    decorators = RecentDecorator::make<RecentBirthdayDecorator>(list, std::move(decorators));
    decorators = RecentDecorator::make<RecentNetWorkStatusDecorator>(list, std::move(decorators));
    list->setDecorator(std::move(decorators));
    // Row handlers, each built after the one it passes rows to; the last built is the head.
    std::unique_ptr<RecentHandler> handlers = std::make_unique<ChatRecentHandler>(list, nullptr);
    handlers = std::make_unique<GroupChatRecentHandler>(list, std::move(handlers));
    handlers = std::make_unique<PublicRecentHandler>(list, std::move(handlers));
    handlers = std::make_unique<SystemRecentHandler>(list, std::move(handlers));
    handlers = std::make_unique<AppRecentHandler>(list, std::move(handlers));
    list->setHandler(std::move(handlers));
    return list;
}

UIViewController* ChatScreens::createRecentViewController()
{
    return makeRecentViewController();
}

UIViewController* ChatScreens::createChatController(std::uint64_t uid, std::uint64_t unitId)
{
    return createChatController(uid, unitId, std::make_shared<ChatMessageStrategy>(uid));
}

UIViewController* ChatScreens::createChatController(std::uint64_t uid, std::uint64_t unitId,
                                                    const std::shared_ptr<MessageStrategy>& strategy)
{
    auto* screen = ZqBaseViewController::create<MessageViewController>();
    screen->setContentType(0);
    auto head = std::make_shared<ChatMsgDecorator>(uid);
    head->setUnitId(unitId);
    head->setController(screen);
    auto input = std::make_shared<ChatInputDecorator>(strategy);
    input->setUid(uid);
    input->setController(screen);
    // The flowers link keeps the input link and stands before it, except for a robot peer; the
    // online-state link joins later.
    std::shared_ptr<MessageDecorator> next = input;
    const auto users = UserInterface::singleton();
    const bool robot = users && users->isRobotUid(uid);
    if (!robot) {
        if (std::shared_ptr<MessageDecorator> flowers = flowersLink(screen, uid, input, input))
            next = std::move(flowers);
    }
    head->setPreviousDecorator(std::move(next));
    screen->setImDecoratorController(head);
    std::unique_ptr<CellHandler> handlers = mediaRows(screen, *input);
    handlers = std::make_unique<PlainTextCellHandler>(screen, std::move(handlers));
    handlers = std::make_unique<DynamicCellHandler>(screen, std::move(handlers));
    handlers = std::make_unique<TypingCellHandler>(screen, std::move(handlers));
    screen->setCellHandler(std::move(handlers));
    return screen;
}

UIViewController* ChatScreens::createFlowerThanksChatController(std::uint64_t uid, const QVariantMap& thankParam)
{
    auto* screen = ZqBaseViewController::create<MessageViewController>();
    const auto strategy = std::make_shared<ChatMessageStrategy>(uid);
    auto head = std::make_shared<ChatMsgDecorator>(uid);
    head->setController(screen);
    auto input = std::make_shared<ChatInputDecorator>(strategy);
    input->setUid(uid);
    input->setController(screen);
    // Message, flowers, thanks, input; no online state and no robot test.
    std::shared_ptr<MessageDecorator> next = input;
    if (thankLinkMaker()) {
        ThankLink thanks = thankLinkMaker()(thankParam, strategy);
        if (thanks.link) {
            thanks.link->setController(screen);
            thanks.link->setPreviousDecorator(next);
            input->setDelegate(thanks.inputDelegate);
            next = std::move(thanks.link);
        }
    }
    if (std::shared_ptr<MessageDecorator> flowers = flowersLink(screen, uid, input, next))
        next = std::move(flowers);
    head->setPreviousDecorator(std::move(next));
    screen->setImDecoratorController(head);
    std::unique_ptr<CellHandler> handlers = mediaRows(screen, *input);
    screen->setCellHandler(std::make_unique<PlainTextCellHandler>(screen, std::move(handlers)));
    return screen;
}

UIViewController* ChatScreens::createGroupChatController(const QString& groupId)
{
    const auto groups = GroupInterface::singleton();
    const GroupInfoPtr group = groups ? groups->getGroupInfoByStrGidOnMain(groupId) : nullptr;
    if (!group)
        return nullptr;
    return createGroupChatController(groupId, std::make_shared<GroupChatMessageStrategy>(groupId, group->groupImsType()));
}

UIViewController* ChatScreens::createGroupChatController(const QString& groupId, const std::shared_ptr<MessageStrategy>& strategy)
{
    const auto groups = GroupInterface::singleton();
    const GroupInfoPtr group = groups ? groups->getGroupInfoByStrGidOnMain(groupId) : nullptr;
    if (!group)
        return nullptr;
    auto* screen = ZqBaseViewController::create<MessageViewController>();
    screen->setContentType(1);
    auto head = std::make_shared<GroupChatMsgDecorator>(group);
    head->setController(screen);
    auto input = std::make_shared<ChatInputDecorator>(strategy);
    input->setController(screen);
    head->setPreviousDecorator(input);
    screen->setImDecoratorController(head);
    std::unique_ptr<CellHandler> handlers = mediaRows(screen, *input);
    handlers = std::make_unique<GroupPlainTextCellHandler>(screen, std::move(handlers), group);
    screen->setCellHandler(std::make_unique<DynamicCellHandler>(screen, std::move(handlers)));
    return screen;
}

UIViewController* ChatScreens::createSystemMessageController()
{
    auto* screen = ZqBaseViewController::create<MessageViewController>();
    auto decorator = std::make_shared<SystemMessageDecorator>();
    decorator->setController(screen);
    screen->setImDecoratorController(decorator);
    screen->setCellHandler(std::make_unique<SystemMessageCellHandler>(screen, nullptr));
    return screen;
}

void ChatScreens::removeAllMessageDrafts()
{
    MessageStringCacheMgr::instance().removeAllMessage();
}

#include "chat/ChatScreens.h"

#include "chat/controller/AudioCellHandler.h"
#include "chat/controller/ChatInputDecorator.h"
#include "chat/controller/ChatMessageStrategy.h"
#include "chat/controller/ChatHistoryDecorator.h"
#include "chat/controller/ChatMsgDecorator.h"
#include "chat/controller/FriendOnlineStatusDecorator.h"
#include "chat/controller/ChatRecentHandler.h"
#include "chat/controller/FileCellHandler.h"
#include "chat/controller/GroupChatMsgDecorator.h"
#include "chat/controller/GroupChatRecentHandler.h"
#include "chat/controller/GroupHistoryDecorator.h"
#include "chat/controller/MessageViewController.h"
#include "chat/controller/PersonChatManageViewController.h"
#include "chat/controller/ChatMessageFowardDecorator.h"
#include "chat/controller/GroupMessageFowardDecorator.h"
#include "chat/controller/PictureCellHandlers.h"
#include "chat/controller/PublicMsgCellHandler.h"
#include "chat/controller/PublicRecentHandler.h"
#include "chat/controller/PublicSrvChatMessageStrategy.h"
#include "chat/controller/PublicSrvMenuDecorator.h"
#include "chat/controller/PublicSrvMsgDecorator.h"
#include "chat/controller/RecentAppMessageDecorator.h"
#include "chat/controller/RecentBirthdayDecorator.h"
#include "chat/controller/RecentChatDecorator.h"
#include "chat/controller/RecentCommonDecorator.h"
#include "chat/controller/RecentGroupChatDecorator.h"
#include "chat/controller/RecentNetWorkStatusDecorator.h"
#include "chat/controller/RecentPublicMessageDecorator.h"
#include "chat/controller/RecentSystemMessageDecorator.h"
#include "chat/controller/RecentViewController.h"
#include "chat/controller/RichTextCellHandler.h"
#include "chat/controller/RoamMsgWebViewController.h"
#include "chat/view/ChatAudioContentView.h" // the history page holds its voice views
#include "chat/controller/SystemMessageCellHandler.h"
#include "chat/controller/SystemAnnouncementDecorator.h"
#include "chat/controller/SystemMessageDecorator.h"
#include "chat/controller/SystemRecentHandler.h"
#include "chat/controller/TextCellHandlers.h"
#include "chat/model/MessageStringCacheMgr.h"

#include "group/core/GroupInterface.h"

#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "shell/browser/ZqWebViewControllerFactory.h"

#include "platform/Bundle.h"

namespace {

// Long-press menu bits of which no menu item is made: the announcements' texts offer nothing.
constexpr quint64 kAnnouncementMenuMask = 2;
// The IM group type of the public-service accounts.
constexpr qint32 kPublicServiceGroupType = 40;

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

ChatScreens::RecentHandlerMaker& appRecentHandlerMaker()
{
    static ChatScreens::RecentHandlerMaker maker;
    return maker;
}

// The media rows every chat ends with: rich texts, pictures, stickers, GIFs, voice and files.
// `audioControl` gets the voice rows, which stop playing when it asks (a recording starts, a
// history is cleared).
std::unique_ptr<CellHandler> mediaRows(MessageViewController* screen,
                                       const std::function<void(AudioControlDelegate*)>& audioControl)
{
    auto audio = std::make_unique<AudioCellHandler>(screen, std::make_unique<FileCellHandler>(screen, nullptr));
    audioControl(audio.get());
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

// The history screens' rows: the chat's rows without the typing row; the decorator stops the
// voice rows when the history is cleared.
std::unique_ptr<CellHandler> historyRows(MessageViewController* screen, HistoryPagingDecorator& decorator)
{
    std::unique_ptr<CellHandler> handlers =
        mediaRows(screen, [&decorator](AudioControlDelegate* audio) { decorator.setAudioControlDelegate(audio); });
    handlers = std::make_unique<PlainTextCellHandler>(screen, std::move(handlers));
    return std::make_unique<DynamicCellHandler>(screen, std::move(handlers));
}

} // namespace

void ChatScreens::install()
{
    ChatScreenFactory::install(std::make_shared<ChatScreens>());
    // Screens of modules that do not link this one open the history page by its class name.
    ZqWebViewControllerFactory::sharedFactory().registerBrowserMaker(
        QStringLiteral("RoamMsgWebViewController"), [](const QUrl& page) { return new RoamMsgWebViewController(page); });
}

void ChatScreens::setSendFlowerLinkMaker(LinkMaker maker)
{
    sendFlowerLinkMaker() = std::move(maker);
}

void ChatScreens::setThankForFlowerLinkMaker(ThankLinkMaker maker)
{
    thankLinkMaker() = std::move(maker);
}

void ChatScreens::setAppRecentHandlerMaker(RecentHandlerMaker maker)
{
    appRecentHandlerMaker() = std::move(maker);
}

RecentViewController* ChatScreens::makeRecentViewController()
{
    auto* list = ZqBaseViewController::create<RecentViewController>();
    // Decorators, each built after the one it passes calls to; the last built is the head. The
    // public-service link hears new account messages once that module serves the accounts'
    // information.
    std::shared_ptr<RecentDecorator> decorators = RecentDecorator::make<RecentCommonDecorator>(list, nullptr);
    decorators = RecentDecorator::make<RecentChatDecorator>(list, std::move(decorators));
    decorators = RecentDecorator::make<RecentGroupChatDecorator>(list, std::move(decorators));
    decorators = RecentDecorator::make<RecentPublicMessageDecorator>(list, std::move(decorators));
    decorators = RecentDecorator::make<RecentSystemMessageDecorator>(list, std::move(decorators));
    decorators = RecentDecorator::make<RecentAppMessageDecorator>(list, std::move(decorators));
    decorators = RecentDecorator::make<RecentBirthdayDecorator>(list, std::move(decorators));
    decorators = RecentDecorator::make<RecentNetWorkStatusDecorator>(list, std::move(decorators));
    list->setDecorator(std::move(decorators));
    // Row handlers, each built after the one it passes rows to; the last built is the head (the
    // application rows' link, when its library installed it).
    std::unique_ptr<RecentHandler> handlers = std::make_unique<ChatRecentHandler>(list, nullptr);
    handlers = std::make_unique<GroupChatRecentHandler>(list, std::move(handlers));
    handlers = std::make_unique<PublicRecentHandler>(list, std::move(handlers));
    handlers = std::make_unique<SystemRecentHandler>(list, std::move(handlers));
    if (const RecentHandlerMaker& makeAppLink = appRecentHandlerMaker())
        handlers = makeAppLink(list, std::move(handlers));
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
    auto status = std::make_shared<FriendOnlineStatusDecorator>(uid);
    status->setController(screen);
    input->setPreviousDecorator(std::move(status));
    // The flowers link keeps the input link and stands before it, except for a robot peer.
    std::shared_ptr<MessageDecorator> next = input;
    const auto users = UserInterface::singleton();
    const bool robot = users && users->isRobotUid(uid);
    if (!robot) {
        if (std::shared_ptr<MessageDecorator> flowers = flowersLink(screen, uid, input, input))
            next = std::move(flowers);
    }
    head->setPreviousDecorator(std::move(next));
    screen->setImDecoratorController(head);
    std::unique_ptr<CellHandler> handlers =
        mediaRows(screen, [&input](AudioControlDelegate* audio) { input->setAudioControlDelegate(audio); });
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
    std::unique_ptr<CellHandler> handlers =
        mediaRows(screen, [&input](AudioControlDelegate* audio) { input->setAudioControlDelegate(audio); });
    screen->setCellHandler(std::make_unique<PlainTextCellHandler>(screen, std::move(handlers)));
    return screen;
}

namespace {

// Puts `forward` in front of the screen's chain.
UIViewController* withForwardingLink(UIViewController* made, std::shared_ptr<MessageDecorator> forward)
{
    auto* screen = static_cast<MessageViewController*>(made);
    if (!screen)
        return nullptr;
    forward->setController(screen);
    forward->setPreviousDecorator(screen->imDecoratorController()->shared_from_this());
    screen->setImDecoratorController(std::move(forward));
    return screen;
}

} // namespace

UIViewController* ChatScreens::createChatControllerForwarding(std::uint64_t uid, const std::shared_ptr<MsgBase>& message)
{
    return withForwardingLink(createChatController(uid, 0), std::make_shared<ChatMessageFowardDecorator>(message, uid));
}

UIViewController* ChatScreens::createGroupChatControllerForwarding(const QString& groupId, const std::shared_ptr<MsgBase>& message)
{
    const auto groups = GroupInterface::singleton();
    const GroupInfoPtr group = groups ? groups->getGroupInfoByStrGidOnMain(groupId) : nullptr;
    if (!group)
        return nullptr;
    return withForwardingLink(createGroupChatController(groupId), std::make_shared<GroupMessageFowardDecorator>(message, group));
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
    std::unique_ptr<CellHandler> handlers =
        mediaRows(screen, [&input](AudioControlDelegate* audio) { input->setAudioControlDelegate(audio); });
    handlers = std::make_unique<GroupPlainTextCellHandler>(screen, std::move(handlers), group);
    screen->setCellHandler(std::make_unique<DynamicCellHandler>(screen, std::move(handlers)));
    return screen;
}

UIViewController* ChatScreens::createPublicMessageController(std::uint64_t publicServiceId)
{
    const QString pspid = QString::number(publicServiceId);
    auto* screen = ZqBaseViewController::create<MessageViewController>();
    screen->setContentType(0);
    auto head = PublicSrvMsgDecorator::initWithPSPid(pspid);
    head->setController(screen);
    const auto strategy = std::make_shared<PublicSrvChatMessageStrategy>(pspid, kPublicServiceGroupType);
    auto input = PublicSrvMenuDecorator::initWithPSPid(pspid, strategy);
    input->setController(screen);
    head->setPreviousDecorator(input);
    screen->setImDecoratorController(head);
    std::unique_ptr<CellHandler> handlers = std::make_unique<PublicMsgCellHandler>(screen, nullptr);
    auto audio = std::make_unique<AudioCellHandler>(screen, std::move(handlers));
    input->setAudioControlDelegate(audio.get());
    handlers = std::make_unique<PictureCellHandler>(screen, std::move(audio));
    handlers = std::make_unique<TextCellHandler>(screen, std::move(handlers));
    screen->setCellHandler(std::make_unique<PlainTextCellHandler>(screen, std::move(handlers)));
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

UIViewController* ChatScreens::createChatHistoryController(std::uint64_t uid, std::uint64_t unitId)
{
    auto* screen = ZqBaseViewController::create<MessageViewController>();
    screen->setContentType(0);
    auto decorator = std::make_shared<ChatHistoryDecorator>(uid);
    decorator->setUnitId(quint32(unitId));
    decorator->setController(screen);
    screen->setImDecoratorController(decorator);
    screen->setCellHandler(historyRows(screen, *decorator));
    return screen;
}

UIViewController* ChatScreens::createPersonChatManageViewController(std::uint64_t uid, std::uint64_t)
{
    return PersonChatManageViewController::initWithUid(uid);
}

UIViewController* ChatScreens::createGroupHistoryController(const QString& groupId)
{
    const auto groups = GroupInterface::singleton();
    auto* screen = ZqBaseViewController::create<MessageViewController>();
    screen->setContentType(1);
    // A group the module does not know shows an empty history.
    auto decorator = std::make_shared<GroupHistoryDecorator>(groups ? groups->getGroupInfoByStrGidOnMain(groupId) : nullptr);
    decorator->setController(screen);
    decorator->startCounting();
    screen->setImDecoratorController(decorator);
    screen->setCellHandler(historyRows(screen, *decorator));
    return screen;
}

UIViewController* ChatScreens::createSystemAnnouncementController(const QString& groupIdText)
{
    auto group = std::make_shared<GroupInfo>();
    // The number the text starts with ("12-u" -> 12).
    qsizetype digits = 0;
    while (digits < groupIdText.size() && groupIdText.at(digits).isDigit())
        ++digits;
    group->dwGid = groupIdText.left(digits).toUInt();
    group->strName = platform::localizedString(QStringLiteral("CurRecentList_info_Name_HeadLineMsg"));
    group->dwUnitId = CurUserInfo::instance().dwUnitId();
    auto* screen = ZqBaseViewController::create<MessageViewController>();
    auto decorator = std::make_shared<SystemAnnouncementDecorator>(std::move(group));
    decorator->setController(screen);
    screen->setImDecoratorController(decorator);
    // Texts only; their cells offer no menu.
    auto richText = std::make_unique<TextCellHandler>(screen, nullptr);
    richText->setMenuTypeMask(kAnnouncementMenuMask);
    screen->setCellHandler(std::make_unique<PlainTextCellHandler>(screen, std::move(richText)));
    return screen;
}

void ChatScreens::removeAllMessageDrafts()
{
    MessageStringCacheMgr::instance().removeAllMessage();
}

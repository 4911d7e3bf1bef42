// The chat-screen factory's one-to-one and flower-thanks chains, the caller's strategy, and the
// conversation list's chains.
#include "ChatScreenTest.h"

#include "chat/controller/ChatInputDecorator.h"
#include "chat/controller/FriendOnlineStatusDecorator.h"
#include "chat/controller/ChatMessageStrategy.h"
#include "chat/controller/GroupChatMsgDecorator.h"
#include "app_center/msgcell/AppRecentHandler.h"
#include "chat/controller/AudioCellHandler.h"
#include "chat/controller/ChatRecentHandler.h"
#include "chat/controller/GroupChatRecentHandler.h"
#include "chat/controller/PublicRecentHandler.h"
#include "chat/controller/RecentAppMessageDecorator.h"
#include "chat/controller/RecentBirthdayDecorator.h"
#include "chat/controller/RecentChatDecorator.h"
#include "chat/controller/RecentCommonDecorator.h"
#include "chat/controller/RecentGroupChatDecorator.h"
#include "chat/controller/RecentNetWorkStatusDecorator.h"
#include "chat/controller/RecentPublicMessageDecorator.h"
#include "chat/controller/RecentSystemMessageDecorator.h"
#include "chat/controller/RecentViewController.h"
#include "chat/controller/SystemRecentHandler.h"
#include "chat/controller/FileCellHandler.h"
#include "chat/controller/PictureCellHandlers.h"
#include "chat/controller/RichTextCellHandler.h"
#include "chat/controller/TextCellHandlers.h"

#include "backpack/SendFlowerDecorator.h"
#include "backpack/ThankForFlowerDecorator.h"
#include "group/core/GroupInterface.h"
#include "user/core/UserInterface.h"

#include "shell/core/InterfaceFactory.h"

#include <typeinfo>

using namespace chattest;
using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kRobot = 10000;

// Users as the factory asks about them: one robot account.
class RobotAwareUsers : public UserInterface {
public:
    bool isRobotUid(std::uint64_t uid) override { return uid == kRobot; }
};

QStringList typeNames(const MessageViewController& screen)
{
    QStringList names;
    for (MessageDecorator* link = screen.imDecoratorController(); link; link = link->previousDecorator())
        names.append(QString::fromLatin1(typeid(*link).name()));
    return names;
}

QStringList handlerNames(const MessageViewController& screen)
{
    QStringList names;
    for (CellHandler* handler = screen.cellHandler(); handler; handler = handler->successor())
        names.append(QString::fromLatin1(typeid(*handler).name()));
    return names;
}

template<typename... T>
QStringList names()
{
    return QStringList{QString::fromLatin1(typeid(T).name())...};
}

class ChatFactoryTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [] { return std::make_shared<RobotAwareUsers>(); });
        SendFlowerDecorator::install();
        ThankForFlowerDecorator::install();
        AppRecentHandler::install();
    }
    void TearDown() override
    {
        ChatScreens::setSendFlowerLinkMaker({});
        ChatScreens::setThankForFlowerLinkMaker({});
        ChatScreens::setAppRecentHandlerMaker({});
        ChatScreenTest::TearDown();
    }
};

} // namespace

TEST_F(ChatFactoryTest, TheFlowersLinkIsLeftOutForARobotPeerOnlyAndThePeersStatusEndsTheChain)
{
    struct Case {
        const char* name;
        quint64 peer;
        QStringList chain;
    };
    const Case cases[] = {
        {"a student", kPeer, names<ChatMsgDecorator, SendFlowerDecorator, ChatInputDecorator, FriendOnlineStatusDecorator>()},
        {"a robot account", kRobot, names<ChatMsgDecorator, ChatInputDecorator, FriendOnlineStatusDecorator>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MessageViewController> chat(static_cast<MessageViewController*>(ChatScreens().createChatController(c.peer, 0)));
        EXPECT_EQ(typeNames(*chat), c.chain);
        MessageDecorator* last = chat->imDecoratorController();
        while (last->previousDecorator())
            last = last->previousDecorator();
        EXPECT_EQ(static_cast<FriendOnlineStatusDecorator*>(last)->uid(), c.peer);
        EXPECT_EQ(last->controller(), chat.get());
        EXPECT_EQ(handlerNames(*chat), (names<TypingCellHandler, DynamicCellHandler, PlainTextCellHandler, RichTextCellHandler,
                                              PictureCellHandler, CatCellHandler, GifCellHandler, AudioCellHandler, FileCellHandler>()));
    }
}

TEST_F(ChatFactoryTest, TheFlowerThanksChatThanksThroughTheInputsStrategyWithoutTypingOrNews)
{
    const QVariantMap thankParam{{QStringLiteral("flowerId"), 12}};
    std::unique_ptr<MessageViewController> chat(
        static_cast<MessageViewController*>(ChatScreens().createFlowerThanksChatController(kRobot, thankParam)));
    ASSERT_TRUE(chat);
    EXPECT_EQ(typeNames(*chat), (names<ChatMsgDecorator, SendFlowerDecorator, ThankForFlowerDecorator, ChatInputDecorator>()))
        << "no robot test and no online-state link";
    EXPECT_EQ(handlerNames(*chat), (names<PlainTextCellHandler, RichTextCellHandler, PictureCellHandler, CatCellHandler,
                                          GifCellHandler, AudioCellHandler, FileCellHandler>()));
    auto* head = static_cast<ChatMsgDecorator*>(chat->imDecoratorController());
    EXPECT_EQ(head->uid(), kRobot);
    EXPECT_EQ(head->unitId(), 0u);
    auto* flowers = static_cast<SendFlowerDecorator*>(head->previousDecorator());
    auto* thanks = static_cast<ThankForFlowerDecorator*>(flowers->previousDecorator());
    auto* input = static_cast<ChatInputDecorator*>(thanks->previousDecorator());
    EXPECT_EQ(flowers->chatInputDecorator().get(), input);
    EXPECT_EQ(thanks->thankParam(), thankParam);
    EXPECT_EQ(thanks->messageStrategy(), input->messageStrategy()) << "one strategy for both";
    EXPECT_EQ(input->delegate(), thanks);
    EXPECT_EQ(input->uid(), kRobot);
    EXPECT_EQ(chat->contentType(), 0u);
    for (MessageDecorator* link = head; link; link = link->previousDecorator())
        EXPECT_EQ(link->controller(), chat.get());
}

TEST_F(ChatFactoryTest, TheCallersStrategySendsForTheOneToOneAndTheGroupChat)
{
    GroupInterface::registerInterface(InterfaceFactory::factory());
    auto group = std::make_shared<GroupInfo>();
    group->dwGid = 501;
    group->strName = QStringLiteral("高数学习小组");
    GroupInterface::singleton()->saveGroupInfo(group);
    const auto strategy = std::make_shared<ChatMessageStrategy>(kPeer);
    const auto inputOf = [](MessageViewController& chat) {
        MessageDecorator* link = chat.imDecoratorController();
        while (link && !dynamic_cast<ChatInputDecorator*>(link))
            link = link->previousDecorator();
        return static_cast<ChatInputDecorator*>(link);
    };
    std::unique_ptr<MessageViewController> chat(static_cast<MessageViewController*>(ChatScreens().createChatController(kPeer, 4, strategy)));
    EXPECT_EQ(inputOf(*chat)->messageStrategy(), strategy);
    EXPECT_EQ(static_cast<ChatMsgDecorator*>(chat->imDecoratorController())->unitId(), 4u);
    std::unique_ptr<MessageViewController> groupChat(
        static_cast<MessageViewController*>(ChatScreens().createGroupChatController(QStringLiteral("501"), strategy)));
    ASSERT_TRUE(groupChat);
    EXPECT_EQ(inputOf(*groupChat)->messageStrategy(), strategy);
    EXPECT_TRUE(dynamic_cast<GroupChatMsgDecorator*>(groupChat->imDecoratorController()));
}

TEST_F(ChatFactoryTest, TheConversationListsChainsRunFromTheNetworkRowAndTheApplicationRowsDown)
{
    const std::unique_ptr<RecentViewController> list(ChatScreens::makeRecentViewController());
    QStringList decorators;
    for (RecentDecorator* link = list->decorator(); link; link = link->previousDecorator())
        decorators.append(QString::fromLatin1(typeid(*link).name()));
    EXPECT_EQ(decorators, (names<RecentNetWorkStatusDecorator, RecentBirthdayDecorator, RecentAppMessageDecorator, RecentSystemMessageDecorator,
                                 RecentPublicMessageDecorator, RecentGroupChatDecorator, RecentChatDecorator, RecentCommonDecorator>()));
    QStringList handlers;
    for (RecentHandler* link = list->handler(); link; link = link->successor())
        handlers.append(QString::fromLatin1(typeid(*link).name()));
    EXPECT_EQ(handlers, (names<AppRecentHandler, SystemRecentHandler, PublicRecentHandler, GroupChatRecentHandler, ChatRecentHandler>()));

    // Rows pass the application and public-service links on to the link of their kind; a kind
    // nobody serves gets no cell (the list then draws its default one).
    UITableView table(QRectF(0, 0, 320, 568), UITableViewStyle::Plain);
    struct Case {
        quint32 type;
        QString key;
        bool served;
    };
    for (const Case& c : {Case{RecentInfo::FriendRow, QString::number(kPeer), true}, Case{RecentInfo::GroupRow, u"501"_s, true},
                          Case{RecentInfo::SystemRow, QString(), true}, Case{4003, u"11_1111"_s, true},
                          Case{4005, u"7001"_s, true}}) {
        SCOPED_TRACE(c.type);
        auto row = std::make_shared<RecentInfo>();
        row->dwType = c.type;
        row->strUid = c.key;
        const std::unique_ptr<UITableViewCell> cell(list->handler()->cellRowForMessage(row, &table));
        EXPECT_EQ(cell != nullptr, c.served);
    }
}

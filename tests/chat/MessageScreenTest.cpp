#include "ChatScreenTest.h"

#include "chat/controller/AudioCellHandler.h"
#include "chat/controller/FileCellHandler.h"

#include "backpack/SendFlowerDecorator.h"
#include "backpack/core/ImagesFalling.h"
#include "chat/controller/ChatInputDecorator.h"
#include "chat/controller/PictureCellHandlers.h"
#include "chat/controller/RichTextCellHandler.h"
#include "chat/controller/TextCellHandlers.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/UserDefaults.h"

using namespace chattest;

namespace {

class MessageScreenTest : public ChatScreenTest {
protected:
    void TearDown() override
    {
        ChatScreenTest::TearDown();
        // What a case installs for the process goes, even when the case stopped early.
        ChatScreens::setSendFlowerLinkMaker({});
        MessageViewController::setBirthdayRangeJudge({});
    }
};

MsgBasePtr record(quint64 merge, quint32 subType = 1)
{
    auto message = std::make_shared<GroupMsg>();
    message->judgeMerge = merge;
    message->subType = subType;
    return message;
}

} // namespace

TEST_F(MessageScreenTest, TheOneToOneFactoryBuildsTheConversationAtTheHeadOfTheChain)
{
    ChatScreens factory;
    auto* chat = static_cast<MessageViewController*>(factory.createChatController(kPeer, 7));
    window->setRootViewController(chat);
    auto* head = dynamic_cast<ChatMsgDecorator*>(chat->imDecoratorController());
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->uid(), kPeer);
    EXPECT_EQ(head->unitId(), 7u);
    EXPECT_EQ(head->pageMessageCount(), 20);
    EXPECT_EQ(chat->contentType(), 0u);
    EXPECT_EQ(head->controller(), chat);
    EXPECT_TRUE(dynamic_cast<ChatInputDecorator*>(head->previousDecorator()))
        << "the input link follows: no flowers link before the backpack installs it";
    // Handlers in order: typing, friend news, plain text, rich text, picture, sticker, GIF, voice, files.
    CellHandler* handler = chat->cellHandler();
    EXPECT_TRUE(dynamic_cast<TypingCellHandler*>(handler));
    EXPECT_TRUE(dynamic_cast<DynamicCellHandler*>(handler = handler->successor()));
    EXPECT_TRUE(dynamic_cast<PlainTextCellHandler*>(handler = handler->successor()));
    EXPECT_TRUE(dynamic_cast<RichTextCellHandler*>(handler = handler->successor()));
    EXPECT_TRUE(dynamic_cast<PictureCellHandler*>(handler = handler->successor()));
    EXPECT_TRUE(dynamic_cast<CatCellHandler*>(handler = handler->successor()));
    EXPECT_TRUE(dynamic_cast<GifCellHandler*>(handler = handler->successor()));
    EXPECT_TRUE(dynamic_cast<AudioCellHandler*>(handler = handler->successor()));
    EXPECT_TRUE(dynamic_cast<FileCellHandler*>(handler = handler->successor()));
    EXPECT_EQ(handler->successor(), nullptr);
}

TEST_F(MessageScreenTest, TheFlowersLinkFollowsTheConversationAndPassesEverythingOn)
{
    SendFlowerDecorator::install();
    auto* chat = static_cast<MessageViewController*>(ChatScreens().createChatController(kPeer, 0));
    auto* flowers = dynamic_cast<SendFlowerDecorator*>(chat->imDecoratorController()->previousDecorator());
    ASSERT_NE(flowers, nullptr);
    EXPECT_EQ(flowers->uid(), kPeer);
    EXPECT_EQ(flowers->controller(), chat);
    EXPECT_TRUE(dynamic_cast<ChatInputDecorator*>(flowers->previousDecorator()));
    EXPECT_EQ(flowers->chatInputDecorator().get(), flowers->previousDecorator()) << "the flowers link keeps the input link";
    auto input = std::make_shared<RecordingDecorator>();
    flowers->setChatInputDecorator(input);
    EXPECT_EQ(flowers->chatInputDecorator(), input);

    // Every call reaches the end of the chain through the flowers link.
    flowers->setPreviousDecorator(input);
    window->setRootViewController(chat);
    EXPECT_TRUE(testsupport::waitUntil([&] { return input->ended > 0; }));
    EXPECT_EQ(input->loaded, 1);
    EXPECT_EQ(input->began, 1);
    ChatScreens::setSendFlowerLinkMaker({});
}

TEST_F(MessageScreenTest, RowHeightsFollowTheRowKindAndTheSenderNameRule)
{
    struct Case {
        const char* name;
        quint64 contentType;
        MsgDisplayItem row;
        qreal height;
    };
    const Case cases[] = {
        {"time row", 1, QStringLiteral("12:00"), 20},
        {"one-to-one message", 0, record(0), 50},
        {"group run start 0", 1, record(0), 80},
        {"group run start 1", 1, record(1), 80},
        {"group run member", 1, record(2), 50},
        {"microblog notice", 1, record(0, 11), 50},
    };
    openChat();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->setContentType(c.contentType);
        screen->arrChatMsg() = {c.row};
        EXPECT_EQ(screen->heightForRowAtIndexPath(screen->tableView(), NSIndexPath::indexPathForRow(0, 0)), c.height);
    }
}

TEST_F(MessageScreenTest, TappingATimeRowReachesTheHandlersWithItsText)
{
    db.addChat(QStringLiteral("hello"), at(10));
    openChat();
    auto* handler = static_cast<FixedHeightHandler*>(screen->cellHandler());
    ASSERT_EQ(screen->arrChatMsg().size(), 2);
    UITableView* table = screen->tableView();
    const QRectF rect = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    uikittest::tap(table->convertPointToView(rect.center(), nullptr));
    ASSERT_EQ(handler->selected.size(), 1);
    EXPECT_EQ(std::get<QString>(handler->selected.first()), std::get<QString>(screen->arrChatMsg().first()));
}

TEST_F(MessageScreenTest, FallingImagesMatchBirthdayWishesBeforeFlowers)
{
    struct Case {
        QString text;
        qsizetype images;
        QString first;
    };
    const Case cases[] = {
        {QStringLiteral("happy birthday to you"), 7, QStringLiteral("falling_blue.png")},
        {QStringLiteral("HaPpY   BirthDay"), 7, QStringLiteral("falling_blue.png")},
        {QStringLiteral("happy-birthday"), 0, {}},
        {QStringLiteral("祝你生日快樂"), 7, QStringLiteral("falling_blue.png")},
        {QStringLiteral("a FLOWER for you"), 3, QStringLiteral("falling_flower1.png")},
        {QStringLiteral("送花"), 3, QStringLiteral("falling_flower1.png")},
        {QStringLiteral("flower and 生日快乐"), 7, QStringLiteral("falling_blue.png")},
        {QStringLiteral("good night"), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QStringList names = MessageViewController::fallingImageNamesForText(c.text);
        EXPECT_EQ(names.size(), c.images);
        if (!names.isEmpty()) {
            EXPECT_EQ(names.first(), c.first);
        }
    }
    openChat();
    screen->ifCakeFallWithMsgStr(QStringLiteral("送你鲜花"));
    EXPECT_EQ(screen->imagesFalling()->imageNames().size(), 3);
    EXPECT_TRUE(screen->imagesFalling()->isFalling());
    // Fifty images over 5 s, the last landing within 10 s after.
    advance(std::chrono::seconds(16));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !screen->imagesFalling()->isFalling(); }));
}

TEST_F(MessageScreenTest, TheOnlineLabelShowsThePeersPointsOrOffline)
{
    openChat();
    UILabel* label = screen->lblLV();
    struct Case {
        qint32 kind;
        quint64 online;
        QString text;
    };
    const QString offline = platform::localizedString(QStringLiteral("SingleHeaderView_lb_Text_StatusOffline"));
    ASSERT_NE(offline, QStringLiteral("SingleHeaderView_lb_Text_StatusOffline"));
    const Case cases[] = {
        {2, 0, offline},
        {1, 1, QStringLiteral("PC")},
        {2, 1, QStringLiteral("Mobile")},
        {3, 1, QStringLiteral("PC\nMobile")},
    };
    for (const Case& c : cases) {
        screen->updateMutlpoint(c.kind, c.online);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->frame().height(), 44);
        EXPECT_LT(label->frame().right(), screen->navigationHeader()->rightButton()->frame().x());
    }
    const QRectF before = label->frame();
    screen->updateMutlpoint(4, 1);
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_EQ(label->frame(), before);
}

TEST_F(MessageScreenTest, TheEarpieceIconShowsOnlyInEarpieceMode)
{
    struct Case {
        QVariant setting;
        bool hidden;
    };
    const Case cases[] = {
        {QVariant(), true},
        {QStringLiteral("AVAudioSessionCategoryPlayback"), true},
        {QStringLiteral("AVAudioSessionCategoryPlayAndRecord"), false},
    };
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    for (const Case& c : cases) {
        if (c.setting.isValid())
            defaults.setObject(c.setting, QStringLiteral("AudioPlayerModel"));
        else
            defaults.removeObjectForKey(QStringLiteral("AudioPlayerModel"));
        openChat();
        EXPECT_EQ(screen->iconAudioTelReceiver()->isHidden(), c.hidden);
        window->setRootViewController(nullptr);
    }
    defaults.removeObjectForKey(QStringLiteral("AudioPlayerModel"));
}

TEST_F(MessageScreenTest, TheBirthdayIconShowsInRangeAndNeverLeftOfX38)
{
    openChat();
    screen->setTitleUserBirthday(QStringLiteral("01-05"));
    EXPECT_TRUE(screen->iconBirthday()->isHidden()) << "no birthday module: never in range";

    MessageViewController::setBirthdayRangeJudge([](const QString&) { return true; });
    struct Case {
        QString title;
        qreal rightAlpha;
    };
    const Case cases[] = {
        {QStringLiteral("张三"), 1},
        {QString(40, QChar(0x957F)), 1},
        {QString(40, QChar(0x957F)), 0},
    };
    for (const Case& c : cases) {
        screen->navigationHeader()->setupTitle(c.title);
        screen->navigationHeader()->rightButton()->setAlpha(c.rightAlpha);
        screen->setTitleUserBirthday(QStringLiteral("01-05"));
        EXPECT_FALSE(screen->iconBirthday()->isHidden());
        EXPECT_GE(screen->iconBirthday()->frame().x(), 38);
        EXPECT_EQ(screen->iconBirthday()->frame().size(), QSizeF(15, 20));
    }
    MessageViewController::setBirthdayRangeJudge({});
}

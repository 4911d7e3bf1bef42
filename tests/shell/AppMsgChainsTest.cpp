// The chains of application-message cell handlers as the modules install them when the
// application's registry is made: which handlers, in which order, per application type; what the
// handlers of the later modules do with a message (the birthday handler passes other kinds on,
// a prize tap stays with the lottery's); the message screen the application centre makes with its
// type's chain; and the screens those modules answer for the lower ones (the gift box, the
// received wishes, the recommendation screen).
#include "shell/MyInterfaceFactory.h"

#include "app_center/msgcell/AppMsgCellHandler.h"
#include "app_center/msgcell/AppMsgCellHandlerChains.h"
#include "app_center/msgcell/AppMsgViewController.h"
#include "app_center/ApplicationCenterInteface.h"
#include "shell/core/InterfaceFactory.h"
#include "backpack/BackPackModuleInterface.h"
#include "backpack/gift/GiftBoxViewController.h"
#include "backpack/core/BackPackInterface.h"
#include "lottery/LotteryMsgCellHandler.h"
#include "secondary/appmsg/BirthdayRemindMsgCellHandler.h"
#include "secondary/birthday_wishes/BirthdayWishesInterfaceInstance.h"
#include "secondary/birthday_wishes/controller/ReceivedWishesViewController.h"
#include "sns/controller/FriendRecommendViewController.h"
#include "sns/core/FriendRecommendFactory.h"
#include "square/controller/appmsg/JoinCommunityApproveMsgCellHandler.h"
#include "square/controller/appmsg/LifeNoticeMsgCellHandlers.h"

#include "message/ChatMsg.h"
#include "message/content/MessageContentBirthdayRemind.h"
#include "message/content/MessageContentText.h"

#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "platform/Bundle.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

using namespace Qt::StringLiterals;

namespace {

QString className(const AppMsgCellHandler& handler)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(handler).name(), nullptr, nullptr, &status);
    const QString readable = QString::fromLatin1(status == 0 ? name : typeid(handler).name());
    std::free(name);
    return readable;
}

QStringList chainOf(quint32 appType)
{
    QStringList names;
    const std::unique_ptr<AppMsgCellHandler> chain = AppMsgCellHandlerChains::chainForAppType(appType, nullptr);
    for (const AppMsgCellHandler* link = chain.get(); link; link = link->successor())
        names.append(className(*link));
    return names;
}

TEST(AppMsgChainsTest, EachOwnerInstallsItsChainsWhenTheRegistryIsMade)
{
    MyInterfaceFactory::factory();
    struct Case {
        quint32 appType;
        QStringList handlers; // first handler first
    };
    const Case cases[] = {
        {0, {u"DefaultAppMsgCellHandler"_s, u"AppCardMsgCellHandler"_s}},
        {10, {u"RankingMsgCellHandler"_s, u"AppMsgCellHandler"_s}},
        {11, {u"SendFlowerMsgCellHandler"_s, u"SendFlowerDefaultMsgCellHandler"_s}},
        {12, {u"BirthdayRemindMsgCellHandler"_s}},
        {13, {}},
        {15, {u"LotteryMsgCellHandler"_s}},
        {16, {u"AppMsgCellHandler"_s}},
        {19, {u"ExistItemMsgCellHandler"_s}},
        {25, {u"CommunityCreateMsgCellHandler"_s, u"JoinCommunityApproveMsgCellHandler"_s, u"JoinCommunityResultMsgCellHandler"_s}},
        {26, {u"TeamCreateMsgCellHandler"_s}},
        {99, {}},
    };
    for (const Case& row : cases)
        EXPECT_EQ(chainOf(row.appType), row.handlers) << "type " << row.appType;
}

// The end of a chain under test: answers every message and records what reached it.
class RecordingEnd : public AppMsgCellHandler {
public:
    double cellHeightForMessage(const MsgBasePtr& message) override
    {
        heights.append(message);
        return 42;
    }
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView*) override
    {
        cells.append(message);
        return cell.get();
    }
    void didSelectRow(const MsgBasePtr& message) override { selections.append(message); }

    std::unique_ptr<UITableViewCell> cell = std::make_unique<UITableViewCell>(UITableViewCellStyle::Default, u"end"_s);
    QList<MsgBasePtr> heights, cells, selections;
};

MsgBasePtr messageWith(MessageContentPtr content)
{
    auto message = std::make_shared<ChatMsg>();
    message->type = 101;
    message->content = std::move(content);
    return message;
}

TEST(AppMsgChainsTest, TheBirthdayHandlerPassesEveryOtherMessageOnWhole)
{
    auto end = std::make_unique<RecordingEnd>();
    RecordingEnd* recorded = end.get();
    BirthdayRemindMsgCellHandler birthday(std::move(end));
    const MsgBasePtr other = messageWith(std::make_shared<MessageContentPlainText>());
    EXPECT_EQ(birthday.cellHeightForMessage(other), 42);
    EXPECT_EQ(birthday.cellRowForMessage(other, nullptr), recorded->cell.get());
    birthday.didSelectRow(other);
    EXPECT_EQ(recorded->heights, QList<MsgBasePtr>{other});
    EXPECT_EQ(recorded->cells, recorded->heights);
    EXPECT_EQ(recorded->selections, recorded->heights);
    // Its own kind stays with it (tests/secondary draws and taps its rows).
    EXPECT_EQ(birthday.cellHeightForMessage(messageWith(std::make_shared<MessageContentBirthdayRemind>())), 60);
    EXPECT_EQ(recorded->heights.size(), 1);

    // Alone, it answers nothing for another kind.
    BirthdayRemindMsgCellHandler alone;
    EXPECT_EQ(alone.cellHeightForMessage(other), 0);
    EXPECT_EQ(alone.cellRowForMessage(other, nullptr), nullptr);
}

TEST(AppMsgChainsTest, APrizeTapOnARichTextMessageStaysWithTheHandlerAndOtherTapsGoOn)
{
    auto end = std::make_unique<RecordingEnd>();
    RecordingEnd* recorded = end.get();
    LotteryMsgCellHandler lottery(std::move(end));
    UITableViewCell bubble(UITableViewCellStyle::Subtitle, u"AppMsgCell"_s);
    AppMsgCellHandler::setRichTextRow({[](const MsgBasePtr&) { return 77.0; },
                                       [&bubble](const MsgBasePtr&, UITableView*, AppMsgCellHandler&) { return &bubble; }});

    const MsgBasePtr prize = messageWith(std::make_shared<MessageContentRichText>());
    prize->dbId = 7001;
    const MsgBasePtr plain = messageWith(std::make_shared<MessageContentPlainText>());
    // A prize message's row is the base's rich-text row; every other kind goes on.
    EXPECT_EQ(lottery.cellHeightForMessage(prize), 77);
    EXPECT_EQ(lottery.cellRowForMessage(prize, nullptr), &bubble);
    EXPECT_EQ(lottery.cellHeightForMessage(plain), 42);
    EXPECT_EQ(lottery.cellRowForMessage(plain, nullptr), recorded->cell.get());
    AppMsgCellHandler::setRichTextRow({});

    // Without a message screen the draw it opens has nowhere to go (tests/lottery pushes it).
    lottery.didSelectRow(prize);
    EXPECT_TRUE(recorded->selections.isEmpty());
    lottery.didSelectRow(plain);
    EXPECT_EQ(recorded->selections, QList<MsgBasePtr>{plain});
}

TEST(AppMsgChainsTest, TheMessageScreenOfAnApplicationGetsItsTypesChainLinkedToIt)
{
    MyInterfaceFactory::factory();
    const auto center = std::dynamic_pointer_cast<ApplicationCenterInteface>(InterfaceFactory::factory().applicationCenterInteface());
    ASSERT_TRUE(center);
    struct Case {
        quint32 appId;
        QString appCode;
        QStringList handlers;
    };
    const Case cases[] = {
        {11, u"1113"_s,
         {u"CommunityCreateMsgCellHandler"_s, u"JoinCommunityApproveMsgCellHandler"_s, u"JoinCommunityResultMsgCellHandler"_s}},
        {45, u"4514"_s, {u"RankingMsgCellHandler"_s, u"AppMsgCellHandler"_s}},
        {45, u"4510"_s, {u"AppMsgCellHandler"_s}},
        {11, u"1110"_s, {}}, // type 13
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.appCode.toStdString());
        std::unique_ptr<UIViewController> made(center->createAppMsgControllerWithAppId(row.appId, row.appCode));
        auto* screen = dynamic_cast<AppMsgViewController*>(made.get());
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->appID(), row.appId);
        EXPECT_EQ(screen->sCode(), row.appCode);
        QStringList names;
        for (AppMsgCellHandler* link = screen->cellHandler(); link; link = link->successor()) {
            names.append(className(*link));
            EXPECT_EQ(link->controller(), screen);
        }
        EXPECT_EQ(names, row.handlers);
    }
}

TEST(AppMsgChainsTest, TheLaterModulesScreensForTheLowerOnes)
{
    // Before the friends module installs its maker, no recommendation screen is made.
    EXPECT_EQ(FriendRecommendFactory::current()->createFriendRecommendViewController(), nullptr);

    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    MyInterfaceFactory::factory();
    const auto backpack = BackPackInterface::backPackInterface();
    ASSERT_TRUE(backpack);
    EXPECT_TRUE(std::dynamic_pointer_cast<BackPackModuleInterface>(backpack)) << "the module's object, not the core's";
    std::unique_ptr<UIViewController> giftBox(backpack->createGiftBoxViewControllerForIM());
    const auto* ownScreen = dynamic_cast<GiftBoxViewController*>(giftBox.get());
    ASSERT_TRUE(ownScreen) << "the gift box, as a screen of its own";
    EXPECT_EQ(ownScreen->viewType, 1);
    const auto wishes = BirthdayWishesInterface::birthdayWishesInterface();
    ASSERT_TRUE(wishes);
    EXPECT_TRUE(std::dynamic_pointer_cast<BirthdayWishesInterfaceInstance>(wishes)) << "the birthday module's face";
    std::unique_ptr<UIViewController> received(wishes->createReceivedWishesViewController());
    EXPECT_TRUE(dynamic_cast<ReceivedWishesViewController*>(received.get())) << "the wishes received, as their own screen";

    std::unique_ptr<UIViewController> screen(FriendRecommendFactory::current()->createFriendRecommendViewController());
    auto* recommend = dynamic_cast<FriendRecommendViewController*>(screen.get());
    ASSERT_TRUE(recommend);
    recommend->view(); // loads the view and its header
    ZqCommonNavigationHeader* header = recommend->navigationHeader();
    ASSERT_TRUE(header->centerTitleLabel());
    EXPECT_EQ(header->centerTitleLabel()->text(), u"好友推荐"_s);
    ASSERT_TRUE(header->leftButton());
    EXPECT_FALSE(header->leftButton()->isHidden());
}

} // namespace

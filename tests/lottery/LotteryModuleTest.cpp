// The lottery's module: its interface object's two draw factories and its login and logout
// hooks (one request manager from each login to the next logout), the prize messages of both
// lottery applications, whose taps push one new draw screen each from the message screen, and
// the prompt overlay that offers a draw.
#include "lottery/LotteryAppMsgChains.h"
#include "lottery/LotteryInterface.h"
#include "lottery/LotteryViewController.h"
#include "lottery/net/LotteryCache.h"
#include "lottery/view/LotteryMessageView.h"

#include "UIKitTestSupport.h"

#include "app_center/msgcell/AppMsgCellHandlerChains.h"
#include "app_center/msgcell/AppMsgScreen.h"
#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentText.h"
#include "shell/core/InterfaceFactory.h"
#include "testsupport/TempSandbox.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// An application's message screen as the handlers see it: the screen they push from.
class MessageScreenHost : public AppMsgScreen {
public:
    UITableView* tableView() const override { return nullptr; }
    UIViewController* viewController() override { return screen; }
    UIViewController* screen = nullptr; // owned by the navigation controller
};

MsgBasePtr messageWith(MessageContentPtr content)
{
    auto message = std::make_shared<ChatMsg>();
    message->type = 100;
    message->content = std::move(content);
    return message;
}

class LotteryModuleTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        navigation = new UINavigationController(new UIViewController);
        window->setRootViewController(navigation);
        host.screen = new UIViewController;
        navigation->pushViewController(host.screen, false);
        lottery_app_msg::installLotteryAppMsgChains();
    }
    void TearDown() override
    {
        AppMsgCellHandlerChains::install(lottery_app_msg::kLotteryAppType, {});
        LotteryCache::shareInstance().deleteNetRequestmanager();
        UIKitTest::TearDown();
        platform::Bundle::setMainResourcePath({});
    }

    qsizetype drawScreens() const
    {
        qsizetype count = 0;
        for (UIViewController* screen : navigation->viewControllers())
            count += dynamic_cast<LotteryViewController*>(screen) ? 1 : 0;
        return count;
    }

    testsupport::TempSandbox sandbox;
    UINavigationController* navigation = nullptr; // owned by the window
    MessageScreenHost host;
};

} // namespace

TEST_F(LotteryModuleTest, TheInterfaceIsRegisteredAndItsFactoriesMakeDrawScreensOnTheirTickets)
{
    LotteryInterface::registerInterface(InterfaceFactory::factory());
    const auto lottery = InterfaceFactory::factory().interfaceFor<LotteryInterface>(InterfaceFactory::kLotteryInterface);
    ASSERT_TRUE(lottery);

    const std::unique_ptr<UIViewController> ordinary(lottery->createLotteryViewController());
    const auto* draw = dynamic_cast<LotteryViewController*>(ordinary.get());
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->itemType(), 10000);
    const std::unique_ptr<UIViewController> special(lottery->specialDayLotteryViewControllerWithItemType(10001));
    const auto* specialDraw = dynamic_cast<LotteryViewController*>(special.get());
    ASSERT_TRUE(specialDraw);
    EXPECT_EQ(specialDraw->itemType(), 10001);
}

TEST_F(LotteryModuleTest, TheHooksHoldOneRequestManagerFromEachLoginToTheNextLogout)
{
    LotteryInterface lottery;
    LotteryCache& cache = LotteryCache::shareInstance();
    EXPECT_FALSE(cache.netManager()) << "none before the first login";
    lottery.handleNotifyDidLogin();
    const auto first = cache.netManager();
    ASSERT_TRUE(first);
    lottery.handleNotifyDidLogin();
    EXPECT_EQ(cache.netManager(), first) << "a second login without a logout keeps the manager";
    lottery.handleNotifyDidLogout();
    EXPECT_FALSE(cache.netManager());
    lottery.handleNotifyDidLogout();
    EXPECT_FALSE(cache.netManager());
    lottery.handleNotifyDidLogin();
    EXPECT_TRUE(cache.netManager());
    EXPECT_NE(cache.netManager(), first);
}

TEST_F(LotteryModuleTest, ATapOnAPrizeMessageOfEitherApplicationPushesOneDrawScreen)
{
    struct Case {
        qint64 appId;
        const char* appCode;
    } const cases[] = {{1064, "9180"}, {9122, "9180"}};
    qsizetype pushed = 0;
    for (const Case& c : cases) {
        const quint32 type = ChatMsgProcess::appTypeFromAppid(c.appId, QString::fromLatin1(c.appCode));
        ASSERT_EQ(type, lottery_app_msg::kLotteryAppType) << c.appId;
        const std::unique_ptr<AppMsgCellHandler> chain = AppMsgCellHandlerChains::chainForAppType(type, &host);
        ASSERT_TRUE(chain) << c.appId;
        EXPECT_FALSE(chain->successor());
        chain->didSelectRow(messageWith(std::make_shared<MessageContentRichText>()));
        ASSERT_TRUE(waitAdvancing([&] { return drawScreens() == pushed + 1; })) << c.appId;
        ++pushed;
        const auto* draw = dynamic_cast<LotteryViewController*>(navigation->topViewController());
        ASSERT_TRUE(draw) << c.appId;
        EXPECT_EQ(draw->itemType(), 10000);

        chain->didSelectRow(messageWith(std::make_shared<MessageContentPlainText>()));
        advance(std::chrono::milliseconds(500));
        EXPECT_EQ(drawScreens(), pushed) << "another kind of message opens nothing";
    }

    const std::unique_ptr<AppMsgCellHandler> orphan = AppMsgCellHandlerChains::chainForAppType(15, nullptr);
    ASSERT_TRUE(orphan);
    orphan->didSelectRow(messageWith(std::make_shared<MessageContentRichText>()));
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(drawScreens(), pushed) << "without a message screen a tap opens nothing";
}

TEST_F(LotteryModuleTest, ThePromptOverlayLaysOutItsBoxAndTellsTheCountOfDraws)
{
    const std::unique_ptr<LotteryMessageView> plain(new LotteryMessageView());
    EXPECT_EQ(plain->frame(), QRectF(0, 0, 320, 568));
    EXPECT_EQ(plain->viewShow()->frame(), QRectF(20, 120, 280, 160));
    EXPECT_EQ(plain->lblTitle()->text(), u"马上抽奖"_s);
    EXPECT_TRUE(plain->lblMeg()->text().isEmpty());
    EXPECT_EQ(plain->btnRight()->frame(), QRectF(10, 100, 120, 40));
    EXPECT_EQ(plain->btnLeft()->frame(), QRectF(150, 100, 120, 40));
    EXPECT_EQ(plain->btnRight()->titleForState(UIControlStateFlag::Normal), u"稍后再说"_s);

    const std::unique_ptr<LotteryMessageView> counted(LotteryMessageView::initWithLotteryCount(3));
    EXPECT_EQ(counted->viewShow()->frame(), QRectF(20, 120, 280, 190));
    EXPECT_EQ(counted->lblMeg()->text(), u"恭喜你获得了3次抽奖机会，快去试试手气吧！"_s);
    EXPECT_EQ(counted->lblMeg()->frame(), QRectF(20, 70, 240, 40));
    EXPECT_EQ(counted->btnRight()->frame(), QRectF(10, 140, 120, 40));
    EXPECT_EQ(counted->btnLeft()->frame(), QRectF(150, 140, 120, 40));
}

TEST_F(LotteryModuleTest, ThePromptsButtonsCloseItAndDrawNowPushesFromTheScreenThatShowedIt)
{
    struct Case {
        const char* name;
        bool later;
        bool delegate;
        qsizetype draws;
    } const cases[] = {
        {"later", true, true, 0},
        {"draw now without a screen", false, false, 0},
        {"draw now", false, true, 1},
    };
    for (const Case& c : cases) {
        QPointer<LotteryMessageView> overlay = LotteryMessageView::initWithLotteryCount(2);
        host.screen->view()->addSubview(overlay);
        if (c.delegate)
            overlay->setFarhterDelegate(host.screen);
        const qsizetype before = drawScreens();
        uikittest::tapView(c.later ? overlay->btnRight() : overlay->btnLeft());
        ASSERT_TRUE(waitAdvancing([&] { return !overlay; })) << c.name;
        advance(std::chrono::milliseconds(500));
        EXPECT_EQ(drawScreens() - before, c.draws) << c.name;
    }
}

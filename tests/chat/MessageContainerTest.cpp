// The chat tab's container: its title bar (geometry, buttons, the junior-request badge), the
// two pages switched by the segment control, and the new students' guide handing over.
#include "ChatScreenTest.h"

#include "chat/controller/MessageContainerNeighbours.h"
#include "chat/controller/MessageContainerViewController.h"
#include "chat/controller/RecentViewController.h"

#include "ui_framework/controller/UIBaseTabBarController.h"
#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/CustomSegmentControl.h"

#include "im/service/IMService.h"

#include "foundation/event/UiNotification.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextField.h"

#include "platform/NotificationCenter.h"

#include <atomic>
#include <thread>

namespace message_container_test {

// A screen a button opens, remembering how it was asked for.
class OpenedScreen : public ZqBaseViewController {};

class MessageContainerTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        im::IMService::instance()->setCanConnect(false);
    }

    void open(MessageContainerNeighbours neighbours = {})
    {
        MessageContainerNeighbours::install(std::move(neighbours));
        container = ZqBaseViewController::create<MessageContainerViewController>();
        navigation = new UINavigationController(container);
        navigation->setNavigationBarHidden(true);
        auto* tabs = new UIBaseTabBarController();
        tabs->setViewControllers({navigation});
        window->setRootViewController(tabs);
        advance(std::chrono::milliseconds(50));
    }
    void TearDown() override
    {
        ChatScreenTest::TearDown();
        MessageContainerNeighbours::install({});
        // The list allows the IM service to connect: put back the process's default.
        im::IMService::instance()->setCanConnect(false);
    }

    MessageNavgationbarView* bar() const { return container->titleBarView(); }
    bool badgeShown() const { return !bar()->badgeView()->isHidden(); }
    void tapSegment(int index)
    {
        uikittest::tapView(bar()->segmentControl()->segmentArray().at(index));
        advance(std::chrono::milliseconds(500));
    }
    // A text field on the page, holding the keyboard.
    static UITextField* focusedFieldOn(UIViewController* page)
    {
        auto* field = new UITextField(QRectF(10, 10, 100, 30));
        page->view()->addSubview(field);
        field->becomeFirstResponder();
        return field;
    }

    MessageContainerViewController* container = nullptr; // owned by the navigation controller
    UINavigationController* navigation = nullptr;        // owned by the tab bar controller
};

TEST_F(MessageContainerTest, TheTitleBarPlacesItsPartsOnTheThreeHundredTwentyPointBar)
{
    MessageContainerNeighbours neighbours;
    neighbours.haveLastUnReadJuniorInfo = [] { return true; };
    open(neighbours);
    ASSERT_TRUE(testsupport::waitUntil([this] { return badgeShown(); }));
    advance(std::chrono::milliseconds(300));
    uikittest::saveGalleryImage(QStringLiteral("chat_tab_container.png"));
    EXPECT_EQ(bar()->segmentControl()->frame(), QRectF(0, 0, 216, 44));
    EXPECT_EQ(bar()->thumbImageView()->frame(), QRectF(0, 41, 108, 3));
    EXPECT_EQ(bar()->photoWallButton()->frame(), QRectF(221, 0, 42, 42));
    EXPECT_EQ(bar()->addFriendButton()->frame(), QRectF(273, 0, 42, 42));
    // Both pages exist once the view is built, side by side in an area the user cannot drag.
    ASSERT_NE(container->addrBookViewController(), nullptr);
    EXPECT_EQ(container->recentViewController()->view()->frame().x(), 0);
    EXPECT_EQ(container->addrBookViewController()->view()->frame().x(), 320);
    EXPECT_FALSE(container->contentScrollView()->isScrollEnabled());
    EXPECT_EQ(container->contentScrollView()->contentOffset(), QPointF(0, 0));
}

TEST_F(MessageContainerTest, SwitchingPagesMovesTheAreaAndTheUnderlineAndHidesTheKeyboardOfThePageLeft)
{
    open();
    RecentViewController* list = container->recentViewController();
    UIViewController* addrBook = container->addrBookViewController();
    UITextField* listField = focusedFieldOn(list);
    ASSERT_TRUE(listField->isFirstResponder());

    tapSegment(1);
    EXPECT_EQ(container->contentScrollView()->contentOffset(), QPointF(320, 0));
    EXPECT_EQ(bar()->thumbImageView()->frame().x(), 108);
    EXPECT_FALSE(listField->isFirstResponder());
    EXPECT_EQ(container->recentViewController(), list);
    EXPECT_EQ(container->addrBookViewController(), addrBook);

    // The selected segment tapped again changes nothing.
    UITextField* addrBookField = focusedFieldOn(addrBook);
    tapSegment(1);
    EXPECT_EQ(container->contentScrollView()->contentOffset(), QPointF(320, 0));
    EXPECT_TRUE(addrBookField->isFirstResponder());

    tapSegment(0);
    EXPECT_EQ(container->contentScrollView()->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(bar()->thumbImageView()->frame().x(), 0);
    EXPECT_FALSE(addrBookField->isFirstResponder());
    EXPECT_EQ(bar()->segmentControl()->selectIndex(), 0);

    // Other indexes are ignored.
    container->showViewAtIndex(2);
    EXPECT_EQ(container->recentViewController(), list);
}

TEST_F(MessageContainerTest, TheBadgeFollowsTheQueryTheJuniorRequestEventAndTheReadNotice)
{
    struct Case {
        const char* name;
        bool waitingAtStart;
        QStringList posts; // "1906" from a service thread, or the read notice
        bool shown;
    };
    const QString read = MessageNavgationbarView::kJuniorsRequestHadReadNotification;
    const QList<Case> cases = {
        {"none waiting", false, {}, false},
        {"one waiting", true, {}, true},
        {"a request arrives", false, {QStringLiteral("1906")}, true},
        {"two requests arrive", false, {QStringLiteral("1906"), QStringLiteral("1906")}, true},
        {"read while shown", true, {read}, false},
        {"read while hidden", false, {read}, false},
        {"arrives after reading", true, {read, QStringLiteral("1906")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> asked = 0;
        MessageContainerNeighbours neighbours;
        neighbours.haveLastUnReadJuniorInfo = [&asked, waiting = c.waitingAtStart] {
            ++asked;
            return waiting;
        };
        open(neighbours);
        ASSERT_TRUE(testsupport::waitUntil([&] { return asked > 0 && pendingDispatchCount() == 0; }));
        for (const QString& post : c.posts) {
            std::thread([post] {
                if (post == QStringLiteral("1906"))
                    UiNotification::initWithCode(MessageNavgationbarView::kJuniorRequestEvent, 200).postNotification();
                else
                    platform::NotificationCenter::defaultCenter().post(post);
            }).join();
            ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        }
        EXPECT_EQ(badgeShown(), c.shown);
        EXPECT_EQ(bar()->badgeView()->badgeText(), QStringLiteral("1"));
        closeChatScreen(*window);
    }
}

TEST_F(MessageContainerTest, TheGuideHandsOverToTheAddressBookOncePerPosting)
{
    open();
    int handedOn = 0;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        MessageContainerViewController::kGuide2DisappearNotification, [&handedOn](const platform::Notification&) { ++handedOn; });

    platform::NotificationCenter::defaultCenter().post(MessageContainerViewController::kGuide1DisappearNotification);
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(handedOn, 1);
    EXPECT_EQ(bar()->segmentControl()->selectIndex(), 1);
    EXPECT_EQ(container->contentScrollView()->contentOffset(), QPointF(320, 0));

    platform::NotificationCenter::defaultCenter().post(MessageContainerViewController::kGuide1DisappearNotification);
    EXPECT_EQ(handedOn, 2);
}

TEST_F(MessageContainerTest, TheButtonsPushWhatTheirModulesMakeAndNothingWithoutThem)
{
    QList<QPair<int, int>> photoWallAsks;
    MessageContainerNeighbours neighbours;
    neighbours.makePhotoWall = [&photoWallAsks](int style, int data) -> UIViewController* {
        photoWallAsks.append({style, data});
        return ZqBaseViewController::create<OpenedScreen>();
    };
    neighbours.makeAddFriend = [] { return ZqBaseViewController::create<OpenedScreen>(); };
    open(neighbours);
    uikittest::tapView(bar()->photoWallButton());
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(photoWallAsks, (QList<QPair<int, int>>{{0, 1}}));
    EXPECT_EQ(navigation->viewControllers().size(), 2);
    navigation->popViewControllerAnimated(false);

    uikittest::tapView(bar()->addFriendButton());
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(navigation->viewControllers().size(), 2);
    navigation->popViewControllerAnimated(false);

    // Until the modules come, the buttons open nothing.
    MessageContainerNeighbours::install({});
    uikittest::tapView(bar()->photoWallButton());
    uikittest::tapView(bar()->addFriendButton());
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

} // namespace message_container_test

// The show-off picture's way into a chat after the picker's choice: the confirmation names the
// person (by the number when no record is found) or the group; "发送" takes the picker away,
// pushes that chat with its send strategy over the task home and sends the picture through it;
// cancelling leaves the picker and sends nothing.
#include "experience/controller/detail/FlauntShareFlow.h"

#include "chat/controller/ChatMessageStrategy.h"
#include "im/ChatScreenFactory.h"
#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "platform/Bundle.h"

#include "RecordingFaces.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using experience_detail::FlauntShareFlow;

namespace {

constexpr quint64 kClassmateWang = 100002;
constexpr quint64 kNobody = 200009;

// Answers 王刚's record and none for anybody else.
class KnownUsers : public UserInterface {
public:
    void userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete) override
    {
        DetailUserInfoPtr info;
        if (uid == kClassmateWang) {
            auto known = std::make_shared<DetailUserInfo>();
            known->qwUid = uid;
            known->strUserName = u"王刚"_s;
            info = known;
        }
        complete(info, info ? UserInfoCacheType::Memory : UserInfoCacheType::None, std::nullopt);
    }
};

// Makes recognisable chat screens and keeps the strategy each was given.
class RecordingChats : public ChatScreenFactory {
public:
    UIViewController* createChatController(std::uint64_t uid, std::uint64_t unitId,
                                           const std::shared_ptr<MessageStrategy>& strategy) override
    {
        strategies.append(strategy);
        return new points_test::MadeScreen(u"chat %1 unit %2"_s.arg(uid).arg(unitId));
    }
    UIViewController* createGroupChatController(const QString& groupId, const std::shared_ptr<MessageStrategy>& strategy) override
    {
        strategies.append(strategy);
        return new points_test::MadeScreen(u"group chat "_s + groupId);
    }
    QList<std::shared_ptr<MessageStrategy>> strategies;
};

class FlauntShareFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR)); // the texts
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [] { return std::make_shared<KnownUsers>(); });
        IMInterface::registerInterface(InterfaceFactory::factory());
        ChatScreenFactory::install(chats);
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        taskHome = new points_test::MadeScreen(u"task home"_s);
        navigation = new UINavigationController(taskHome);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        navigation->pushViewController(new points_test::MadeScreen(u"picker"_s), false);
        QImage picture(640, 600, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        flow = std::make_shared<FlauntShareFlow>(navigation, UIImage(picture, 2));
    }

    void TearDown() override
    {
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        flow.reset();
        window.reset();
        QCoreApplication::processEvents();
        ChatScreenFactory::install(nullptr);
    }

    QStringList stack() const
    {
        QStringList shown;
        for (UIViewController* screen : navigation->viewControllers())
            shown.append(dynamic_cast<points_test::MadeScreen*>(screen)->maker);
        return shown;
    }

    // A finger on an alert's button once the alert has come in.
    static void press(const QString& title)
    {
        ASSERT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().size() == 1; }));
        UIAlertView* alert = uikittest::shownAlerts().first();
        UIButton* button = nullptr;
        for (UIButton* candidate : uikittest::subviewsOfType<UIButton>(alert))
            button = candidate->currentTitle() == title ? candidate : button;
        ASSERT_TRUE(button) << title.toStdString();
        ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(button); }));
        uikittest::pressAlertButton(alert, title);
    }

    static GroupInfoPtr group()
    {
        auto made = std::make_shared<GroupInfo>();
        made->setStrGid(u"3001"_s);
        made->strName = u"软件工程2101班"_s;
        return made;
    }

    testsupport::FakeServices services;
    std::shared_ptr<RecordingChats> chats = std::make_shared<RecordingChats>();
    std::unique_ptr<UIWindow> window;
    points_test::MadeScreen* taskHome = nullptr;  // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    std::shared_ptr<FlauntShareFlow> flow;
};

} // namespace

TEST_F(FlauntShareFlowTest, AConfirmedChoiceOpensItsChatOverTheTaskHome)
{
    const struct {
        const char* name;
        std::function<void(FlauntShareFlow&)> choose;
        QString message;
        QString chat;
        bool group;
    } cases[] = {
        {"a person", [](FlauntShareFlow& f) { f.userChosen(kClassmateWang); }, u"确定发送给王刚吗？"_s, u"chat 100002 unit 0"_s, false},
        {"a person without a record", [](FlauntShareFlow& f) { f.userChosen(kNobody); }, u"确定发送给200009吗？"_s,
         u"chat 200009 unit 0"_s, false},
        {"a group", [](FlauntShareFlow& f) { f.groupChosen(group()); }, u"确定发送给软件工程2101班吗？"_s, u"group chat 3001"_s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        while (navigation->viewControllers().size() > 1)
            navigation->popViewControllerAnimated(false);
        navigation->pushViewController(new points_test::MadeScreen(u"picker"_s), false);
        c.choose(*flow);
        ASSERT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().size() == 1; }));
        UIAlertView* alert = uikittest::shownAlerts().first();
        EXPECT_EQ(alert->title(), QString());
        EXPECT_EQ(alert->message(), c.message);
        press(u"发送"_s);
        ASSERT_TRUE(testsupport::waitUntil([&] { return stack().size() == 2 && stack().last() == c.chat; }));
        EXPECT_EQ(stack().first(), u"task home"_s) << "the picker is gone, the task home below the chat";
        EXPECT_TRUE(navigation->topViewController()->hidesBottomBarWhenPushed());
        ASSERT_FALSE(chats->strategies.isEmpty());
        const std::shared_ptr<MessageStrategy> strategy = chats->strategies.last();
        EXPECT_EQ(std::dynamic_pointer_cast<GroupChatMessageStrategy>(strategy) != nullptr, c.group);
        EXPECT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().isEmpty(); }));
    }
}

TEST_F(FlauntShareFlowTest, CancellingLeavesThePickerAndSendsNothing)
{
    flow->groupChosen(group());
    press(u"取消"_s);
    EXPECT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().isEmpty(); }));
    EXPECT_EQ(stack(), (QStringList{u"task home"_s, u"picker"_s}));
    EXPECT_TRUE(chats->strategies.isEmpty());
}

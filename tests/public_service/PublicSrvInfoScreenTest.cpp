// The account info screen: its rows and footer by follow state, the follower count, follow and
// unfollow through the account events, clearing the history, and the way back to a chat.
#include "PublicSrvChatTest.h"

#include "public_service/view/PublicSrvInfoViewController.h"

#include "ui_framework/hud/ProgressHUDExtOverlay.h"

#include "foundation/ProgressHUDExt.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

using namespace chattest;
using namespace pstest;

namespace {

class PublicSrvInfoScreenTest : public PublicSrvChatTest {
protected:
    void SetUp() override
    {
        PublicSrvChatTest::SetUp();
        // The overlay registers itself on first use: made first, so the recorder stays.
        ProgressHUDExtOverlay::instance();
        ProgressHUDExt::registerInstance(toasts);
    }
    void TearDown() override
    {
        ProgressHUDExt::registerInstance(nullptr);
        PublicSrvChatTest::TearDown();
    }

    static PublicSrvInfo account(std::int64_t status, std::int64_t subway = 1, std::int64_t subcount = 12)
    {
        PublicSrvInfo info;
        info.pspid = kAccount;
        info.name = u"校园卡服务"_s;
        info.desc = u"校园卡挂失、充值与消费查询"_s;
        info.status = status;
        info.subway = subway;
        info.subcount = subcount;
        info.type = 2;
        return info;
    }
    // Shows the info screen on top of `below` in a navigation controller.
    PublicSrvInfoViewController* show(const PublicSrvInfo& info, QList<UIViewController*> below = {})
    {
        auto* screen = PublicSrvInfoViewController::create(info);
        below.append(screen);
        navigation = new UINavigationController(below.first());
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        for (qsizetype i = 1; i < below.size(); ++i)
            navigation->pushViewController(below[i], false);
        advance(std::chrono::milliseconds(400));
        return screen;
    }
    static QStringList rowTitles(PublicSrvInfoViewController* screen)
    {
        QStringList titles;
        UITableView* table = screen->pspTableView();
        table->layoutIfNeeded();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            UITableViewCell* cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
            QString title = u"?"_s;
            // The row's title: the label at the row's left edge.
            for (UILabel* label : cell ? uikittest::subviewsOfType<UILabel>(cell->contentView()) : QList<UILabel*>())
                if (label->frame().x() == 10)
                    title = label->text();
            titles << title;
        }
        return titles;
    }
    static void post(std::uint32_t code, const QVariant& data)
    {
        UiNotification event = UiNotification::initWithCode(code, 200);
        event.setExData(data);
        event.postNotification();
    }

    std::shared_ptr<ToastRecorder> toasts = std::make_shared<ToastRecorder>();
};

} // namespace

TEST_F(PublicSrvInfoScreenTest, RowsAndTheFooterFollowTheFollowStateAndACompulsoryAccountHasNoFooter)
{
    struct Case {
        const char* name;
        std::int64_t status;
        std::int64_t subway;
        QStringList rows;
        QString footer; // empty: no footer button
        bool more;
    };
    const QString unfollow = platform::localizedString(u"Public_unsubscribe_title"_s);
    const QString follow = platform::localizedString(u"Public_subscribe_title"_s);
    ASSERT_NE(unfollow, u"Public_unsubscribe_title"_s) << "the texts are in the strings file";
    const Case cases[] = {
        {"followed", 1, 1, {u"功能介绍"_s, u"接收消息"_s, u"查看消息"_s}, unfollow, true},
        {"not followed", 2, 1, {u"功能介绍"_s}, follow, false},
        {"compulsory, followed", 1, 2, {u"功能介绍"_s, u"接收消息"_s, u"查看消息"_s}, {}, true},
        {"compulsory, not followed", 2, 2, {u"功能介绍"_s}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PublicSrvInfoViewController* screen = show(account(c.status, c.subway));
        EXPECT_EQ(rowTitles(screen), c.rows);
        EXPECT_EQ(screen->navigationHeader()->centerTitleLabel()->text(), u"公共号资料"_s);
        if (c.footer.isEmpty())
            EXPECT_FALSE(screen->footerButton());
        else
            EXPECT_EQ(screen->footerButton()->titleForState(UIControlStateFlag::Normal), c.footer);
        EXPECT_EQ(screen->moreTableView() != nullptr, c.more);
        EXPECT_EQ(screen->pspNameLabel()->text(), u"校园卡服务"_s);
        closeChatScreen(*window);
    }
}

TEST_F(PublicSrvInfoScreenTest, FollowerCountsAreGroupedByThousands)
{
    struct Case {
        qint64 count;
        QString text;
    };
    for (const Case& c : {Case{0, u"0"_s}, Case{7, u"7"_s}, Case{999, u"999"_s}, Case{1000, u"1,000"_s},
                          Case{1005, u"1,005"_s}, Case{1234567, u"1,234,567"_s}})
        EXPECT_EQ(PublicSrvInfoViewController::convertToSeperateString(c.count), c.text) << c.count;
    PublicSrvInfoViewController* screen = show(account(1, 1, 1005));
    EXPECT_TRUE(screen->countLabel()->text().contains(u"1,005"_s)) << qPrintable(screen->countLabel()->text());
}

TEST_F(PublicSrvInfoScreenTest, AFollowTurnsTheScreenFollowedOnlyForThisAccountAndOnlyOnce)
{
    PublicSrvInfoViewController* screen = show(account(2, 1, 999));
    post(PublicSrvInfoViewController::kSubscribedEvent, kOtherAccount);
    processMain(std::chrono::milliseconds(100));
    EXPECT_EQ(rowTitles(screen).size(), 1);

    post(PublicSrvInfoViewController::kSubscribedEvent, kAccount);
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->pspInfo().status == 1; }));
    advance(std::chrono::milliseconds(100));
    EXPECT_EQ(rowTitles(screen), (QStringList{u"功能介绍"_s, u"接收消息"_s, u"查看消息"_s}));
    EXPECT_EQ(screen->pspInfo().subcount, 1000);
    EXPECT_TRUE(screen->countLabel()->text().contains(u"1,000"_s));
    EXPECT_EQ(screen->footerButton()->titleForState(UIControlStateFlag::Normal),
              platform::localizedString(u"Public_unsubscribe_title"_s));

    // Already followed: a second notice changes nothing.
    post(PublicSrvInfoViewController::kSubscribedEvent, kAccount);
    processMain(std::chrono::milliseconds(100));
    EXPECT_EQ(screen->pspInfo().subcount, 1000);
}

TEST_F(PublicSrvInfoScreenTest, AnUnfollowReturnsToTheNearestListOrSearchScreenOrStays)
{
    struct Case {
        const char* name;
        QString pspid;
        bool listInStack;
        bool returned;
    };
    const Case cases[] = {
        {"this account, list in the stack", kAccount, true, true},
        {"another account", kOtherAccount, true, false},
        {"this account, no list", kAccount, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<UIViewController*> below{new UIViewController()};
        UIViewController* list = nullptr;
        if (c.listInStack) {
            list = new UIViewController();
            list->setObjectName(PublicSrvInfoViewController::kListScreenName);
            below << list << new UIViewController();
        }
        PublicSrvInfoViewController* screen = show(account(1, 1, 5), below);
        post(PublicSrvInfoViewController::kUnsubscribedEvent, c.pspid);
        processMain(std::chrono::milliseconds(500));
        if (c.returned) {
            EXPECT_EQ(navigation->topViewController(), list);
        } else {
            EXPECT_EQ(navigation->topViewController(), screen);
            EXPECT_EQ(screen->pspInfo().status, c.pspid == kAccount ? 2 : 1);
        }
        closeChatScreen(*window);
    }
}

TEST_F(PublicSrvInfoScreenTest, ClearingTheHistoryTellsItsOutcomeOnlyAfterTheStoreAnswered)
{
    struct Case {
        const char* name;
        bool storeFails;
        QString toast;
    };
    const Case cases[] = {
        {"deleted", false, u"清除聊天记录成功"_s},
        {"the store fails", true, u"清除聊天记录失败"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeTexts(kAccount, 3);
        storeTexts(kOtherAccount, 2, 500);
        PublicSrvInfoViewController* screen = show(account(1));
        const qsizetype toastsBefore = toasts->texts().size();
        if (c.storeFails)
            storetest::userExecute(u"CREATE TRIGGER keep BEFORE DELETE ON pspmsg BEGIN SELECT RAISE(ABORT, 'kept'); END"_s);
        screen->onSetting();
        advance(std::chrono::milliseconds(300));
        ASSERT_TRUE(screen->isPopTipViewShow());
        screen->didSelectRowAtIndexPath(screen->moreTableView(), NSIndexPath::indexPathForRow(0, 0));
        EXPECT_FALSE(screen->isPopTipViewShow());
        processMain();
        const QList<UIAlertView*> alerts = uikittest::shownAlerts();
        ASSERT_EQ(alerts.size(), 1);
        uikittest::pressAlertButton(alerts.first(), u"确定"_s);
        processMain(std::chrono::milliseconds(500));
        ASSERT_TRUE(testsupport::waitUntil([&] { return toasts->texts().size() > toastsBefore; }));
        EXPECT_EQ(toasts->texts().mid(toastsBefore), QStringList{c.toast});
        EXPECT_EQ(PublicSrvDao::instance().getLastPSPMsgs(kAccount, 10).size(), c.storeFails ? 3 : 0);
        EXPECT_EQ(PublicSrvDao::instance().getLastPSPMsgs(kOtherAccount, 10).size(), 2);
        closeChatScreen(*window);
        if (c.storeFails)
            storetest::userExecute(u"DROP TRIGGER keep"_s);
        PublicSrvDao::instance().deleteAllMsgWithPspid(kAccount);
        PublicSrvDao::instance().deleteAllMsgWithPspid(kOtherAccount);
    }
}

TEST_F(PublicSrvInfoScreenTest, ViewMessagesReturnsToAnOpenChat)
{
    auto* chat = new UIViewController();
    chat->setObjectName(PublicSrvInfoViewController::kChatScreenName);
    PublicSrvInfoViewController* screen = show(account(1), {new UIViewController(), chat});
    screen->didSelectRowAtIndexPath(screen->pspTableView(), NSIndexPath::indexPathForRow(2, 0));
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(navigation->topViewController(), chat);
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

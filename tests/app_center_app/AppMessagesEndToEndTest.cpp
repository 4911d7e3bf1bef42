// Application messages as 张磊 meets them, against the stand-in backend: the application started
// the way its entry point starts it and the student logged in on the login screen. The messages
// the backend kept for him arrive at login and raise one named row with its icon and count per
// application on the conversation list; opening the campus-card application's row shows its
// message screen (a time row, a bubble, the card), acknowledges the messages, and the card opens
// the application's business page with his session; back on the list the row has nothing unread
// and a fresh login brings none of them again. A message the platform pushes live raises its
// row at once, and the community he applied for, approved by the backend, arrives as a notice
// whose row opens the square's notice.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ConversationList.h"
#include "UIKitTestSupport.h"
#include "WebEngineForTests.h"

#include "app_center/msgcell/AppCardMsgCell.h"
#include "app_center/msgcell/AppIcons.h"
#include "app_center/msgcell/AppMsgCell.h"
#include "app_center/msgcell/AppMsgViewController.h"
#include "app_center/msgcell/MessageTimeCell.h"
#include "app_center/net/AppMsgNet.h"
#include "chat/view/RecentCell.h"
#include "group/net/GroupInfoMsgNet.h"
#include "im/service/IMService.h"
#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"
#include "shell/browser/ZqWebViewController.h"
#include "square/model/CommunityRecords.h"
#include "square/service/group/GroupService.h"
#include "square/view/appmsg/LifeDefaultMsgCell.h"
#include "ui_framework/controller/UIBaseTabBarController.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"
#include "user/core/CurUserInfo.h"

#include "foundation/event/UiNotification.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"
#include "foundation/network/HTTPRequestOperation.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/BackendControl.h"
#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"

#include "platform/NotificationCenter.h"

#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <mutex>
#include <optional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using shelltest::conversationList;
using shelltest::conversationRows;

namespace {

const QString kStudentAccount = u"zhanglei1"_s;
const QString kStudentPassword = u"tv100001"_s;
constexpr quint64 kStudent = 100001;
// The applications of the messages the backend keeps for him (its seed).
const QString kCardRow = u"60_6001"_s;
const QString kAcademicRow = u"61_6101"_s;
constexpr auto kPatience = 60s;

class AppMessagesEndToEndTest : public BackendTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(webEnginePreparedForTests());
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        auto& center = platform::NotificationCenter::defaultCenter();
        // Every application message announced, as "<id>_<code>"; one a user sent through an
        // application is announced as the plain chat message it is, which no application row counts.
        m_tokens.push_back(center.addObserver(QString::number(AppMsgNet::kAppMsgArrivedEvent), [this](const platform::Notification& notification) {
            const UiNotification* event = UiNotification::from(notification);
            const ChatMsgPtr message = event ? event->exData().value<ChatMsgPtr>() : nullptr;
            if (!message || !ChatMsgProcess::isAppMsg(message->type))
                return;
            const std::lock_guard lock(m_mutex);
            m_announced.append(u"%1_%2"_s.arg(message->appId).arg(message->appCode));
        }));
        // Each of his group lists fetched from the server.
        m_tokens.push_back(center.addObserver(QString::number(GroupInfoMsgNet::kGroupListEvent), [this](const platform::Notification&) {
            const std::lock_guard lock(m_mutex);
            ++m_groupLists;
        }));
    }
    void TearDown() override
    {
        if (m_screens.front && m_screens.front->presentedViewController())
            logOut();
        if (m_delegate)
            m_delegate->applicationWillTerminate();
        m_delegate.reset();
        m_tokens.clear();
        BackendTest::TearDown();
    }

    // Starts the application and logs the student in; answers the main tabs once the link is
    // online, or none with the test failed.
    MainTabViewController* launchAndLogIn()
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        return logInAgain();
    }
    MainTabViewController* logInAgain()
    {
        MainTabViewController* tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
        if (!tabs)
            return nullptr;
        EXPECT_TRUE(testsupport::waitUntil([] { return im::IMService::instance()->status() == im::IMService::Online; }, kPatience));
        tabs->setSelectedIndex(tabs->viewControllers().indexOf(conversationList()->navigationController()));
        return tabs;
    }
    void logOut()
    {
        ASSERT_TRUE(shelltest::logOut(m_screens, kPatience));
        ASSERT_TRUE(testsupport::waitUntil([] { return im::IMService::instance()->status() == im::IMService::Offline; }, kPatience));
    }

    // An application message from the platform to the student: kept until acknowledged, or
    // pushed to his live points only.
    void platformSends(quint32 appid, const QString& code, const QString& text, bool live = false)
    {
        const QJsonObject sent = testsupport::BackendControl(m_server->controlUrl())
                                     .post(u"/control/appmsg"_s, {{u"uid"_s, qint64(kStudent)},
                                                                  {u"appid"_s, qint64(appid)},
                                                                  {u"code"_s, code},
                                                                  {u"msgbody"_s, text},
                                                                  {u"live"_s, live}});
        EXPECT_EQ(sent.value(u"sent"_s).toInt(), 1);
    }
    // How many of the student's messages of the application the backend still keeps
    // unacknowledged, as the platform's count URL tells them with his session.
    qint64 keptOnServer(quint32 appid, const QString& code)
    {
        const QString sid = CurUserInfo::instance().strSid();
        qint64 kept = -1;
        testsupport::StandInBackendTest::inBackground([&] {
            BaseHTTPRequestOperationManager platform(m_server->baseUrl());
            std::optional<platform::Error> error;
            const auto operation = platform.GETSynchronous(
                u"/app/msgcount"_s,
                QVariantMap{{u"appid"_s, appid}, {u"code"_s, code}, {u"sid"_s, sid}, {u"uid"_s, QString::number(kStudent)}},
                &error);
            if (operation && !error)
                kept = operation->responseObject().toMap().value(code, -1).toLongLong();
        });
        return kept;
    }
    int announcedOf(const QString& key)
    {
        const std::lock_guard lock(m_mutex);
        return int(m_announced.count(key));
    }
    void forgetAnnounced()
    {
        const std::lock_guard lock(m_mutex);
        m_announced.clear();
    }
    int groupListsFetched()
    {
        const std::lock_guard lock(m_mutex);
        return m_groupLists;
    }
    // Whether the academic row counts every application message announced for it, at least the
    // seeded ones.
    bool academicRowCountsItsMessages()
    {
        return testsupport::waitUntil([&] {
            const RecentInfoPtr academic = appRow(kAcademicRow);
            return academic && academic->uNofityNum >= 4 && int(academic->uNofityNum) == announcedOf(kAcademicRow);
        }, kPatience);
    }

    static RecentInfoPtr appRow(const QString& key)
    {
        RecentViewController* list = conversationList();
        return list ? list->recentInfoFor(RecentInfo::AppRow, key) : nullptr;
    }
    static bool showsRow(const QString& key, quint64 unread)
    {
        return testsupport::waitUntil([&] { return conversationRows().contains(u"4003:%1:%2"_s.arg(key).arg(unread)); }, kPatience);
    }
    static NSIndexPath pathOf(const QString& key)
    {
        const qsizetype index = conversationList()->recentMessages().indexOf(appRow(key));
        return NSIndexPath::indexPathForRow(int(index), conversationList()->tableView()->numberOfSections() - 1);
    }
    static RecentCell* cellOf(const QString& key)
    {
        UITableView* table = conversationList()->tableView();
        table->layoutIfNeeded();
        return dynamic_cast<RecentCell*>(table->cellForRowAtIndexPath(pathOf(key)));
    }
    // Taps the application's row and answers its message screen once it is on top.
    static AppMsgViewController* openRow(const QString& key)
    {
        UITableView* table = conversationList()->tableView();
        const NSIndexPath path = pathOf(key);
        table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::None, false);
        uikittest::tap(table->convertRectToView(table->rectForRowAtIndexPath(path), nullptr).center());
        UINavigationController* navigation = conversationList()->navigationController();
        if (!testsupport::waitUntil([&] { return dynamic_cast<AppMsgViewController*>(navigation->topViewController()) != nullptr; }, kPatience))
            return nullptr;
        auto* screen = static_cast<AppMsgViewController*>(navigation->topViewController());
        // The back button answers once the push has slid in.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !screen->isMovingToParentViewController(); }, kPatience));
        return screen;
    }
    static void leave(AppMsgViewController* screen)
    {
        UINavigationController* navigation = conversationList()->navigationController();
        uikittest::tapView(screen->navigationHeader()->leftButton());
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() == conversationList()->parentViewController(); }, kPatience));
    }

    testsupport::FakeServices m_services;
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    std::vector<platform::ObserverToken> m_tokens;
    std::mutex m_mutex;
    QStringList m_announced; // guarded by m_mutex
    int m_groupLists = 0;    // guarded by m_mutex
};

TEST_F(AppMessagesEndToEndTest, KeptMessagesRaiseNamedRowsAndOpeningOneReadsAndAcknowledgesThem)
{
    // Besides the seeded card, a notice of the same application waits for him.
    platformSends(60, u"6001"_s, u"本月消费 236.50 元"_s);
    ASSERT_NE(launchAndLogIn(), nullptr);

    // One row per application, named by the platform, counting every message announced; the
    // new-follower notices make none.
    ASSERT_TRUE(showsRow(kCardRow, 2)) << conversationRows().join(u", ").toStdString();
    ASSERT_TRUE(academicRowCountsItsMessages()) << conversationRows().join(u", ").toStdString();
    EXPECT_FALSE(appRow(u"45_5060"_s));
    EXPECT_TRUE(testsupport::waitUntil([&] { return appRow(kCardRow)->name == u"校园卡片"_s && appRow(kAcademicRow)->name == u"教务通知"_s; }, kPatience));
    EXPECT_TRUE(testsupport::waitUntil([&] {
        RecentCell* cell = cellOf(kCardRow);
        return cell && cell->nameLabel()->text() == u"校园卡片"_s && cell->avatar()->image().image() != AppIcons::placeholder().image();
    }, kPatience)) << "the platform's icon replaced the placeholder";
    testsupport::spinFor(300ms);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"app_center_app_conversation_rows.png"_s).isNull());
    EXPECT_EQ(keptOnServer(60, u"6001"_s), 2) << "the list acknowledges nothing";

    // The card application's screen: a time row over the two messages, newest first; opening
    // it acknowledges them.
    AppMsgViewController* screen = openRow(kCardRow);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->arrChatMsg().size() == 3; }, kPatience));
    UITableView* table = screen->tableView();
    table->layoutIfNeeded();
    const auto cellAt = [&](int row) { return table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)); };
    EXPECT_TRUE(dynamic_cast<MessageTimeCell*>(cellAt(0)));
    auto* bubble = dynamic_cast<AppMsgCell*>(cellAt(1));
    auto* card = dynamic_cast<AppCardMsgCell*>(cellAt(2));
    ASSERT_TRUE(bubble && card);
    EXPECT_EQ(card->titleLabel()->text(), u"校园卡充值成功"_s);
    EXPECT_EQ(card->contentLabel()->text(), u"已充值 50.00 元"_s);
    EXPECT_TRUE(testsupport::waitUntil([&] { return keptOnServer(60, u"6001"_s) == 0; }, kPatience)) << "the server let go of both";
    // The progress panel of the acknowledgements has gone by now.
    testsupport::spinFor(500ms);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"app_center_app_message_screen.png"_s).isNull());

    // The card opens the application's business page with his session, over the list.
    const NSIndexPath cardPath = NSIndexPath::indexPathForRow(2, 0);
    uikittest::tap(table->convertRectToView(table->rectForRowAtIndexPath(cardPath), nullptr).center());
    ZqWebViewController* browser = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (UIViewController* child : screen->childViewControllers())
            if ((browser = dynamic_cast<ZqWebViewController*>(child)))
                return true;
        return false;
    }, kPatience));
    EXPECT_EQ(browser->url().path(), u"/webapp/60"_s);
    EXPECT_EQ(QUrlQuery(browser->url()).queryItemValue(u"sid"_s), CurUserInfo::instance().strSid());
    // The web engine loads it: the backend greets the session's user in the page's title.
    EXPECT_TRUE(testsupport::waitUntil([&] { return browser->currentWebpageTitle() == u"校园卡片 · 张磊"_s; }, kPatience))
        << browser->currentWebpageTitle().toStdString();

    ASSERT_NO_FATAL_FAILURE(leave(screen));
    EXPECT_TRUE(showsRow(kCardRow, 0)) << conversationRows().join(u", ").toStdString();

    // A fresh login: the row comes back read from the store, and the backend keeps nothing of
    // that application to bring again. A live message after the login comes behind whatever the
    // server still had for him.
    ASSERT_NO_FATAL_FAILURE(logOut());
    forgetAnnounced();
    ASSERT_NE(logInAgain(), nullptr);
    platformSends(61, u"6101"_s, u"今晚八点开班会"_s, true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return announcedOf(kAcademicRow) > 0; }, kPatience));
    EXPECT_EQ(announcedOf(kCardRow), 0);
    EXPECT_TRUE(showsRow(kCardRow, 0)) << conversationRows().join(u", ").toStdString();
    EXPECT_EQ(MsgDao::instance().getLastAppMsgs(60, u"6001"_s, 100).size(), 2) << "no message came twice";
}

TEST_F(AppMessagesEndToEndTest, LiveMessagesAndAnApprovedCommunityRaiseTheirRowsAtOnce)
{
    ASSERT_NE(launchAndLogIn(), nullptr);
    ASSERT_TRUE(academicRowCountsItsMessages()) << conversationRows().join(u", ").toStdString();
    const quint64 before = appRow(kAcademicRow)->uNofityNum;

    // The platform pushes a message to his live points only.
    platformSends(61, u"6101"_s, u"今晚八点开班会"_s, true);
    EXPECT_TRUE(showsRow(kAcademicRow, before + 1)) << conversationRows().join(u", ").toStdString();
    EXPECT_EQ(appRow(kAcademicRow)->strDetail, u"今晚八点开班会"_s);
    EXPECT_EQ(conversationRows().first(), u"4003:%1:%2"_s.arg(kAcademicRow).arg(before + 1)) << "the newest row on top";

    // He applies for a community; the backend approves it once its delay has passed and a
    // square request comes, and tells him with a community notice.
    const int listsBefore = groupListsFetched();
    testsupport::BackendControl(m_server->controlUrl()).post(u"/control/square"_s, {{u"approvalDelayMs"_s, 1}});
    auto service = ZqBaseService::create<GroupService>();
    EditCommunityInfo request;
    request.name = u"天文社"_s;
    request.intro = u"一起看星星"_s;
    std::optional<QString> failure;
    bool done = false;
    service->createCommunity(request, std::nullopt, [&] { done = true; }, [&](const QString& text) { failure = text; done = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, kPatience));
    ASSERT_FALSE(failure) << failure->toStdString();
    testsupport::spinFor(50ms);
    done = false;
    service->getCommunityCategoryListWithPageSize(10, [&](const auto&) { done = true; }, [&](const QString&) { done = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, kPatience));
    EXPECT_TRUE(showsRow(u"11_1113"_s, 1)) << conversationRows().join(u", ").toStdString();

    // The notice made the group module fetch his group lists again.
    EXPECT_TRUE(testsupport::waitUntil([&] { return groupListsFetched() > listsBefore; }, kPatience));

    // Its row opens the square's notice of the approval.
    AppMsgViewController* screen = openRow(u"11_1113"_s);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->arrChatMsg().size() == 2; }, kPatience));
    screen->tableView()->layoutIfNeeded();
    UITableViewCell* notice = screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
    EXPECT_TRUE(dynamic_cast<LifeDefaultMsgCell*>(notice)) << "drawn by the square's handler, not as a plain bubble";
    ASSERT_NO_FATAL_FAILURE(leave(screen));
    EXPECT_TRUE(showsRow(u"11_1113"_s, 0));
}

} // namespace

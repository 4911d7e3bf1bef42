// The chat tab as a student meets it, against the stand-in backend: the application started the
// way its entry point starts it, the student logged in on the login screen, and a teacher on the
// other end as the headless client in a process of its own. The conversation list loads before
// the IM link opens; the teacher's messages and a group message raise their rows with
// their unread counts and badge the tab; opening the teacher's row reads and acknowledges them,
// so a fresh login brings none again; the peers' online state is subscribed to on every link that
// comes online; and the warning row follows the internet while the link drops and comes back.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ChatAppSteps.h"
#include "FakeMicrophone.h"
#include "ConversationList.h"
#include "ImClientProcess.h"
#include "UIKitTestSupport.h"

#include "app_center/controller/AppListViewController.h"
#include "chat/controller/ChatInputDecorator.h"
#include "chat/controller/MessageContainerViewController.h"
#include "chat/controller/MessageViewController.h"
#include "chat/controller/RecentViewController.h"
#include "chat/view/ChatAudioCell.h"
#include "chat/view/MessageCell.h"
#include "chat/view/ChatContentView.h"
#include "chat/view/RecentNetworkFailedCell.h"
#include "find_friend/controller/AddFriendMainViewController.h"
#include "personal_home/controller/MineViewController.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "photowall/controller/YbQXVwCtrlModulePhotoWall.h"

#include "im/service/IMService.h"
#include "im/service/handler/LoginNet.h"
#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentMedia.h"
#include "message/RecentInfo.h"
#include "message/db/MsgDao.h"

#include "foundation/audio/AudioUtil.h"
#include "foundation/event/UiNotification.h"
#include "ui_framework/controller/UIBaseTabBarController.h"
#include "ui_framework/view/BadgeView.h"
#include "richtext/input/InputCustomToolPanel.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/BackendControl.h"
#include "testsupport/FakeServices.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <mutex>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using shelltest::conversationList;
using shelltest::conversationRows;

namespace {

const QString kStudentAccount = u"zhanglei1"_s;
const QString kStudentPassword = u"tv100001"_s;
constexpr quint64 kStudent = 100001;
const QString kTeacherAccount = u"T2002@1001"_s;
const QString kTeacherPassword = u"tv200002"_s;
constexpr quint64 kTeacher = 200002;
const QString kTeacherKey = QString::number(kTeacher);
// A seeded group of both, owned by the teacher (a plain group: IM group type 0).
constexpr quint32 kGroup = 500002;
constexpr quint16 kGroupImsType = 0;
constexpr auto kPatience = 60s;

class ChatTabEndToEndTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        m_teacherSid = testsupport::loginSession(*m_server, kTeacherAccount, kTeacherPassword);
        ASSERT_FALSE(m_teacherSid.isEmpty());

        auto& center = platform::NotificationCenter::defaultCenter();
        m_tokens.push_back(center.addObserver(im::IMService::kStatusChangedNotification, [this](const platform::Notification& notification) {
            {
                const std::lock_guard lock(m_mutex);
                m_linkStates.append(notification.userInfo.value(u"new"_s).toUInt());
            }
            // The first state change of each link: what the list showed when it started to connect.
            if (notification.userInfo.value(u"old"_s).toUInt() != im::IMService::Offline)
                return;
            platform::DispatchQueue::main()->async([this] {
                const std::lock_guard lock(m_mutex);
                m_rowsWhenLinksOpened.append(conversationRows());
            });
        }));
        // Presence pushes for the peers the list subscribed to.
        m_tokens.push_back(center.addObserver(QString::number(im::LoginNet::kEventFriendOnlineStatus), [this](const platform::Notification& notification) {
            const UiNotification* event = UiNotification::from(notification);
            if (!event)
                return;
            const std::lock_guard lock(m_mutex);
            m_presenceOf.append(event->exData().toMap().value(im::LoginNet::kUidKey).toULongLong());
        }));
    }
    void TearDown() override
    {
        m_teacher.reset();
        // The login session's timers must stop before the process's clock goes.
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
        MainTabViewController* tabs = logInAgain();
        if (!tabs)
            return nullptr;
        const GroupInfoPtr group = chatapp::waitForJoinedGroup(kGroup, kPatience);
        if (!group)
            return nullptr;
        EXPECT_TRUE(group->strName == u"英语角"_s && group->groupImsType() == kGroupImsType);
        waitUntilTheServerHeardTheList();
        return HasFailure() ? nullptr : tabs;
    }
    // The student logs in on the login screen in front; answers the main tabs once the link is online.
    MainTabViewController* logInAgain()
    {
        MainTabViewController* tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
        if (!tabs)
            return nullptr;
        EXPECT_TRUE(waitForLink(im::IMService::Online)) << "the list let the link connect";
        return tabs;
    }
    void logOut()
    {
        ASSERT_TRUE(shelltest::logOut(m_screens, kPatience));
        ASSERT_TRUE(waitForLink(im::IMService::Offline));
    }
    // Returns once the server has handled what the list sent as the link came online.
    static void waitUntilTheServerHeardTheList()
    {
        shelltest::waitUntilTheIMServerAnsweredTheLinksStart(kTeacher, kPatience);
    }
    static bool waitForLink(im::IMService::Status status) { return chatapp::waitForLink(status, kPatience); }
    qsizetype linkChangesSoFar()
    {
        const std::lock_guard lock(m_mutex);
        return m_linkStates.size();
    }
    // Waits until the link has entered the state after its first `changesBefore` changes. A state
    // it passes through (connecting, until the retry 5 s after a close) counts even when it has
    // already been left by the time a loaded test looks.
    bool waitForLinkToEnter(im::IMService::Status status, qsizetype changesBefore)
    {
        return testsupport::waitUntil([&] {
            const std::lock_guard lock(m_mutex);
            return m_linkStates.indexOf(uint(status), changesBefore) >= 0;
        }, kPatience);
    }

    // The teacher's client, online.
    void startTeacher()
    {
        ImClientProcess::Options options{m_teacherFolder.filePath(u"teacher"_s), m_server->imPort(), kTeacher, m_teacherSid,
                                         testsupport::kSeedUnitId, {u"%1:%2"_s.arg(kGroup).arg(kGroupImsType)}};
        m_teacher = std::make_unique<ImClientProcess>(options);
        const auto online = m_teacher->command(u"online"_s);
        ASSERT_TRUE(online && !online->isEmpty() && online->at(0).value(u"online"_s).toBool()) << m_teacher->errors().toStdString();
    }
    void teacherSays(const QString& command)
    {
        ASSERT_TRUE(m_teacher->command(command)) << command.toStdString();
    }

    static QString chatTabBadge(MainTabViewController& tabs)
    {
        const qsizetype index = tabs.viewControllers().indexOf(conversationList()->navigationController());
        auto* badge = dynamic_cast<BadgeView*>(tabs.badgeViewAtIndex(index));
        return badge && !badge->isHidden() ? badge->badgeText() : QString();
    }
    // The unread messages of the rows other than the teacher's and the group's: those of the
    // service accounts the backend seeds, which the badges count too, except the subscription
    // folder's (it shows a dot).
    static int othersUnread()
    {
        int unread = 0;
        for (const QString& row : conversationRows()) {
            const QStringList parts = row.split(u':');
            const bool ours = parts.value(1) == kTeacherKey || parts.value(1) == QString::number(kGroup);
            if (!ours && parts.value(0) != QString::number(RecentInfo::PublicServiceRow))
                unread += parts.value(2).toInt();
        }
        return unread;
    }
    // Whether the chat tab's badge (and, with `icon`, the icon's) comes to `ours` unread of the
    // teacher and the group besides the others' rows.
    bool badgesShow(MainTabViewController& tabs, int ours, bool icon = true) const
    {
        return testsupport::waitUntil([&] {
            const int expected = ours + othersUnread();
            return chatTabBadge(tabs) == QString::number(expected) && (!icon || m_services.iconBadge->badgeNumber() == expected);
        }, kPatience);
    }
    static bool showsWarningRow()
    {
        for (const QPointer<UIView>& view : conversationList()->headerViewCaches())
            if (dynamic_cast<RecentNetworkFailedCell*>(view.data()))
                return conversationList()->tableView()->numberOfSections() == 2;
        return false;
    }

    // How many of the teacher's messages the server let go of for the student's acknowledgements.
    int acknowledgedByStudent() const { return chatapp::acknowledgedTo(m_log, kStudent, kTeacher); }
    // What the list showed as each link opened, once `count` links have: each is recorded by a
    // hop to the main queue, which may still be on its way when the link is online.
    QList<QStringList> rowsWhenLinksOpened(qsizetype count)
    {
        testsupport::waitUntil([&] {
            const std::lock_guard lock(m_mutex);
            return m_rowsWhenLinksOpened.size() >= count;
        }, kPatience);
        const std::lock_guard lock(m_mutex);
        return m_rowsWhenLinksOpened;
    }
    int presencePushesOf(quint64 uid)
    {
        const std::lock_guard lock(m_mutex);
        return int(m_presenceOf.count(uid));
    }
    // The teacher's stored chat messages, not the friend-news card that opening the chat stores
    // from the news service (type 195) whenever the backend has news of the teacher.
    static qsizetype storedFromTeacher()
    {
        constexpr quint32 kFriendNewsCardType = 195;
        qsizetype count = 0;
        for (const ChatMsgPtr& message : MsgDao::instance().getLastFrndMsgs(kTeacher, 100))
            count += message->isSendByMe || message->type == kFriendNewsCardType ? 0 : 1;
        return count;
    }

    testsupport::LogRecorder m_log; // first: the backend's lines too
    testsupport::FakeServices m_services;
    testsupport::TempDir m_teacherFolder;
    QString m_teacherSid;
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    std::unique_ptr<ImClientProcess> m_teacher;
    std::vector<platform::ObserverToken> m_tokens;
    std::mutex m_mutex;
    QList<QStringList> m_rowsWhenLinksOpened; // guarded by m_mutex
    QList<quint64> m_presenceOf;              // guarded by m_mutex
    QList<uint> m_linkStates;                 // each state the link entered; guarded by m_mutex
};

TEST_F(ChatTabEndToEndTest, MessagesRaiseTheirRowsAndOpeningTheChatReadsAndAcknowledgesThem)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(conversationList(), nullptr);
    EXPECT_EQ(rowsWhenLinksOpened(1), QList<QStringList>{QStringList()}) << "the list was loaded, empty, before the link opened";

    ASSERT_NO_FATAL_FAILURE(startTeacher());
    for (const QString& text : {u"明天的课调到下午"_s, u"地点不变"_s, u"请转告大家"_s})
        ASSERT_NO_FATAL_FAILURE(teacherSays(u"text %1 %2"_s.arg(kStudent).arg(text)));
    ASSERT_NO_FATAL_FAILURE(teacherSays(u"group-text %1 %2 周三晚上照常"_s.arg(kGroup).arg(kGroupImsType)));
    const QStringList risen{u"4000:%1:3"_s.arg(kTeacher), u"4001:%1:1"_s.arg(kGroup)};
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QStringList top = conversationRows().mid(0, 2);
        return top.size() == 2 && top.contains(risen.at(0)) && top.contains(risen.at(1));
    }, kPatience)) << conversationRows().join(u", ").toStdString();
    EXPECT_TRUE(badgesShow(*tabs, 4)) << chatTabBadge(*tabs).toStdString() << " for " << conversationRows().join(u", ").toStdString();
    EXPECT_EQ(acknowledgedByStudent(), 0) << "the list acknowledges nothing";
    tabs->setSelectedIndex(tabs->viewControllers().indexOf(conversationList()->navigationController()));
    testsupport::spinFor(300ms); // the avatars come from the backend
    EXPECT_FALSE(uikittest::saveGalleryImage(u"chat_tab_new_messages.png"_s).isNull());

    // The student opens the teacher's row: the chat shows the three messages and acknowledges
    // them; back on the list the row has nothing unread.
    auto* chat = chatapp::openConversation<MessageViewController>(risen.at(0), kPatience);
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return chat->arrChatMsg().size() >= 3; }, kPatience));
    EXPECT_TRUE(testsupport::waitUntil([&] { return acknowledgedByStudent() == 3; }, kPatience)) << "the server let go of all three";
    ASSERT_TRUE(chatapp::goBack(chat, kPatience));
    ASSERT_EQ(conversationList()->navigationController()->topViewController(), conversationList()->parentViewController());
    EXPECT_TRUE(testsupport::waitUntil([&] { return conversationRows().contains(u"4000:%1:0"_s.arg(kTeacher)); }, kPatience))
        << conversationRows().join(u", ").toStdString();
    EXPECT_TRUE(badgesShow(*tabs, 1)) << chatTabBadge(*tabs).toStdString() << " for " << conversationRows().join(u", ").toStdString();

    // A fresh login: the stored rows are in the list before the link opens, nothing of the
    // teacher's comes again, and the teacher's online state is subscribed to on the new link.
    ASSERT_NO_FATAL_FAILURE(logOut());
    tabs = logInAgain();
    ASSERT_NE(tabs, nullptr);
    const QList<QStringList> opened = rowsWhenLinksOpened(2);
    ASSERT_EQ(opened.size(), 2);
    const QStringList stored = opened.at(1);
    EXPECT_TRUE(stored.contains(u"4000:%1:0"_s.arg(kTeacher)) && stored.contains(u"4001:%1:1"_s.arg(kGroup)))
        << stored.join(u", ").toStdString();
    ASSERT_NO_FATAL_FAILURE(waitUntilTheServerHeardTheList());
    const int pushes = presencePushesOf(kTeacher);
    // The teacher's client leaves: its last point goes, which a subscriber hears of.
    teacherSays(u"quit"_s);
    m_teacher.reset();
    EXPECT_TRUE(testsupport::waitUntil([&] { return presencePushesOf(kTeacher) > pushes; }, kPatience))
        << "the subscription sent when the list loaded reached the server";
    EXPECT_EQ(storedFromTeacher(), 3) << "no message came twice";
    EXPECT_EQ(acknowledgedByStudent(), 3);
    EXPECT_TRUE(badgesShow(*tabs, 1, false)) << chatTabBadge(*tabs).toStdString() << " for " << conversationRows().join(u", ").toStdString();
}

// A voice message held on "按住说话" for three and a half seconds, from a microphone that hands
// its samples over only after two seconds and then in two-second bursts, as some sound servers
// do: the overlay counts the hold, and the file, its tagged duration (whole seconds) and the
// bubble are the whole hold.
TEST_F(ChatTabEndToEndTest, AHeldVoiceMessageIsRecordedWholeAndTaggedWithItsLength)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_NE(tabs, nullptr);
    ASSERT_NO_FATAL_FAILURE(startTeacher());
    ASSERT_NO_FATAL_FAILURE(teacherSays(u"text %1 请发一段语音"_s.arg(kStudent)));
    tabs->setSelectedIndex(tabs->viewControllers().indexOf(conversationList()->navigationController()));
    const QString row = u"4000:%1:1"_s.arg(kTeacher);
    ASSERT_TRUE(testsupport::waitUntil([&] { return conversationRows().contains(row); }, kPatience))
        << conversationRows().join(u", ").toStdString();
    auto* chat = chatapp::openConversation<MessageViewController>(row, kPatience);
    ASSERT_NE(chat, nullptr);
    ChatInputDecorator* input = nullptr;
    for (MessageDecorator* link = chat->imDecoratorController(); link && !input; link = link->previousDecorator())
        input = dynamic_cast<ChatInputDecorator*>(link);
    ASSERT_NE(input, nullptr);

    FakeMicrophone microphone;
    InputCustomToolPanel* bar = input->customToolPanel();
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(bar->audioNode().audioButton()); }, kPatience));
    uikittest::tapView(bar->audioNode().audioButton());
    UIButton* record = bar->recordNode().recordButton();
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(record); }, kPatience));
    const QPointF held = record->convertPointToView(record->bounds().center(), nullptr);
    uikittest::touchDown(held);
    ASSERT_TRUE(microphone.capturing());
    ASSERT_TRUE(testsupport::waitUntil([&] { return microphone.capturedSoFar() >= 3100ms; }, kPatience));
    UILabel* counter = input->chatSoundRecordingView()->durationLabel();
    EXPECT_TRUE(testsupport::waitUntil([&] { return counter->text() == u"3/120\""_s; }, 300ms))
        << "the counter after three seconds: " << counter->text().toStdString();
    ASSERT_TRUE(testsupport::waitUntil([&] { return microphone.capturedSoFar() >= 3500ms; }, kPatience));
    uikittest::touchUp(held);
    const std::chrono::milliseconds hold = microphone.capturedSoFar();

    // The teacher receives it tagged with its whole seconds.
    QJsonObject voice;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (const QJsonObject& message : m_teacher->rows(kStudent))
            if (message.value(u"subType"_s).toInt() == 5)
                voice = QJsonDocument::fromJson(message.value(u"text"_s).toString().toUtf8()).object();
        return !voice.isEmpty();
    }, kPatience));
    EXPECT_EQ(voice.value(u"duration"_s).toInteger(), 3000);

    // The sent file holds the whole hold, and its bubble says so.
    ChatAudioCell* bubble = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (ChatAudioCell* cell : uikittest::subviewsOfType<ChatAudioCell>(chat->tableView()))
            if (cell->isVisible() && !cell->durationLabel()->isHidden())
                bubble = cell;
        return bubble != nullptr;
    }, kPatience));
    EXPECT_EQ(bubble->durationLabel()->text(), u"3\u2033"_s);
    std::shared_ptr<MessageContentAudio> sent;
    for (const MsgDisplayItem& item : chat->arrChatMsg())
        if (const auto* message = std::get_if<MsgBasePtr>(&item); message && (*message)->isSendByMe)
            if (auto audio = std::dynamic_pointer_cast<MessageContentAudio>((*message)->content))
                sent = audio;
    ASSERT_TRUE(sent);
    const qint64 recorded = AudioUtil::wavDuration(sent->audioFilePath());
    EXPECT_GE(recorded, 3500);
    EXPECT_LE(recorded, hold.count());
}

// Each control of the chat and me tabs opens the screen it names, or is not offered while no
// module provides that screen.
TEST_F(ChatTabEndToEndTest, TheTabsControlsOpenTheirScreensOrAreNotOffered)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(conversationList(), nullptr);
    tabs->setSelectedIndex(tabs->viewControllers().indexOf(conversationList()->navigationController()));
    testsupport::spinFor(100ms);

    // The add button opens the add-friend hub; the photo wall opens the schoolmates' waterfall.
    auto* container = dynamic_cast<MessageContainerViewController*>(conversationList()->parentViewController());
    ASSERT_NE(container, nullptr);
    UINavigationController* chatsTab = conversationList()->navigationController();
    UIButton* addFriend = container->titleBarView()->addFriendButton();
    ASSERT_TRUE(uikittest::takesTouches(addFriend));
    uikittest::tapView(addFriend);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return dynamic_cast<AddFriendMainViewController*>(chatsTab->topViewController()) != nullptr; }, kPatience));
    chatsTab->popViewControllerAnimated(false);
    testsupport::spinFor(100ms);
    ASSERT_TRUE(uikittest::takesTouches(container->titleBarView()->photoWallButton()));
    uikittest::tapView(container->titleBarView()->photoWallButton());
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return dynamic_cast<YbQXVwCtrlModulePhotoWall*>(chatsTab->topViewController()) != nullptr; }, kPatience));
    EXPECT_EQ(dynamic_cast<YbQXVwCtrlModulePhotoWall*>(chatsTab->topViewController())->dataType(), 1);
    chatsTab->popViewControllerAnimated(false);
    testsupport::spinFor(100ms);

    // The teacher's avatar in the chat opens the teacher's home page.
    ASSERT_NO_FATAL_FAILURE(startTeacher());
    ASSERT_NO_FATAL_FAILURE(teacherSays(u"text %1 下课后来办公室"_s.arg(kStudent)));
    const QString row = u"4000:%1:1"_s.arg(kTeacher);
    ASSERT_TRUE(testsupport::waitUntil([&] { return conversationRows().contains(row); }, kPatience))
        << conversationRows().join(u", ").toStdString();
    auto* chat = chatapp::openConversation<MessageViewController>(row, kPatience);
    ASSERT_NE(chat, nullptr);
    MessageCell* teachers = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (MessageCell* cell : uikittest::subviewsOfType<MessageCell>(chat->tableView()))
            if (cell->isVisible() && cell->chatContentView()->avatarButton()->isVisible())
                teachers = cell;
        return teachers != nullptr;
    }, kPatience));
    uikittest::tapView(teachers->chatContentView()->avatarButton());
    UINavigationController* chats = chat->navigationController();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        auto* home = dynamic_cast<PersonHomeViewController*>(chats->topViewController());
        return home && home->uid() == kTeacher;
    }, kPatience)) << "the teacher's home page";

    // The me tab's application-centre entry opens the application list.
    tabs->setSelectedIndex(4);
    auto* me = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    auto* mine = me ? dynamic_cast<MineViewController*>(me->topViewController()) : nullptr;
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(mine->appCenterEntry(), nullptr);
    testsupport::spinFor(50ms);
    uikittest::tapView(mine->appCenterEntry());
    EXPECT_TRUE(testsupport::waitUntil([&] { return dynamic_cast<AppListViewController*>(me->topViewController()) != nullptr; },
                                       kPatience));
}

TEST_F(ChatTabEndToEndTest, TheWarningRowFollowsTheInternetWhileTheLinkDropsAndComesBack)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_NE(tabs, nullptr);
    ASSERT_NO_FATAL_FAILURE(startTeacher());
    ASSERT_NO_FATAL_FAILURE(teacherSays(u"text %1 在吗"_s.arg(kStudent)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return conversationRows().contains(u"4000:%1:1"_s.arg(kTeacher)); }, kPatience));
    EXPECT_FALSE(showsWarningRow());

    // The backend drops the link while the internet stays: no warning row; the link connects
    // again by itself, and the new link is told of the list's peers again.
    const qsizetype beforeTheDrop = linkChangesSoFar();
    const QJsonObject dropped = testsupport::BackendControl(m_server->controlUrl())
                                    .post(u"/control/im/drop"_s, QJsonObject{{u"uid"_s, QString::number(kStudent)}});
    EXPECT_EQ(dropped.value(u"dropped"_s).toInt(), 1);
    ASSERT_TRUE(waitForLinkToEnter(im::IMService::Connecting, beforeTheDrop));
    EXPECT_FALSE(showsWarningRow());
    ASSERT_TRUE(waitForLink(im::IMService::Online));
    ASSERT_NO_FATAL_FAILURE(waitUntilTheServerHeardTheList());
    const int pushes = presencePushesOf(kTeacher);
    teacherSays(u"quit"_s);
    m_teacher.reset();
    EXPECT_TRUE(testsupport::waitUntil([&] { return presencePushesOf(kTeacher) > pushes; }, kPatience))
        << "the link that came back subscribed again";

    // The internet goes, and the link with it: the warning row shows at once; it leaves when the
    // internet is back, and the link comes online again.
    tabs->setSelectedIndex(tabs->viewControllers().indexOf(conversationList()->navigationController()));
    const qsizetype beforeTheInternetWent = linkChangesSoFar();
    m_services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    EXPECT_TRUE(showsWarningRow());
    testsupport::spinFor(300ms);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"chat_tab_warning_row.png"_s).isNull());
    EXPECT_TRUE(waitForLinkToEnter(im::IMService::Connecting, beforeTheInternetWent)) << "the link closed";
    EXPECT_TRUE(showsWarningRow());
    m_services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
    EXPECT_TRUE(waitForLink(im::IMService::Online));
    EXPECT_FALSE(showsWarningRow());
    EXPECT_TRUE(badgesShow(*tabs, 1, false)) << chatTabBadge(*tabs).toStdString() << " for " << conversationRows().join(u", ").toStdString();
}

} // namespace

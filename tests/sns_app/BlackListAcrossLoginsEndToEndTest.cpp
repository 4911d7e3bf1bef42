// The black list across logins, as 张磊 meets it against the stand-in backend (its microblog
// section on): the application started the way its entry point starts it, 张磊 logged in on the
// login screen, and a teacher on the other end as the headless client in a process of its own.
// 张磊 puts the teacher on his black list from the one-to-one settings and logs in again; the
// login's synchronisation brings the teacher's row back from the server even though the local
// row was lost meanwhile, and the teacher's messages are then acknowledged and never stored.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ChatAppSteps.h"
#include "ConversationList.h"
#include "ImClientProcess.h"
#include "UIKitTestSupport.h"

#include "testbackend/StandInBackend.h"

#include "chat/controller/PersonChatManageViewController.h"
#include "chat/controller/RecentViewController.h"
#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "sns/db/SNSDao.h"
#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/NotificationObservers.h"

#include "testsupport/LogRecorder.h"

#include "uikit/UIAlertView.h"

#include "platform/Bundle.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kStudentAccount = u"zhanglei1"_s;
const QString kStudentPassword = u"tv100001"_s;
constexpr quint64 kStudent = 100001;
const QString kTeacherAccount = u"T2002@1001"_s;
const QString kTeacherPassword = u"tv200002"_s;
constexpr quint64 kTeacher = 200002;
// One of the 30 people the seed has 张磊 block: stored once a login's synchronisation is done.
constexpr quint64 kSeededBlocked = 100154;
constexpr auto kPatience = 60s;

class BlackListAcrossLoginsEndToEndTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString sid = testsupport::loginSession(*m_server, kTeacherAccount, kTeacherPassword);
        ASSERT_FALSE(sid.isEmpty());
        ImClientProcess::Options options{m_teacherFolder.filePath(u"teacher"_s), m_server->imPort(), kTeacher, sid,
                                         testsupport::kSeedUnitId, {}};
        m_teacher = std::make_unique<ImClientProcess>(options);
        const auto online = m_teacher->command(u"online"_s);
        ASSERT_TRUE(online && !online->isEmpty() && online->at(0).value(u"online"_s).toBool()) << m_teacher->errors().toStdString();
        m_observers.addObserverExt(SNSInterfaceInstance::notifyNameForBlackListUpdated(),
                                   [this](const platform::Notification&) { ++m_blackListUpdates; });
    }
    void TearDown() override
    {
        m_teacher.reset();
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    // Logs 张磊 in on the login screen in front and waits until the link is online and the
    // login's synchronisation stored the seeded black list.
    bool logInAndSync()
    {
        const int updatesBefore = m_blackListUpdates;
        if (!shelltest::logIn(m_screens, kStudentAccount, kStudentPassword))
            return false;
        EXPECT_TRUE(chatapp::waitForLink(im::IMService::Online, kPatience));
        // The black list is read last: its update ends the login's synchronisation.
        const bool synced = testsupport::waitUntil([&] { return m_blackListUpdates > updatesBefore; }, kPatience);
        EXPECT_TRUE(synced) << "the login read the black list";
        EXPECT_TRUE(SNSDao::instance().isItInBlackList(kSeededBlocked));
        return synced && !HasFailure();
    }
    // The teacher on 张磊's black list through the one-to-one settings, confirmed.
    void blackListTheTeacherFromTheSettings()
    {
        UINavigationController* navigation = shelltest::conversationList()->navigationController();
        auto* settings = ZqBaseViewController::create<PersonChatManageViewController>();
        settings->setQwUid(kTeacher);
        navigation->pushViewController(settings, false);
        ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        settings->didSelectRowAtIndexPath(settings->tableView(), NSIndexPath::indexPathForRow(1, 2));
        const QString question = platform::localizedString(u"PersonChatManageViewController_alert_Msg_MoveBlack"_s);
        UIAlertView* confirm = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            for (UIAlertView* alert : uikittest::shownAlerts())
                confirm = alert->message() == question ? alert : confirm;
            return confirm != nullptr;
        }));
        ASSERT_TRUE(uikittest::pressButtonWhenTouchable(confirm, platform::localizedString(u"Common_msg_Confirm"_s),
                                                        kPatience));
        ASSERT_TRUE(testsupport::waitUntil([&] { return settings->isInMyBlack(); }, kPatience));
        // The alert tells its delegate, the settings, when it has slid away: only then may they go.
        ASSERT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().isEmpty(); }));
        testsupport::spinFor(500ms);
        navigation->popViewControllerAnimated(false);
    }
    int acknowledgements() const
    {
        const QString line = u"im: uid %1 acknowledged 1 messages of uid %2"_s.arg(kStudent).arg(kTeacher);
        int found = 0;
        for (const QString& message : m_log.messages())
            found += message.contains(line) ? 1 : 0;
        return found;
    }
    static bool stored(const QString& encoded)
    {
        for (const ChatMsgPtr& message : MsgDao::instance().getLastFrndMsgs(kTeacher, 100)) {
            if (message->text == encoded)
                return true;
        }
        return false;
    }

    testsupport::LogRecorder m_log; // first: the backend's lines too
    testsupport::TempDir m_teacherFolder;
    std::unique_ptr<ImClientProcess> m_teacher;
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    int m_blackListUpdates = 0;
    NotificationObservers m_observers; // last: removed before the rest goes
};

TEST_F(BlackListAcrossLoginsEndToEndTest, TheNextLoginBringsTheBlackListBackAndTheTeachersMessagesAreDropped)
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    ASSERT_TRUE(logInAndSync());
    ASSERT_FALSE(SNSDao::instance().isItInBlackList(kTeacher));

    blackListTheTeacherFromTheSettings();
    ASSERT_TRUE(SNSDao::instance().isItInBlackList(kTeacher)) << "the change was stored";
    // The local row lost: only the server still knows.
    ASSERT_TRUE(SNSDao::instance().markAsItNotInBlackList(kTeacher));

    ASSERT_TRUE(shelltest::logOut(m_screens, kPatience));
    ASSERT_TRUE(chatapp::waitForLink(im::IMService::Offline, kPatience));
    ASSERT_TRUE(logInAndSync());
    EXPECT_TRUE(SNSDao::instance().isItInBlackList(kTeacher)) << "the login's synchronisation brought the row back";

    const QString dropped = ChatMsgProcess::encodeMsg(u"张磊在吗"_s);
    ASSERT_TRUE(m_teacher->command(u"text %1 %2"_s.arg(kStudent).arg(u"张磊在吗"_s)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return acknowledgements() == 1; }, kPatience)) << "acknowledged to the server";
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    EXPECT_FALSE(stored(dropped));
}

} // namespace

// The chat history of a start without the keyring, as a student meets it against the stand-in
// backend: the application started the way its entry point starts it, a group message stored
// under the keyring's key, then starts of the program played by releasing the stores as its quit
// does and taking the installation's keys again, from a keyring that answers or not. A start
// without the keyring tells the user, over the login screen, that the keys are kept in a file,
// and after the login that the history was set aside and how to get it back; the next start
// with the keyring brings it back and says so.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ChatAppSteps.h"
#include "ConversationList.h"
#include "ImClientProcess.h"
#include "UIKitTestSupport.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "im/service/IMService.h"
#include "shell/core/InterfaceFactory.h"
#include "user/InstallationKeys.h"

#include "uikit/UIAlertView.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using shelltest::conversationRows;

namespace history_set_aside_test {

using chatapp::kSeedGroup;
using chatapp::kSeedTeacher;
constexpr auto kPatience = 60s;

class HistorySetAsideEndToEndTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        m_teacherSid = testsupport::loginSession(*m_server, chatapp::kSeedTeacherAccount, chatapp::kSeedTeacherPassword);
        ASSERT_FALSE(m_teacherSid.isEmpty());
        loadInstallationKeys(*m_services.secretStore); // the first start, with the keyring
    }
    void TearDown() override
    {
        m_teacher.reset();
        shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    MainTabViewController* logIn()
    {
        MainTabViewController* tabs = shelltest::logIn(m_screens, chatapp::kSeedStudentAccount, chatapp::kSeedStudentPassword);
        if (tabs)
            EXPECT_TRUE(chatapp::waitForLink(im::IMService::Online, kPatience));
        return tabs;
    }
    void logOut()
    {
        ASSERT_TRUE(shelltest::logOut(m_screens, kPatience));
        ASSERT_TRUE(chatapp::waitForLink(im::IMService::Offline, kPatience));
    }
    // The program ends (its quit closes the stores) and starts again, its keyring answering or not.
    void startAgain(bool keyringAnswers)
    {
        ASSERT_NO_FATAL_FAILURE(logOut());
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
        m_services.secretStore->available = keyringAnswers;
        loadInstallationKeys(*m_services.secretStore);
    }

    static bool showsGroupRow()
    {
        const QStringList rows = conversationRows();
        return std::any_of(rows.begin(), rows.end(), [](const QString& row) { return row.startsWith(u"4001:%1:"_s.arg(kSeedGroup)); });
    }
    static UIAlertView* alertTitled(const QString& titleKey) { return chatapp::alertTitled(platform::localizedString(titleKey), kPatience); }
    static void dismiss(UIAlertView* alert)
    {
        EXPECT_TRUE(chatapp::tapAlertButton(alert, platform::localizedString(u"Common_msg_Confirm"_s), kPatience));
    }

    testsupport::FakeServices m_services;
    QString m_teacherSid;
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    std::unique_ptr<ImClientProcess> m_teacher;
};

TEST_F(HistorySetAsideEndToEndTest, AStartWithoutTheKeyringSaysTheHistoryIsSetAsideAndAStartWithItBringsItBack)
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_NE(logIn(), nullptr);
    ASSERT_NE(chatapp::waitForJoinedGroup(kSeedGroup, kPatience), nullptr);
    m_teacher = std::make_unique<ImClientProcess>(ImClientProcess::Options{
        m_configDir.filePath(u"teacher"_s), m_server->imPort(), kSeedTeacher, m_teacherSid, testsupport::kSeedUnitId, {u"%1:0"_s.arg(kSeedGroup)}});
    ASSERT_TRUE(m_teacher->command(u"online"_s)) << m_teacher->errors().toStdString();
    ASSERT_TRUE(m_teacher->command(u"group-text %1 0 周三晚上照常"_s.arg(kSeedGroup)));
    ASSERT_TRUE(testsupport::waitUntil(&showsGroupRow, kPatience)) << conversationRows().join(u", ").toStdString();
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());

    // Without the keyring: the keys go to a file, which the login screen says; after the login
    // the history is not there, and the screen says why and what to do.
    ASSERT_NO_FATAL_FAILURE(startAgain(false));
    UIAlertView* keys = alertTitled(u"StoreNotice_keysKeptInFile_title"_s);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->message(), platform::localizedString(u"StoreNotice_keysKeptInFile_message"_s));
    dismiss(keys);
    ASSERT_NE(logIn(), nullptr);
    UIAlertView* setAside = alertTitled(u"StoreNotice_historySetAside_title"_s);
    ASSERT_NE(setAside, nullptr);
    EXPECT_TRUE(setAside->message().contains(u"请解锁密钥环后重新启动本程序"_s)) << setAside->message().toStdString();
    dismiss(setAside);
    EXPECT_FALSE(showsGroupRow()) << conversationRows().join(u", ").toStdString();

    // With the keyring again: the history is back, and the screen says so.
    ASSERT_NO_FATAL_FAILURE(startAgain(true));
    ASSERT_NE(logIn(), nullptr);
    EXPECT_TRUE(testsupport::waitUntil(&showsGroupRow, kPatience)) << conversationRows().join(u", ").toStdString();
    UIAlertView* back = alertTitled(u"StoreNotice_historyTakenBack_title"_s);
    ASSERT_NE(back, nullptr);
    dismiss(back);
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
}

} // namespace history_set_aside_test

// The chat history of a start without the keyring, as a student meets it against the stand-in
// backend: the application started the way its entry point starts it, a group message stored
// under the keyring's key, then starts of the program played by releasing the stores as its quit
// does and taking the installation's keys again, from a keyring that answers or not. A start
// without the keyring tells the user, over the login screen, that the keys are kept in a file,
// and after the login that the history was set aside and how to get it back; the next start
// with the keyring brings it back and says so, with what the start without it received.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ChatAppSteps.h"
#include "ConversationList.h"
#include "ImClientProcess.h"
#include "UIKitTestSupport.h"

#include "chat/controller/MessageViewController.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "im/service/IMService.h"
#include "shell/core/InterfaceFactory.h"
#include "user/InstallationKeys.h"

#include "uikit/UIAlertView.h"
#include "uikit/UITabBar.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/FakeServices.h"
#include "testsupport/LogRecorder.h"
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
constexpr quint64 kSeedStudent = 100001;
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
        m_tabs = tabs;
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
    static void dismissAlertTitled(const QString& titleKey)
    {
        UIAlertView* alert = alertTitled(titleKey);
        ASSERT_NE(alert, nullptr);
        dismiss(alert);
    }

    void teacherSays(const QString& command)
    {
        ASSERT_TRUE(m_teacher->command(command)) << command.toStdString() << ": " << m_teacher->errors().toStdString();
    }
    static bool showsTeacherRow()
    {
        const QStringList rows = conversationRows();
        return std::any_of(rows.begin(), rows.end(), [](const QString& row) { return row.startsWith(u"4000:%1:"_s.arg(kSeedTeacher)); });
    }
    // The teacher's messages the student's chat with him shows, oldest first, once it shows
    // `count` of them (what it shows then, with the test failed, when it never does); the chat
    // acknowledges them as it shows them, and is left again.
    QStringList openTeachersChat(qsizetype count)
    {
        EXPECT_NE(m_tabs, nullptr);
        if (!m_tabs)
            return {};
        UIView* chatTab = m_tabs->tabBar()->viewForItem(m_tabs->viewControllers().at(MainTabViewController::ChatTab)->tabBarItem().get());
        EXPECT_TRUE(chatTab && testsupport::waitUntil([&] { return uikittest::takesTouches(chatTab); }, kPatience)) << "the chat tab takes a tap";
        if (!chatTab)
            return {};
        uikittest::tap(chatTab->convertPointToView(chatTab->bounds().center(), nullptr));
        auto* chat = chatapp::openConversation<MessageViewController>(u"4000:%1:0"_s.arg(kSeedTeacher), kPatience);
        if (!chat)
            return {};
        const auto received = [chat] {
            QStringList texts;
            // A note of the chat's own (sub-type 11) is no message of his.
            for (const MsgDisplayItem& row : chat->arrChatMsg())
                if (const auto* record = std::get_if<MsgBasePtr>(&row);
                    record && (*record)->fromUid == kSeedTeacher && (*record)->type == 0 && (*record)->subType != 11)
                    texts << (*record)->decodeText;
            return texts;
        };
        EXPECT_TRUE(testsupport::waitUntil([&] { return received().size() >= count; }, kPatience)) << received().join(u", ").toStdString();
        const QStringList texts = received();
        EXPECT_TRUE(chatapp::goBack(chat, kPatience));
        return texts;
    }
    // The teacher's texts, shown and acknowledged by the student, so the server keeps none of them.
    void teacherSaysAndTheStudentReads(const QStringList& texts, int acknowledgedBefore)
    {
        for (const QString& text : texts)
            ASSERT_NO_FATAL_FAILURE(teacherSays(u"text %1 %2"_s.arg(kSeedStudent).arg(text)));
        ASSERT_TRUE(testsupport::waitUntil(&showsTeacherRow, kPatience)) << conversationRows().join(u", ").toStdString();
        (void)openTeachersChat(texts.size());
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return chatapp::acknowledgedTo(m_log, kSeedStudent, kSeedTeacher) >= acknowledgedBefore + int(texts.size());
        }, kPatience)) << "the server let go of " << texts.join(u", ").toStdString();
    }

    testsupport::LogRecorder m_log; // before the backend starts: its lines too
    QPointer<MainTabViewController> m_tabs;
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

// What a start without the keyring received and acknowledged is stored nowhere else: when the
// keyring returns, the chat shows it beside what came before, each message once, and again after
// a second start without the keyring.
TEST_F(HistorySetAsideEndToEndTest, WhatAStartWithoutTheKeyringReceivedIsInTheChatWhenTheKeyringReturns)
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_NE(logIn(), nullptr);
    m_teacher = std::make_unique<ImClientProcess>(ImClientProcess::Options{
        m_configDir.filePath(u"teacher"_s), m_server->imPort(), kSeedTeacher, m_teacherSid, testsupport::kSeedUnitId, {}});
    ASSERT_NO_FATAL_FAILURE(teacherSays(u"online"_s));
    const QStringList withKeyring{u"期中考试安排已发"_s};
    ASSERT_NO_FATAL_FAILURE(teacherSaysAndTheStudentReads(withKeyring, 0));

    ASSERT_NO_FATAL_FAILURE(startAgain(false));
    ASSERT_NO_FATAL_FAILURE(dismissAlertTitled(u"StoreNotice_keysKeptInFile_title"_s));
    ASSERT_NE(logIn(), nullptr);
    ASSERT_NO_FATAL_FAILURE(dismissAlertTitled(u"StoreNotice_historySetAside_title"_s));
    const QStringList withoutKeyring{u"明早八点集合"_s, u"带上学生证"_s};
    ASSERT_NO_FATAL_FAILURE(teacherSaysAndTheStudentReads(withoutKeyring, 1));

    ASSERT_NO_FATAL_FAILURE(startAgain(true));
    ASSERT_NE(logIn(), nullptr);
    UIAlertView* back = alertTitled(u"StoreNotice_historyTakenBack_title"_s);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->message(), platform::localizedString(u"StoreNotice_historyTakenBack_message"_s));
    dismiss(back);
    EXPECT_EQ(openTeachersChat(3), withKeyring + withoutKeyring);

    // Once more without the keyring and back: the new message joins, none comes twice.
    ASSERT_NO_FATAL_FAILURE(startAgain(false));
    ASSERT_NE(logIn(), nullptr);
    ASSERT_NO_FATAL_FAILURE(dismissAlertTitled(u"StoreNotice_historySetAside_title"_s));
    const QStringList secondTimeWithout{u"改到九点"_s};
    ASSERT_NO_FATAL_FAILURE(teacherSaysAndTheStudentReads(secondTimeWithout, 3));
    ASSERT_NO_FATAL_FAILURE(startAgain(true));
    ASSERT_NE(logIn(), nullptr);
    ASSERT_NO_FATAL_FAILURE(dismissAlertTitled(u"StoreNotice_historyTakenBack_title"_s));
    EXPECT_EQ(openTeachersChat(4), withKeyring + withoutKeyring + secondTimeWithout);
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
}

} // namespace history_set_aside_test

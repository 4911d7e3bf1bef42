// What a login leaves in the log, against the stand-in backend: a student and then a freshman
// type their accounts on the login screen and log in; once each login has settled (the IM link
// online, the group lists fetched, what the link sent at its start answered) the client has
// written no error line, and the security centre's agent was started once for all the typing.
// The seed gives neither of them a department group and the freshman no class group: the
// backend answers those lists 404, which is an empty list.
#include "AppLogin.h"
#include "BackendTest.h"

#include "shell/ZqVexoUAppDelegate.h"

#include "im/service/IMService.h"
#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/FakeServices.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/Wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

constexpr auto kSettlePatience = 60s;

// The client's lines at the level: the backend runs in this process and logs through the same
// facade, as the test's own helpers do.
QStringList clientLogLines(const testsupport::LogRecorder& log, platform::log::Level level)
{
    QStringList lines;
    for (const platform::log::Record& record : log.records()) {
        const QString file = QString::fromUtf8(record.file);
        if (record.level == level && !file.contains(u"/devserver/"_s) && !file.contains(u"/tests/"_s))
            lines << u"%1:%2 %3"_s.arg(file).arg(record.line).arg(record.message);
    }
    return lines;
}

class LoginLogEndToEndTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // The program finds its plugins beside its folder; this test program is elsewhere.
        QCoreApplication::addLibraryPath(QStringLiteral(TOVANE_PLUGIN_DIR));
    }
    void TearDown() override
    {
        shelltest::shutDown(m_screens, m_delegate, kSettlePatience);
        BackendTest::TearDown();
    }

    testsupport::FakeServices m_services;
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    shelltest::FrontScreens m_screens;
};

TEST_F(LoginLogEndToEndTest, AStudentsAndAFreshmansLoginsLogNoErrorLine)
{
    struct Login {
        const char* who;
        QString account;
        QString password;
        quint64 uid;
    };
    const Login logins[] = {
        {"student 张磊", u"zhanglei1"_s, u"tv100001"_s, 100001},
        {"freshman 陈思彤", u"chensitong34"_s, u"tv100034"_s, 100034},
    };
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_NE(m_screens.front, nullptr);
    const std::shared_ptr<im::IMService> im = im::IMService::instance();
    for (const Login& login : logins) {
        SCOPED_TRACE(login.who);
        const int departmentLists = requestCount(u"/group/deptgroups"_s);
        const int classLists = requestCount(u"/group/classgroups"_s);
        const testsupport::LogRecorder log;

        ASSERT_NE(shelltest::logIn(m_screens, login.account, login.password), nullptr);
        EXPECT_EQ(CurUserInfo::instance().qwUid(), login.uid);
        ASSERT_TRUE(testsupport::waitUntil([&] { return im->status() == im::IMService::Online; }, kSettlePatience));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return requestCount(u"/group/deptgroups"_s) > departmentLists && requestCount(u"/group/classgroups"_s) > classLists
                && pendingDispatchCount() == 0;
        }, kSettlePatience)) << "the group lists are refreshed once the link is online";
        ASSERT_NO_FATAL_FAILURE(shelltest::waitUntilTheIMServerAnsweredTheLinksStart(login.uid, kSettlePatience));

        const QStringList errors = clientLogLines(log, platform::log::Level::Error);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u"\n"_s).toStdString();
        EXPECT_FALSE(log.contains(u"重复调用了startup"_s)) << "typing starts the agent once";

        ASSERT_TRUE(shelltest::logOut(m_screens, kSettlePatience));
        ASSERT_TRUE(testsupport::waitUntil([&] { return im->status() == im::IMService::Offline; }, kSettlePatience));
    }
}

} // namespace

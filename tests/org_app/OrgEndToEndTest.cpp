// The organisation directory as the application fills it, against the stand-in backend with the
// generated 2,000-student university: the application started the way its entry point starts it
// and the seeded teacher logged in on the login screen, on the virtual clock. Once the IM link is
// online the directory waits 5 s, refreshes once, and the organisation interface then answers
// names, departments and classmates from the filled database.
#include "AppLogin.h"
#include "BackendTest.h"
#include "RefreshEvents.h"

#include "org/OrgInterfaceInstance.h"

#include "im/service/IMService.h"
#include "login/LoginKivInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"

#include "testsupport/Wait.h"

#include "platform/VirtualClock.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kTeacherAccount = u"zhangzihan"_s;
const QString kTeacherPassword = u"tv200001"_s;
constexpr quint64 kTeacher = 200001;
const QString kTeacherName = u"张子涵"_s;
const QString kTeacherDepartment = u"计算机学院"_s;
constexpr quint64 kStudent = 100001;
constexpr auto kPatience = 60s;

// The university the backend serves.
QJsonObject university()
{
    QFile file(QStringLiteral(TOVANE_UNIVERSITY_SEED));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The students of the student's class, by the university's own records.
QList<qint64> classmatesInSeed(quint64 student)
{
    const QJsonArray accounts = university().value(u"accounts"_s).toArray();
    QList<std::pair<qint64, qint64>> students; // uid, class
    for (const QJsonValue& account : accounts) {
        for (const QJsonValue& identity : account[u"identities"_s].toArray()) {
            if (identity[u"type"_s].toInt() == 2)
                students.append({identity[u"uid"_s].toInteger(), identity[u"class"_s].toInteger()});
        }
    }
    const auto own = std::find_if(students.cbegin(), students.cend(),
                                  [&](const auto& entry) { return entry.first == qint64(student); });
    if (own == students.cend())
        return {};
    QList<qint64> mates;
    for (const auto& [uid, classId] : students) {
        if (classId == own->second)
            mates.append(uid);
    }
    std::sort(mates.begin(), mates.end());
    return mates;
}

class OrgEndToEndTest : public BackendTest {
protected:
    devserver::DevServerOptions backendOptions() const override
    {
        devserver::DevServerOptions options;
        options.seedFile = QStringLiteral(TOVANE_UNIVERSITY_SEED);
        return options;
    }
    void SetUp() override
    {
        BackendTest::SetUp();
        // The backend makes its TLS certificate on the real clock (the TLS layer checks it
        // against the real date); the virtual one takes over afterwards.
        platform::Clock::setShared(clock);
    }
    void TearDown() override
    {
        if (m_screens.front && m_screens.front->presentedViewController()) {
            InterfaceFactory::factory().interfaceFor<LoginKivInterfaceInstance>(InterfaceFactory::kLoginKivInterface)
                ->logoutWithWaitBackgroundTaskComplete(true, false);
            testsupport::waitUntil([&] { return m_screens.front->presentedViewController() == nullptr; }, kPatience);
        }
        if (m_delegate)
            m_delegate->applicationWillTerminate();
        m_delegate.reset();
        platform::Clock::setShared(nullptr);
        BackendTest::TearDown();
    }

    // Moves the virtual clock in frame-sized steps, turning the event loop between them.
    void advance(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += 16ms) {
            clock->advance(std::min(16ms, duration - done));
            QCoreApplication::processEvents();
        }
    }

    static std::shared_ptr<OrgInterfaceInstance> organisation()
    {
        return std::dynamic_pointer_cast<OrgInterfaceInstance>(InterfaceFactory::factory().orgInterface());
    }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

TEST_F(OrgEndToEndTest, OneRefreshFiveSecondsAfterTheLinkIsOnlineFillsTheDirectory)
{
    RefreshEvents refreshes;
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_NE(shelltest::logIn(m_screens, kTeacherAccount, kTeacherPassword), nullptr);
    const std::shared_ptr<im::IMService> im = im::IMService::instance();
    ASSERT_TRUE(testsupport::waitUntil([&] { return im->status() == im::IMService::Online; }, kPatience));
    ASSERT_NE(organisation(), nullptr);

    // Nothing before the 5 s are up.
    advance(4900ms);
    EXPECT_TRUE(refreshes.statuses().isEmpty());
    EXPECT_EQ(requestCount(u"/unit/depts"_s), 0);

    advance(200ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !refreshes.statuses().isEmpty(); }, kPatience));
    EXPECT_EQ(refreshes.statuses(), QList<std::int64_t>{200});
    EXPECT_EQ(requestCount(u"/unit/depts"_s), 1);
    EXPECT_EQ(requestCount(u"/api/class/snapshotver"_s), 1);

    const auto org = organisation();
    EXPECT_EQ(org->getDeptNameByUid(kTeacher), kTeacherDepartment);
    const auto member = org->getDeptUserByUid(kTeacher);
    ASSERT_NE(member, nullptr);
    const DeptPtr department = org->getDeptByDeptId(member->dwDeptId, testsupport::kSeedUnitId);
    ASSERT_NE(department, nullptr);
    EXPECT_EQ(department->strDeptName, kTeacherDepartment);
    // The profiles the refresh handed to the user module are stored by it.
    EXPECT_TRUE(testsupport::waitUntil([&] { return org->uidsWithName(kTeacherName, {}).value_or(QList<qint64>()).contains(kTeacher); },
                                       kPatience));
    QList<qint64> classmates = org->getClassmateUidsByUid(kStudent);
    std::sort(classmates.begin(), classmates.end());
    EXPECT_EQ(classmates, classmatesInSeed(kStudent));
    EXPECT_GT(classmates.size(), 1);

    // One online, one refresh.
    advance(10s);
    EXPECT_EQ(refreshes.statuses().size(), 1);
}

} // namespace

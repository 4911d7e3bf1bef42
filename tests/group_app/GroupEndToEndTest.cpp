// Groups between two users against the stand-in backend: the application started the way its
// entry point starts it with a student logged in on the login screen, and a teacher as the
// headless client (running the group module on its own stores) in a process of its own. The
// student creates groups, the teacher joins one at once and asks to join the other, the student
// approves, and the teacher quits again; each side's stores follow the server's answers and
// notices.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ImClientProcess.h"

#include "group/GroupInterfaceInstance.h"
#include "group/net/GroupInfoMsgNet.h"
#include "group/net/GroupInfoRequestNet.h"

#include "im/service/IMService.h"
#include "login/LoginKivInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"

#include "foundation/event/UiNotification.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/FakeServices.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include "platform/NotificationCenter.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kStudentAccount = u"zhanglei1"_s;
const QString kStudentPassword = u"tv100001"_s;
const QString kTeacherAccount = u"T2002@1001"_s;
const QString kTeacherPassword = u"tv200002"_s;
constexpr quint64 kTeacher = 200002;
// The backend's join permissions of a created group.
constexpr quint32 kJoinByApproval = 0;
constexpr quint32 kJoinOpen = 1;
constexpr auto kPatience = 60s;

struct Posted {
    quint32 code = 0;
    qint64 status = 0;
    QVariant object;
};

class GroupEndToEndTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        m_teacherSid = testsupport::loginSession(*m_server, kTeacherAccount, kTeacherPassword);
        ASSERT_FALSE(m_teacherSid.isEmpty());
        for (const quint32 code : {GroupInfoMsgNet::kGroupListEvent, GroupInfoMsgNet::kMemberListEvent,
                                   GroupInfoMsgNet::kLoginAnswerEvent}) {
            m_tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                QString::number(code), [this, code](const platform::Notification& notification) {
                    if (const UiNotification* event = UiNotification::from(notification)) {
                        const std::lock_guard lock(m_mutex);
                        m_posted.append({code, event->dwStatusCode(), event->exData()});
                    }
                }));
        }
    }
    void TearDown() override
    {
        m_teacher.reset();
        if (m_screens.front && m_screens.front->presentedViewController()) {
            InterfaceFactory::factory().interfaceFor<LoginKivInterfaceInstance>(InterfaceFactory::kLoginKivInterface)
                ->logoutWithWaitBackgroundTaskComplete(true, false);
            testsupport::waitUntil([&] { return m_screens.front->presentedViewController() == nullptr; }, kPatience);
        }
        if (m_delegate)
            m_delegate->applicationWillTerminate();
        m_delegate.reset();
        m_tokens.clear();
        BackendTest::TearDown();
    }

    // Starts the application, logs the student in and waits for the group list's online
    // refresh; then the teacher's client, online.
    void launchBoth()
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        ASSERT_NE(shelltest::logIn(m_screens, kStudentAccount, kStudentPassword), nullptr);
        m_groups = InterfaceFactory::factory().interfaceFor<GroupInterfaceInstance>(InterfaceFactory::kGroupInterface);
        ASSERT_NE(m_groups, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return m_groups->getLastUpdateTime() > 0; }, kPatience));

        ImClientProcess::Options options;
        options.dataDir = m_teacherFolder.filePath(u"teacher"_s);
        options.uid = kTeacher;
        options.sid = m_teacherSid;
        options.unit = testsupport::kSeedUnitId;
        options.config = m_configDir.filePath(u"config/SysConfig.plist"_s);
        m_teacher = std::make_unique<ImClientProcess>(options);
        const auto online = m_teacher->command(u"online"_s);
        ASSERT_TRUE(online && !online->isEmpty() && online->at(0).value(u"online"_s).toBool())
            << m_teacher->errors().toStdString();
    }

    // The student creates a group over REST (201) and refreshes the joined lists, which store
    // it, post it with the group list and log into it; answers its id once the login is answered.
    QString createGroup(const QString& name, quint32 joinPerm)
    {
        GroupInfoPtr created;
        QString failure;
        testsupport::StandInBackendTest::inBackground([&] {
            GroupInfoRequestNet::instance().createGroup(
                name, u"周末见"_s, joinPerm, [&](const GroupInfoPtr& group) { created = group; },
                [&](const QString& text) { failure = text; });
        });
        EXPECT_TRUE(created) << failure.toStdString();
        if (!created)
            return {};
        const QString gid = created->stringGid();
        testsupport::StandInBackendTest::inBackground([this] { m_groups->updateGroup(); });
        // The refresh posts on its own thread before it returns.
        std::unique_lock lock(m_mutex);
        const bool listed = std::any_of(m_posted.cbegin(), m_posted.cend(), [&](const Posted& event) {
            if (event.code != GroupInfoMsgNet::kGroupListEvent)
                return false;
            const auto groups = event.object.value<QList<GroupInfoPtr>>();
            return std::any_of(groups.cbegin(), groups.cend(), [&](const GroupInfoPtr& group) {
                return group->stringGid() == gid && group->strName == name;
            });
        });
        lock.unlock();
        EXPECT_TRUE(listed) << "the refresh posted the new group with the group list";
        EXPECT_TRUE(m_groups->getGroupInfoByStrGidOnMain(gid));
        EXPECT_TRUE(testsupport::waitUntil([&] { return loginStatus(gid) == 200; }, kPatience)) << "logged into it";
        return gid;
    }

    qint64 loginStatus(const QString& gid)
    {
        const std::lock_guard lock(m_mutex);
        for (const Posted& event : std::as_const(m_posted)) {
            if (event.code == GroupInfoMsgNet::kLoginAnswerEvent && event.object.toString() == gid)
                return event.status;
        }
        return 0;
    }
    // Whether the newest member list posted for the group (2634) names the user.
    std::optional<bool> lastMemberListHolds(const QString& gid, quint64 uid)
    {
        const std::lock_guard lock(m_mutex);
        for (auto event = m_posted.crbegin(); event != m_posted.crend(); ++event) {
            const QVariantMap changed = event->object.toMap();
            if (event->code != GroupInfoMsgNet::kMemberListEvent || changed.value(u"gid"_s).toString() != gid)
                continue;
            const auto members = changed.value(u"member_list"_s).value<QList<GroupMemberInfoPtr>>();
            return std::any_of(members.cbegin(), members.cend(), [uid](const GroupMemberInfoPtr& member) {
                return member->qwUid == uid;
            });
        }
        return std::nullopt;
    }
    // The student's stored member list of the group names the user, as the newest 2634 does.
    bool studentSeesMember(const QString& gid, quint64 uid, bool present)
    {
        return testsupport::waitUntil([&] {
            return lastMemberListHolds(gid, uid) == present && (m_groups->getGroupMemberByID(gid, uid) != nullptr) == present;
        }, kPatience);
    }

    qint64 teacherAnswer(const QString& command)
    {
        const auto answer = m_teacher->command(command);
        return answer && !answer->isEmpty() ? answer->at(0).value(u"status"_s).toInteger() : -1;
    }
    QJsonObject teacherStore(const QString& gid)
    {
        const auto answer = m_teacher->command(u"group "_s + gid);
        return answer && !answer->isEmpty() ? answer->at(0) : QJsonObject();
    }
    bool teacherStores(const QString& gid, const QString& name)
    {
        return testsupport::waitUntil([&] {
            const QJsonObject stored = teacherStore(gid);
            return stored.value(u"stored"_s).toBool() && stored.value(u"name"_s).toString() == name;
        }, kPatience);
    }

    testsupport::LogRecorder m_log; // first: the backend's lines too
    testsupport::FakeServices m_services;
    testsupport::TempDir m_teacherFolder;
    QString m_teacherSid;
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    std::shared_ptr<GroupInterfaceInstance> m_groups;
    std::unique_ptr<ImClientProcess> m_teacher;
    std::vector<platform::ObserverToken> m_tokens;
    std::mutex m_mutex;
    QList<Posted> m_posted; // guarded by m_mutex
};

} // namespace

TEST_F(GroupEndToEndTest, CreatedGroupsAreJoinedApprovedAndLeft)
{
    ASSERT_NO_FATAL_FAILURE(launchBoth());
    const QString open = createGroup(u"晨跑小队"_s, kJoinOpen);
    const QString approved = createGroup(u"周末读书会"_s, kJoinByApproval);
    ASSERT_FALSE(open.isEmpty() || approved.isEmpty());

    // An open group: the join is answered 201 and the teacher's client fetches, stores and logs
    // into it; the student hears of the new member (10005) and fetches the members again.
    EXPECT_EQ(teacherAnswer(u"join-group %1 0 早上好"_s.arg(open)), 201);
    EXPECT_TRUE(teacherStores(open, u"晨跑小队"_s));
    EXPECT_TRUE(studentSeesMember(open, kTeacher, true));

    // A group that asks for approval: the join waits (202) until the student agrees; then the
    // teacher's client hears the result (10008) and stores the group.
    EXPECT_EQ(teacherAnswer(u"join-group %1 0 我想加入"_s.arg(approved)), 202);
    EXPECT_FALSE(teacherStore(approved).value(u"stored"_s).toBool());
    GroupInfoMsgNet::instance()->confirmGroupMember(approved, 0, kTeacher, 0, 1, {});
    EXPECT_TRUE(teacherStores(approved, u"周末读书会"_s));
    EXPECT_TRUE(studentSeesMember(approved, kTeacher, true));

    // The teacher quits: the group leaves the teacher's store, and the student's member list
    // drops the teacher (10004).
    EXPECT_EQ(teacherAnswer(u"quit-group %1 0"_s.arg(approved)), 200);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !teacherStore(approved).value(u"stored"_s).toBool(); }, kPatience));
    EXPECT_TRUE(studentSeesMember(approved, kTeacher, false));
    EXPECT_TRUE(m_groups->getGroupInfoByStrGidOnMain(approved)) << "the student's group stays";
}

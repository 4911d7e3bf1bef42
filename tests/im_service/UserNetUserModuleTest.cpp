// The profile notices between the user module and the backend, with the modules' own objects:
// the login user's changes go out through the registry's IM interface; another user's notices
// are applied by the directory the user module installs over the current user's table, the
// login's user-info cache and the user service, with the photo wall told to drop the changed
// user's pictures.
#include "ProfileEvents.h"
#include "RawImClient.h"
#include "UserDatabases.h"
#include "WireEncoder.h"

#include "user/UserInterfaceInstance.h"
#include "user/db/UserDao.h"

#include "user/core/AvatarImageCache.h"
#include "user/core/CurUserInfo.h"

#include "im/model/IMMessagePackets.h"
#include "im/module/IMInterfaceInstance.h"
#include "im/net/IMCommand.h"
#include "im/service/IMService.h"

#include "devserver/core/DevServer.h"

#include "foundation/db/DatabaseUpdater.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "shell/core/InterfaceFactory.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/FakeServices.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using namespace im;

namespace {

// Seeded people (devserver/seed/demo.json): the teacher is logged in here, the staff member
// changes her profile from a client of her own.
constexpr quint64 kTeacherUid = 200001;
constexpr quint64 kStaffUid = 200005;
constexpr quint32 kSeedUnitId = 1001;
const QString kStaffName = QStringLiteral("陈晓彤");
const QString kStaffSignature = QStringLiteral("喜欢跑步和音乐");
constexpr quint32 kStaffAvatarTime = 1704085200;
// TLS handshakes under the sanitizers, beside other test processes, take a while.
constexpr std::chrono::seconds kBackendPatience{60};

// The photo wall's cached pictures: notes whose were dropped.
class RecordingPhotoWall final : public BaseInterface, public AvatarImageCache {
public:
    void removeAvatarImageCacheForUid(std::uint64_t uid) override
    {
        std::lock_guard lock(m_mutex);
        m_dropped.append(uid);
    }
    QList<std::uint64_t> dropped() const
    {
        std::lock_guard lock(m_mutex);
        return m_dropped;
    }

private:
    mutable std::mutex m_mutex;
    QList<std::uint64_t> m_dropped;
};

class UserNetUserModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        m_server = testsupport::startStandInBackend(m_folder);
        ASSERT_NE(m_server, nullptr);
        (void)ZqBaseFileConfigManager::shareManager(); // trusts the backend's CA

        const QString teacherSid = sessionOf(QStringLiteral("T2001@1001"), QStringLiteral("tv200001"));
        const QString staffSid = sessionOf(QStringLiteral("T2005@1001"), QStringLiteral("tv200005"));
        ASSERT_FALSE(teacherSid.isEmpty());
        ASSERT_FALSE(staffSid.isEmpty());
        CurUserInfo& user = CurUserInfo::instance();
        user.setQwUid(kTeacherUid);
        user.setDwUnitId(kSeedUnitId);
        user.setUserType(1);
        user.setStrSid(teacherSid);
        DatabaseSetupContext databases;
        databases.cachePath = m_folder.filePath(QStringLiteral("cache"));
        databases.resourcePath = QStringLiteral(TOVANE_RESOURCES_DIR);
        databases.uid = kTeacherUid;
        databases.userType = 1;
        databases.schemaVersions = DatabaseUpdater::schemaVersionsFromResources(databases.resourcePath);
        ASSERT_TRUE(login_test::registryDatabases()->setupDatabase(databases));

        // The IM and user modules as the application registers them, and the user's login.
        InterfaceFactory& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kPhotoWallInterface, [this] { return m_photoWall; });
        IMInterfaceInstance::registerInterface(registry);
        UserInterfaceInstance::registerInterface(registry);
        m_users = UserInterfaceInstance::singleton();
        ASSERT_TRUE(m_users);
        m_users->handleNotifyDidLogin();
        // The staff member is known: in memory and in the table, as the server has her.
        m_users->userInfoFromNetWithUid(kStaffUid, {});
        ASSERT_TRUE(testsupport::waitUntil([&] { return inMemory() && stored(); }, kBackendPatience));

        // The teacher's IM link as the entry point makes it, and the staff member's client.
        m_service = IMService::instance();
        m_service->prepare();
        m_service->setCanConnect(true);
        m_service->onLogin();
        ASSERT_TRUE(testsupport::waitUntil([&] { return m_service->status() == IMService::Online; }, kBackendPatience));
        m_staff = std::make_unique<RawImClient>(m_server->imPort(), kStaffUid);
        ASSERT_TRUE(m_staff->logIn(staffSid, QStringLiteral("113|test|1|1|staff"), kSeedUnitId));
    }

    void TearDown() override
    {
        m_staff.reset();
        if (m_service) {
            m_service->setCanConnect(false);
            m_service->disconnectService();
            EXPECT_TRUE(testsupport::waitUntil([&] { return m_service->status() == IMService::Offline; }));
        }
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kBackendPatience));
        if (m_users)
            m_users->handleNotifyDidLogout(); // the cache finishes its table writes as it goes
        login_test::releaseUserDatabases();
        m_server.reset();
        platform::Bundle::setMainResourcePath({});
    }

    // The user's session from a job-number login.
    QString sessionOf(const QString& account, const QString& password) const
    {
        return testsupport::loginSession(*m_server, account, password);
    }

    static DetailUserInfoPtr stored() { return UserDao::instance().getUserInfoWithUid(kStaffUid); }
    DetailUserInfoPtr inMemory() const { return m_users->userInfoFromMemoryWithUid(kStaffUid); }

    // Waits until both the table and the memory record of the staff member pass the check.
    [[nodiscard]] bool waitForRecords(const std::function<bool(const DetailUserInfo&)>& check) const
    {
        return testsupport::waitUntil(
            [&] {
                const DetailUserInfoPtr table = stored();
                const DetailUserInfoPtr memory = inMemory();
                return table && memory && check(*table) && check(*memory);
            },
            kBackendPatience);
    }

    // The parts of the record no notice touches are kept wherever the record was written.
    void expectUntouchedFieldsKept() const
    {
        for (const DetailUserInfoPtr& record : {stored(), inMemory()}) {
            ASSERT_TRUE(record);
            EXPECT_EQ(record->strUserName, kStaffName);
            EXPECT_EQ(record->strProvince, QStringLiteral("福建"));
            EXPECT_EQ(record->strEmail, QStringLiteral("chenxiaotong@example.edu.cn"));
        }
    }

    testsupport::FakeServices m_services;
    testsupport::TempSandbox m_sandbox;
    testsupport::TempDir m_folder;
    std::shared_ptr<devserver::DevServer> m_server;
    std::shared_ptr<RecordingPhotoWall> m_photoWall = std::make_shared<RecordingPhotoWall>();
    std::shared_ptr<UserInterfaceInstance> m_users;
    std::shared_ptr<IMService> m_service;
    std::unique_ptr<RawImClient> m_staff;
    ProfileEvents m_events;
};

TEST_F(UserNetUserModuleTest, TheUsersOwnChangesReachTheOtherClientsThroughTheIMInterface)
{
    bool changed = false;
    std::thread worker([&] { // the profile change waits for the user service
        changed = m_users->changeUserInfo({{QStringLiteral("nickname"), QStringLiteral("张老师")},
                                           {QStringLiteral("signature"), QStringLiteral("今天有课")}},
                                          nullptr);
    });
    worker.join();
    ASSERT_TRUE(changed);
    m_users->avatarChange(0, 12);

    const auto nick = std::dynamic_pointer_cast<IMNickNotify>(m_staff->next(KQ_NICK_NOTIFY));
    ASSERT_TRUE(nick);
    EXPECT_EQ(nick->uid, kTeacherUid);
    EXPECT_EQ(nick->value, QStringLiteral("张老师"));
    const auto sign = std::dynamic_pointer_cast<IMNickNotify>(m_staff->next(KQ_PERSONAL_SIGN_NOTIFY));
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->uid, kTeacherUid);
    EXPECT_EQ(sign->value, QStringLiteral("今天有课"));
    const auto picture = std::dynamic_pointer_cast<IMPictureNotify>(m_staff->next(KQ_PICTURE_NOTIFY));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frd_uid, kTeacherUid);
    EXPECT_EQ(picture->is_avatar, 0u);
    EXPECT_EQ(picture->sys_avatar, 12u);
}

TEST_F(UserNetUserModuleTest, TextNoticesChangeTableAndCacheAndAnnounceTheRecordAsItWas)
{
    m_staff->send(KQ_PERSONAL_SIGN_NOTIFY, imtest::Body().str("新签名"));
    ASSERT_TRUE(waitForRecords([](const DetailUserInfo& info) { return info.strSignature == QStringLiteral("新签名"); }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_events.records().size() == 1; }));
    ASSERT_EQ(m_events.records().first().size(), 1);
    EXPECT_EQ(m_events.records().first().first().uid, kStaffUid);
    EXPECT_EQ(m_events.records().first().first().strSign, kStaffSignature) << "as the table held it";

    m_staff->send(KQ_NICK_NOTIFY, imtest::Body().str("小陈"));
    ASSERT_TRUE(waitForRecords([](const DetailUserInfo& info) { return info.strNickName == QStringLiteral("小陈"); }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_events.records().size() == 2; }));
    EXPECT_EQ(m_events.records().last().first().strNickName, QStringLiteral(""));
    EXPECT_EQ(stored()->strSignature, QStringLiteral("新签名"));
    EXPECT_EQ(inMemory()->strSignature, QStringLiteral("新签名"));
    expectUntouchedFieldsKept();
    EXPECT_TRUE(m_photoWall->dropped().isEmpty());
}

TEST_F(UserNetUserModuleTest, AvatarNoticesChangeTableAndCacheAndDropThePicturesOnlyWhenTheAvatarChanged)
{
    // A built-in avatar.
    m_staff->send(KQ_PICTURE_NOTIFY, imtest::Body().u32(0).u32(7));
    ASSERT_TRUE(waitForRecords([](const DetailUserInfo& info) { return info.dwSysAvatar == 7; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_events.records().size() == 1; }));
    EXPECT_EQ(m_events.records().first().first().dwSysAvatar, 7u);
    EXPECT_EQ(m_photoWall->dropped(), QList<std::uint64_t>{kStaffUid});
    ASSERT_EQ(stored()->dwAvatarChange, kStaffAvatarTime) << "the stamp as the server gave it";

    // An uploaded picture the table already knows of changes nothing. (The signature notice
    // behind it marks when its work has been queued.)
    m_staff->send(KQ_PICTURE_NOTIFY, imtest::Body().u32(1).u32(0));
    m_staff->send(KQ_PERSONAL_SIGN_NOTIFY, imtest::Body().str("标记"));
    ASSERT_TRUE(waitForRecords([](const DetailUserInfo& info) { return info.strSignature == QStringLiteral("标记"); }));
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kBackendPatience));
    EXPECT_EQ(m_events.records().size(), 2) << "the signature's only";
    EXPECT_EQ(stored()->dwSysAvatar, 7u);
    EXPECT_EQ(m_photoWall->dropped().size(), 1);

    // A newer one than the table's stamp replaces the built-in avatar.
    ASSERT_TRUE(UserDao::instance().updateAvatarChange(kStaffUid, 1));
    m_staff->send(KQ_PICTURE_NOTIFY, imtest::Body().u32(1).u32(0));
    ASSERT_TRUE(waitForRecords([](const DetailUserInfo& info) { return info.dwSysAvatar == 0; }));
    EXPECT_EQ(stored()->dwAvatarChange, kStaffAvatarTime);
    EXPECT_EQ(inMemory()->dwAvatarChange, kStaffAvatarTime);
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_events.records().size() == 3; }));
    EXPECT_EQ(m_events.records().last().first().dwAvatarChange, kStaffAvatarTime);
    EXPECT_EQ(m_events.records().last().first().dwSysAvatar, 0u);
    EXPECT_EQ(m_photoWall->dropped(), (QList<std::uint64_t>{kStaffUid, kStaffUid}));
    expectUntouchedFieldsKept();
}

} // namespace

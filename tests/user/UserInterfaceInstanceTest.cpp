#include "UserBackendFixture.h"

#include "user/UserInterfaceInstance.h"
#include "user/cache/UserInfoCache.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "user/core/AvatarImageCache.h"
#include "user/core/CurUserInfo.h"

#include "im/IMInterface.h"

#include "ui_framework/image/ImageLoader.h"

#include "shell/core/InterfaceFactory.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "testsupport/Wait.h"

#include <QJsonObject>

#include <mutex>

using namespace user_test;

namespace {

// Records the profile notices the user module hands to the IM module.
class RecordingIM final : public IMInterface {
public:
    void signChange(const QString& signature) override { notices.append(QStringLiteral("sign:") + signature); }
    void nickNameChange(const QString& nickName) override { notices.append(QStringLiteral("nick:") + nickName); }
    QStringList notices; // written on the calling background thread, read after it joined
};

class UserInterfaceInstanceTest : public UserBackendTest {
protected:
    void SetUp() override
    {
        UserBackendTest::SetUp();
        InterfaceFactory& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kImInterface, [this] { return m_im; });
        UserInterfaceInstance::registerInterface(registry);
        // Each login's cache works on this test's tables.
        registry.registerCreator(InterfaceFactory::kUserInterface, [this] {
            return std::make_shared<UserInterfaceInstance>([this] {
                return UserInfoCache::create(QStringLiteral("UserInterface"), m_users, m_faces, server().baseUrl());
            });
        });
        m_interface = UserInterfaceInstance::singleton();
        ASSERT_TRUE(m_interface);
    }
    void TearDown() override
    {
        // The registry outlives the test: its interface lets go of this test's tables.
        m_interface->handleNotifyDidLogout();
        UserBackendTest::TearDown();
    }

    void login()
    {
        m_interface->handleNotifyDidLogin();
        ASSERT_TRUE(testsupport::waitUntil(
            [] {
                const DetailUserInfoPtr own = CurUserInfo::instance().detailUserInfo();
                return own && own->qwUid == kTeacherUid;
            },
            kPatience));
        // The login refreshes the own profile from the server right after the table: let that
        // request finish before a test scripts the backend's replies.
        ASSERT_TRUE(testsupport::waitUntil([&] { return count(QStringLiteral("/user/info")) >= 2; }, kPatience));
        testsupport::spinFor(std::chrono::milliseconds(300));
    }

    // Loads a picture through the shared image loader; whether it came.
    static bool loads(const QUrl& url)
    {
        std::optional<bool> loaded;
        auto operation = ImageLoader::sharedManager().loadImageWithURL(
            url, ImageLoaderOption::RetryFailed, {},
            [&loaded](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool finished) {
                if (finished)
                    loaded = !image.isNull();
            });
        EXPECT_TRUE(testsupport::waitUntil([&] { return loaded.has_value(); }, kPatience)) << url.toString().toStdString();
        return loaded.value_or(false);
    }

    QUrl face(const char* host, int size) const
    {
        QUrl url = m_server->baseUrl();
        url.setHost(QString::fromLatin1(host));
        url.setPath(QStringLiteral("/face"));
        url.setQuery(QStringLiteral("uid=%1&size=f%2").arg(kTeacherUid).arg(size));
        return url;
    }

    std::shared_ptr<RecordingIM> m_im = std::make_shared<RecordingIM>();
    std::shared_ptr<UserInterfaceInstance> m_interface;
};

} // namespace

TEST_F(UserInterfaceInstanceTest, NothingAnswersBeforeALogin)
{
    bool called = false;
    m_interface->userInfoWithUid(kStaffUid, [&called](const DetailUserInfoPtr&, UserInfoCacheType,
                                                  const std::optional<platform::Error>&) { called = true; });
    testsupport::spinFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(called);
    EXPECT_FALSE(m_interface->infoCache());
    EXPECT_FALSE(m_interface->isRobotUid(10003057));
    EXPECT_EQ(m_interface->userName(), QStringLiteral(""));
}

TEST_F(UserInterfaceInstanceTest, LoginLoadsTheOwnProfileAndLogoutDropsTheCache)
{
    login();
    EXPECT_EQ(m_interface->userName(), QStringLiteral("张子涵"));
    EXPECT_EQ(m_interface->curUserUid(), kTeacherUid);
    EXPECT_TRUE(m_interface->userInfoExistsWithUid(kTeacherUid));

    m_interface->handleNotifyDidLogout();
    EXPECT_FALSE(m_interface->infoCache());
    EXPECT_FALSE(m_interface->userInfoFromMemoryWithUid(kTeacherUid));
    bool called = false;
    m_interface->userInfoWithUid(kTeacherUid, [&called](const DetailUserInfoPtr&, UserInfoCacheType,
                                                    const std::optional<platform::Error>&) { called = true; });
    testsupport::spinFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(called);
}

TEST_F(UserInterfaceInstanceTest, TheSessionCookieGoesOnlyToThePlatformsOwnHosts)
{
    // The backend's certificate covers "localhost" too: an outside image host on it must not
    // receive the session cookie, so its session-only pictures fail.
    EXPECT_TRUE(UserInterfaceInstance::isPlatformImageURL(face("127.0.0.1", 100)));
    EXPECT_FALSE(UserInterfaceInstance::isPlatformImageURL(face("localhost", 100)));
    QUrl otherPort = face("127.0.0.1", 100);
    otherPort.setPort(otherPort.port() + 1);
    EXPECT_FALSE(UserInterfaceInstance::isPlatformImageURL(otherPort));
    QUrl plain = face("127.0.0.1", 100);
    plain.setScheme(QStringLiteral("http"));
    EXPECT_FALSE(UserInterfaceInstance::isPlatformImageURL(plain));

    login();
    EXPECT_TRUE(loads(face("127.0.0.1", 100)));
    EXPECT_FALSE(loads(face("localhost", 152)));
    m_interface->handleNotifyDidLogout();
    EXPECT_FALSE(loads(face("127.0.0.1", 640))) << "no cookie after logout";
}

TEST_F(UserInterfaceInstanceTest, AProfileChangeGoesToTheServerTheIMLinkAndTheCache)
{
    login();
    bool changed = false;
    inBackground([&] {
        changed = m_interface->changeUserInfo({{QStringLiteral("nickname"), QStringLiteral("子涵")},
                                           {QStringLiteral("signature"), QStringLiteral("今天晴")},
                                           {QStringLiteral("gender"), QStringLiteral("2")},
                                           {QStringLiteral("privacy_friend"), 1}},
                                          nullptr);
    });
    ASSERT_TRUE(changed);
    EXPECT_EQ(m_im->notices, (QStringList{QStringLiteral("nick:子涵"), QStringLiteral("sign:今天晴")}));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            const DetailUserInfoPtr cached = m_interface->userInfoFromMemoryWithUid(kTeacherUid);
            return cached && cached->strSignature == QStringLiteral("今天晴");
        },
        kPatience));
    const DetailUserInfoPtr own = CurUserInfo::instance().detailUserInfo();
    EXPECT_EQ(own->strNickName, QStringLiteral("子涵"));
    EXPECT_EQ(own->dwSex, 2u);
    EXPECT_EQ(m_interface->userName(), QStringLiteral("子涵"));
}

TEST_F(UserInterfaceInstanceTest, AReusedLabelShowsOnlyTheLastUid)
{
    login();
    // The first person's answer is held back; the label is given the second person meanwhile.
    control(QStringLiteral("/control/script"),
            {{QStringLiteral("path"), QStringLiteral("/user/info")}, {QStringLiteral("stallMs"), 800},
             {QStringLiteral("body"), QJsonObject{{QStringLiteral("uid"), static_cast<qint64>(kStudentUid)},
                                                   {QStringLiteral("username"), QStringLiteral("迟到的名字")}}}});
    UILabel label;
    QList<DetailUserInfoPtr> answers;
    setTextWithUid(&label, kStudentUid, [&answers](const DetailUserInfoPtr& info) { answers.append(info); });
    EXPECT_EQ(label.text(), QString::number(kStudentUid)) << "the uid shows until the name comes";
    testsupport::spinFor(std::chrono::milliseconds(100));
    setTextWithUid(&label, kStaffUid, [&answers](const DetailUserInfoPtr& info) { answers.append(info); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return label.text() == kStaffName; }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_interface->userInfoExistsWithUid(kStudentUid); }, kPatience));
    testsupport::spinFor(std::chrono::milliseconds(200));
    EXPECT_EQ(label.text(), kStaffName);
    ASSERT_EQ(answers.size(), 1) << "the cancelled lookup calls nothing";
    EXPECT_EQ(answers.first()->qwUid, kStaffUid);

    // Known now: the name shows inside the call; the signature style starts empty.
    setTextWithUid(&label, kStudentUid);
    EXPECT_EQ(label.text(), QStringLiteral("迟到的名字"));
    setTextStyle(&label, 1);
    EXPECT_EQ(placeholderString(&label, kStudentUid), QStringLiteral(""));
    cancelCurrentTextLoad(&label);
    EXPECT_EQ(uid(&label), 0u);
}

TEST_F(UserInterfaceInstanceTest, AReusedAvatarViewShowsTheLastUidsPictureWhenTheEarlierLookupAnswersFirst)
{
    login();
    // Both people are looked up; the first one's profile comes back while the view already shows
    // the second, and before the second one's.
    const auto stallNextProfile = [this](std::uint64_t uid, const QString& name, int stallMs) {
        control(QStringLiteral("/control/script"),
                {{QStringLiteral("path"), QStringLiteral("/user/info")}, {QStringLiteral("stallMs"), stallMs},
                 {QStringLiteral("body"), QJsonObject{{QStringLiteral("uid"), static_cast<qint64>(uid)},
                                                       {QStringLiteral("username"), name},
                                                       {QStringLiteral("sysavatar"), 0}}}});
    };
    UIImageView view;
    const int lookups = count(QStringLiteral("/user/info"));
    stallNextProfile(kStudentUid, QStringLiteral("张磊"), 700);
    setAvatarWithUid(&view, kStudentUid);
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(QStringLiteral("/user/info")) > lookups; }, kPatience));
    stallNextProfile(kStaffUid, kStaffName, 1600);
    setAvatarWithUid(&view, kStaffUid);
    ASSERT_FALSE(m_interface->userInfoFromMemoryWithUid(kStudentUid)) << "the first answer is still to come";
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_interface->userInfoExistsWithUid(kStaffUid); }, kPatience));

    // The second person's picture, loaded on its own.
    UIImageView staffAlone;
    setAvatarWithUid(&staffAlone, kStaffUid, 0);
    const UIImage placeholder = staffAlone.image();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !staffAlone.image().isSameImage(placeholder); }, kPatience));
    EXPECT_TRUE(testsupport::waitUntil(
        [&] {
            return view.image().image().convertToFormat(QImage::Format_RGB32)
                   == staffAlone.image().image().convertToFormat(QImage::Format_RGB32);
        },
        kPatience))
        << "the second person's picture, not the placeholder";
    EXPECT_EQ(avatarUid(&view), kStaffUid);
}

namespace {

// Records whose cached pictures the user module asks the photo wall to drop.
class RecordingPhotoWall final : public BaseInterface, public AvatarImageCache {
public:
    void removeAvatarImageCacheForUid(std::uint64_t uid) override
    {
        std::lock_guard lock(mutex);
        uids.append(uid);
    }
    std::mutex mutex;
    QList<std::uint64_t> uids; // guarded by mutex
};

} // namespace

TEST_F(UserInterfaceInstanceTest, AvatarChangesDropCachedPicturesAndAreRemembered)
{
    const auto photoWall = std::make_shared<RecordingPhotoWall>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kPhotoWallInterface, [photoWall] { return photoWall; });
    inBackground([&] { m_interface->updateUserFace(); });
    EXPECT_TRUE(photoWall->uids.isEmpty()) << "nobody logged in: nothing fetched";
    EXPECT_EQ(count(QStringLiteral("/show/update")), 0);

    login();
    inBackground([&] { m_interface->updateUserFace(); });
    EXPECT_TRUE(photoWall->uids.contains(kStudentUid));
    EXPECT_GT(m_faces.getLastUserAvatarUpdateTime(), 0u);
    // The seeded student has a show picture.
    EXPECT_TRUE(m_interface->existShowForUid(kStudentUid));

    // The next fetch asks only for changes after the newest stored one.
    const int fetched = photoWall->uids.size();
    inBackground([&] { m_interface->updateUserFace(); });
    EXPECT_EQ(photoWall->uids.size(), fetched);
}

// The avatars of the login screens: which person and built-in avatar each place asks for (the
// saved-account rows, the wait view at each step of a login), the built-in avatar alone while
// the user module's loader is not installed, and, with the user module's loader against the
// stand-in backend, the person's picture replacing the built-in one.
#include "LoginBackendFixture.h"
#include "LoginScreenFixture.h"

#include "login/view/LoginAvatarLoader.h"
#include "login/view/LoginImages.h"
#include "login/view/LoginUserListView.h"
#include "login/view/LoginUserListViewCell.h"
#include "login/session/LoginCurrentUser.h"

#include "user/detail/AvatarLoaderForLogin.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"
#include "ui_framework/image/ImageLoader.h"
#include "user/core/CurUserInfo.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UITableView.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

namespace login_test {
namespace {

using AvatarRequest = RecordingAvatarLoader::Request;

std::shared_ptr<UserConfig> accountOf(const QString& name, std::uint64_t lastUid, std::uint32_t sysAvatar)
{
    auto account = makeAccount(name, 1);
    account->setQwLastUid(lastUid);
    account->setDwSysAvatar(sysAvatar);
    return account;
}

std::shared_ptr<JobNumberConfig> jobNumberOf(const QString& number, std::uint64_t lastUid, std::uint32_t sysAvatar)
{
    auto jobNumber = makeJobNumber(number, 1);
    jobNumber->setQwLastUid(lastUid);
    jobNumber->setDwSysAvatar(sysAvatar);
    return jobNumber;
}

bool samePixels(const UIImage& shown, const QImage& expected)
{
    return shown.image().convertToFormat(QImage::Format_RGB32) == expected.convertToFormat(QImage::Format_RGB32);
}

// The avatar view of a row of the open drop-down.
UIImageView* rowAvatar(SchoolLoginViewController* screen, int row)
{
    LoginUserListView* list = screen->loginUserListView();
    if (!list)
        return nullptr;
    list->tvUser()->layoutIfNeeded();
    auto* cell = dynamic_cast<LoginUserListViewCell*>(list->tvUser()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    return cell ? cell->ivAvatar() : nullptr;
}

class LoginAvatarWiringTest : public LoginScreenTest {
protected:
    void SetUp() override
    {
        LoginScreenTest::SetUp();
        LoginAvatarLoader::install(loader);
    }

    std::shared_ptr<RecordingAvatarLoader> loader = std::make_shared<RecordingAvatarLoader>();
};

TEST_F(LoginAvatarWiringTest, EachSavedAccountRowAsksForItsLastUidAndBuiltInAvatar)
{
    store->saveJobNumberConfig(*jobNumberOf(QStringLiteral("T2001"), 200001, 0));
    store->saveUserConfig(*accountOf(QStringLiteral("zhanglei1"), 100001, 4));
    store->saveUserConfig(*accountOf(QStringLiteral("newcomer"), 0, 0));
    SchoolLoginViewController* screen = openLoginScreen();
    screen->startWork(false);
    uikittest::tapView(screen->btnShowList());
    for (int row = 0; row < 3; ++row)
        ASSERT_NE(rowAvatar(screen, row), nullptr) << row;
    EXPECT_EQ(loader->requests.mid(loader->requests.size() - 3),
              QList<AvatarRequest>({{0, 0}, {100001, 4}, {200001, 0}}))
        << "pass accounts newest first, then job numbers";
    EXPECT_TRUE(samePixels(rowAvatar(screen, 1)->image(), login_images::sysAvatar(4).image()))
        << "the row's built-in avatar shows until a picture comes";
}

TEST_F(LoginAvatarWiringTest, TheWaitViewShowsBuiltInAvatarOneThenTheRememberedAccountsAvatar)
{
    const auto record = accountOf(QStringLiteral("zhanglei1"), 100001, 3);
    const auto jobNumber = jobNumberOf(QStringLiteral("T2001"), 200001, 5);
    store->saveJobNumberConfig(*jobNumber);
    SchoolLoginViewController* screen = openLoginScreen();
    screen->startWork(false);
    const struct {
        const char* name;
        std::function<void()> start;
        QList<AvatarRequest> expected;
    } cases[] = {
        {"typed account",
         [&] {
             screen->tfName()->setText(QStringLiteral("someone"));
             screen->tfPwd()->setText(QStringLiteral("pw"));
             screen->loginWithAccount(nullptr, true);
         },
         {{0, 1}}},
        {"remembered account", [&] { screen->loginWithAccount(record, false); }, {{0, 1}, {100001, 3}}},
        {"remembered job number", [&] { screen->loginWithJobNumber(jobNumber, false); }, {{0, 1}, {200001, 5}}},
        {"fallback to the job number",
         [&] {
             screen->tfName()->setText(QStringLiteral("T2001"));
             screen->reattemptLoginForJobNumber();
         },
         {{200001, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->hideLoginProcessView();
        loader->requests.clear();
        c.start();
        EXPECT_EQ(loader->requests, c.expected);
    }
}

// The login screens against the stand-in backend with the client configured for it.
class LoginAvatarBackendTest : public LoginScreenTest {
protected:
    void SetUp() override
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        server = testsupport::startStandInBackend(configDir);
        ASSERT_NE(server, nullptr);
        // Reading the configuration trusts the backend's CA.
        (void)ZqBaseFileConfigManager::shareManager();
        LoginScreenTest::SetUp();
    }
    void TearDown() override
    {
        ImageLoader::sharedManager().setHeadersFilter({});
        LoginScreenTest::TearDown();
        server.reset();
    }

    // A session of the seeded teacher, as a login leaves it: the session id in the current
    // user, and every image download carrying its cookie (what the user module does at login).
    void logIn()
    {
        QString sid;
        std::thread([&] {
            BaseHTTPRequestOperationManager manager(server->baseUrl());
            std::optional<platform::Error> error;
            const auto operation = manager.POSTSynchronous(
                QStringLiteral("/passport/login1"),
                QVariantMap{{QStringLiteral("account"), QString(kTeacherJobNumber + QStringLiteral("@1001"))},
                            {QStringLiteral("password"), kTeacherPassword},
                            {QStringLiteral("blowfish"), QStringLiteral("avatar-test-blowfish")},
                            {QStringLiteral("clientinfo"), QVariantMap()}},
                &error);
            if (operation && !error)
                sid = operation->responseObject().toMap().value(QStringLiteral("sid")).toString();
        }).join();
        ASSERT_FALSE(sid.isEmpty());
        CurUserInfo::instance().setStrSid(sid);
        ImageLoader::sharedManager().setHeadersFilter([](const QUrl&, const QMap<QString, QString>& fields) {
            return LoginCurrentUser::current()->sessionCookieProperties(fields);
        });
    }
    void logOut()
    {
        ImageLoader::sharedManager().setHeadersFilter({});
        CurUserInfo::instance().setStrSid(QString());
    }

    // The face picture the backend serves for the uid, fetched with the session's cookie.
    QImage servedFace(std::uint64_t uid)
    {
        QByteArray bytes;
        std::thread([&] {
            BaseHTTPRequestOperationManager manager(server->baseUrl());
            std::optional<platform::Error> error;
            const auto operation = manager.DOWNLOADSynchronous(
                QStringLiteral("/face"), QVariantMap{{QStringLiteral("uid"), QString::number(uid)}, {QStringLiteral("size"), QStringLiteral("f100")}},
                {}, [](const HTTPHeaderFields& fields) { return LoginCurrentUser::current()->sessionCookieProperties(fields); },
                &error);
            if (operation && !error)
                bytes = operation->responseData();
        }).join();
        const QImage image = QImage::fromData(bytes, "PNG");
        EXPECT_FALSE(image.isNull()) << uid;
        return image;
    }

    bool waitFor(const std::function<bool()>& condition) { return testsupport::waitUntil(condition, kPatience); }

    testsupport::TempDir configDir;
    std::shared_ptr<devserver::DevServer> server;
};

TEST_F(LoginAvatarBackendTest, ARememberedAccountsRowShowsItsBuiltInAvatarThenThePictureSeenWhileLoggedIn)
{
    LoginAvatarLoader::install(std::make_shared<user_detail::AvatarLoaderForLogin>());
    logIn();
    const QImage face = servedFace(kTeacherUid);
    // While logged in the picture comes from the platform (so it is kept in the image cache).
    UIImageView seen;
    LoginAvatarLoader::showAvatar(&seen, kTeacherUid, 0);
    ASSERT_TRUE(waitFor([&] { return samePixels(seen.image(), face); }));
    // Logged out, on the next start: the platform gives pictures to a session only, and the
    // memory cache is new.
    logOut();
    ImageLoader::sharedManager().clearMemory();

    store->saveUserConfig(*accountOf(kTeacherAccount, kTeacherUid, 0));
    SchoolLoginViewController* screen = openLoginScreen();
    screen->startWork(false);
    uikittest::tapView(screen->btnShowList());
    UIImageView* avatar = rowAvatar(screen, 0);
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(samePixels(avatar->image(), login_images::sysAvatar(1).image())) << "the built-in avatar first";
    ASSERT_TRUE(waitFor([&] { return samePixels(avatar->image(), face); }));

    // On screen: the middle of each of the picture's pattern cells has the picture's colour.
    const QImage screenPixels = uikittest::saveGalleryImage(QStringLiteral("login_saved_account_picture.png"));
    const QPointF origin = avatar->convertPointToView(QPointF(0, 0), nullptr);
    const QSizeF size = avatar->bounds().size();
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const QPointF relative((1.0 + column) / 6.0, (1.0 + row) / 6.0);
            const QColor expected = face.pixelColor(int(relative.x() * face.width()), int(relative.y() * face.height()));
            const QColor shown =
                uikittest::pixelAt(screenPixels, origin + QPointF(relative.x() * size.width(), relative.y() * size.height()));
            EXPECT_TRUE(uikittest::sameColor(shown, expected, 24))
                << row << "," << column << ": " << shown.name().toStdString() << " vs " << expected.name().toStdString();
        }
    }
}

TEST_F(LoginAvatarBackendTest, WithoutTheUserModulesLoaderOnlyTheBuiltInAvatarShows)
{
    logIn();
    store->saveUserConfig(*accountOf(kTeacherAccount, kTeacherUid, 2));
    SchoolLoginViewController* screen = openLoginScreen();
    screen->startWork(false);
    uikittest::tapView(screen->btnShowList());
    UIImageView* avatar = rowAvatar(screen, 0);
    ASSERT_NE(avatar, nullptr);
    testsupport::spinFor(300ms);
    EXPECT_TRUE(samePixels(avatar->image(), login_images::sysAvatar(2).image()));
    EXPECT_EQ(backendRequestCount(*server, QStringLiteral("/face")), 0) << "nothing asks the platform for a picture";
}

TEST_F(LoginAvatarBackendTest, AViewGivenAnotherPersonNeverShowsTheEarlierPersonsLatePicture)
{
    LoginAvatarLoader::install(std::make_shared<user_detail::AvatarLoaderForLogin>());
    logIn();
    constexpr std::uint64_t kStudentUid = 100001;
    const QImage studentFace = servedFace(kStudentUid);
    const struct {
        const char* name;
        std::uint64_t next;
        std::uint32_t nextSysAvatar;
        std::function<bool(const UIImage&)> showsNext;
    } cases[] = {
        {"another person", kStudentUid, 0, [&](const UIImage& shown) { return samePixels(shown, studentFace); }},
        {"nobody", 0, 1,
         [](const UIImage& shown) { return samePixels(shown, login_images::sysAvatar(1).image()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing cached, so the teacher's picture would come late.
        ImageLoader::sharedManager().clearMemory();
        ImageLoader::sharedManager().clearDisk();
        UIImageView reused;
        LoginAvatarLoader::showAvatar(&reused, kTeacherUid, 0);
        LoginAvatarLoader::showAvatar(&reused, c.next, c.nextSysAvatar);
        ASSERT_TRUE(waitFor([&] { return c.showsNext(reused.image()); }));
        // Long enough for the teacher's download to have finished, had it gone on.
        const UIImage teacherAlone = [&] {
            UIImageView other;
            LoginAvatarLoader::showAvatar(&other, kTeacherUid, 0);
            EXPECT_TRUE(waitFor([&] { return !samePixels(other.image(), login_images::sysAvatar(1).image()); }));
            return other.image();
        }();
        testsupport::spinFor(100ms);
        EXPECT_TRUE(c.showsNext(reused.image()));
        EXPECT_FALSE(samePixels(reused.image(), teacherAlone.image()));
    }
}

} // namespace
} // namespace login_test

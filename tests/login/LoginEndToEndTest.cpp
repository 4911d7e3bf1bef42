// The whole login against the stand-in backend, driven like a finger: a seeded student types
// the pass account and password and taps log in; the screen goes through the security centre,
// the office platform, the identity and the first-run checks to the main tab screen. The next
// start logs in by the remembered ticket by itself; a wrong password is refused with the
// platform's message and leaves the form usable. Pictures of the screens are saved in gallery/.
// Everything a login writes stays in the data folder or the temporary folder.
#include "LoginBackendFixture.h"
#include "LoginScreenFixture.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "login/report/YbLoginFailReporter.h"
#include "login/session/MainTabScreen.h"
#include "login/view/LoginWaitView.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "user/core/CurUserInfo.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/BackendControl.h"
#include "testsupport/HeldPort.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <tuple>

using namespace std::chrono_literals;

namespace login_test {
namespace {

const QString kSeededStudentAccount = QStringLiteral("zhanglei1");
const QString kSeededStudentPassword = QStringLiteral("tv100001");
const QString kSeededStudentNumber = QStringLiteral("2021110101");
constexpr quint64 kSeededStudentUid = 100001;

// Environment variables set for one test, then put back as they were.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const QList<std::pair<const char*, QString>>& values)
    {
        for (const auto& [name, value] : values) {
            m_previous.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, value.toUtf8());
        }
    }
    ~ScopedEnvironment()
    {
        for (const auto& [name, value, wasSet] : m_previous) {
            if (wasSet)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }

private:
    QList<std::tuple<const char*, QByteArray, bool>> m_previous;
};

// Every file and folder below `folder`, hidden ones included.
QStringList entriesBelow(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    return entries;
}

QStringList fileSystemRootEntries()
{
    return QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

class LoginEndToEndTest : public LoginScreenTest {
protected:
    void SetUp() override
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        server = testsupport::startStandInBackend(configDir);
        ASSERT_NE(server, nullptr);
        beforeTheClientReadsItsConfiguration();
        LoginScreenTest::SetUp();
        MainTabScreen::install(mainTabs);
        LoginKivInterfaceInstance::registerInterface(InterfaceFactory::factory());
    }
    void TearDown() override
    {
        MainTabScreen::install(nullptr);
        LoginScreenTest::TearDown();
        server.reset();
    }

    // A start of the application: the front screen as the login module makes it.
    SchoolLoginViewController* startApplication()
    {
        SchoolLoginViewController* front = LoginKivInterfaceInstance::frontViewControllerForLogin();
        navigation = new UINavigationController(front);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        advance(50ms);
        return front;
    }
    virtual void beforeTheClientReadsItsConfiguration() {}
    // A job-number login (login type 0) typed and tapped; `meanwhile` runs while it waits. Once it
    // has failed, every toast shown (the login's, and the security centre's own when its start
    // met the same fault) names `cause`.
    void expectAFailedJobNumberLoginToName(const QString& cause, const std::function<void()>& meanwhile = {})
    {
        SchoolLoginViewController* screen = startApplication();
        screen->updateLoginViewForLoginType(0);
        uikittest::typeInto(screen->tfName(), kTeacherJobNumber);
        uikittest::typeInto(screen->tfPwd(), kTeacherPassword);
        uikittest::tapView(screen->btnLogin());
        EXPECT_TRUE(screen->isShowedLoginProcessView());
        if (meanwhile)
            meanwhile();
        EXPECT_TRUE(waitFor([&] { return !screen->isShowedLoginProcessView(); }));
        EXPECT_TRUE(mainTabs->presenters.isEmpty());
        const QStringList toasts = shownToasts();
        EXPECT_TRUE(toasts.contains(cause)) << toasts.join(u',').toStdString();
        for (const QString& toast : toasts)
            EXPECT_TRUE(toast.contains(cause)) << toast.toStdString();
    }
    // Lets the requests answer; the virtual clock stands still meanwhile (request time-outs run
    // on it), so timers move only where a test advances it.
    bool waitFor(const std::function<bool()>& condition) { return testsupport::waitUntil(condition, kPatience); }

    // A job-number login (login type 0) of the seeded teacher T2002 typed as given: it reaches
    // the main tabs, the name field lower-cased as the screen revises it.
    void expectAJobNumberLoginOf(const QString& typed)
    {
        SchoolLoginViewController* screen = startApplication();
        screen->updateLoginViewForLoginType(0);
        uikittest::typeInto(screen->tfName(), typed);
        uikittest::typeInto(screen->tfPwd(), QStringLiteral("tv200002"));
        uikittest::tapView(screen->btnLogin());
        ASSERT_TRUE(waitFor([&] { return !mainTabs->presenters.isEmpty(); })) << shownToasts().join(u',').toStdString();
        EXPECT_EQ(CurUserInfo::instance().qwUid(), 200002u);
        EXPECT_TRUE(CurUserInfo::instance().isJobNumber());
        EXPECT_EQ(screen->tfName()->text(), typed.toLower());
    }

    testsupport::TempDir configDir;
    std::shared_ptr<devserver::DevServer> server;
    std::shared_ptr<RecordingMainTabScreen> mainTabs = std::make_shared<RecordingMainTabScreen>();
};

TEST_F(LoginEndToEndTest, AStudentTypesAndTapsIntoTheMainTabsAndTheNextStartLogsInByTicket)
{
    SchoolLoginViewController* screen = startApplication();
    expectReadableTexts(screen->view());
    uikittest::saveGalleryImage(QStringLiteral("login_screen.png"));

    uikittest::typeInto(screen->tfName(), kSeededStudentAccount);
    uikittest::typeInto(screen->tfPwd(), kSeededStudentPassword);
    // The fresh centre session that typing started is open before the finger lifts off the button.
    ASSERT_TRUE(waitFor([&] { return screen->agentForVexoSCLogin()->isLoginInit(); }));
    uikittest::tapView(screen->btnLogin());
    ASSERT_TRUE(screen->isShowedLoginProcessView());
    expectReadableTexts(screen->loginWaitView());
    uikittest::saveGalleryImage(QStringLiteral("login_wait_view.png"));

    ASSERT_TRUE(waitFor([&] { return !mainTabs->presenters.isEmpty(); }));
    EXPECT_EQ(mainTabs->presenters.first(), navigation) << "the main tabs cover the login navigation";
    EXPECT_EQ(CurUserInfo::instance().qwUid(), kSeededStudentUid);
    EXPECT_EQ(CurUserInfo::instance().dwUnitId(), kUnitId);
    EXPECT_FALSE(CurUserInfo::instance().isJobNumber());
    EXPECT_TRUE(LoginKivInterfaceInstance::alreadyUserGuide()) << "the backend says the seeded student was guided";
    EXPECT_TRUE(LoginKivInterfaceInstance::alreadyPromptBindMobile());
    advance(100ms);
    EXPECT_FALSE(screen->isShowedLoginProcessView());
    ASSERT_EQ(store->accounts.size(), 1);
    EXPECT_TRUE(store->accounts.first()->bAutoLogin());
    EXPECT_FALSE(store->accounts.first()->strTicket().isEmpty());

    // The next start: the remembered account comes back and logs in by its ticket.
    const auto logins = [this](const QString& kind) {
        return backendRequestCount(*server, QStringLiteral("/passport/") + kind)
               + backendRequestCount(*server, QStringLiteral("/api/user/") + kind);
    };
    const int cookieLogins = logins(QStringLiteral("cookielogin"));
    ASSERT_EQ(cookieLogins, 1);
    window->setRootViewController(nullptr);
    advance(50ms);
    CurUserInfo::instance().renewInstance();
    SchoolLoginViewController* next = startApplication();
    EXPECT_EQ(next->tfName()->text(), kSeededStudentAccount);
    EXPECT_EQ(next->tfPwd()->text(), SchoolLoginViewController::kPasswordMask);
    advance(900ms); // the automatic login's delay
    ASSERT_TRUE(waitFor([&] { return mainTabs->presenters.size() == 2; }));
    EXPECT_EQ(CurUserInfo::instance().qwUid(), kSeededStudentUid);
    EXPECT_EQ(logins(QStringLiteral("cookielogin")), cookieLogins) << "no password went to the centre";
    EXPECT_EQ(logins(QStringLiteral("loginticket")), 1);
}

// The screen lower-cases the name it sends; the platform finds a job number in any case.
TEST_F(LoginEndToEndTest, AJobNumberTypedInCapitalsLogsIn)
{
    expectAJobNumberLoginOf(QStringLiteral("T2002@1001"));
}

TEST_F(LoginEndToEndTest, AJobNumberTypedInSmallLettersLogsIn)
{
    expectAJobNumberLoginOf(QStringLiteral("t2002@1001"));
}

TEST_F(LoginEndToEndTest, AWrongPasswordShowsThePlatformsMessageAndTheFormStaysUsable)
{
    SchoolLoginViewController* screen = startApplication();
    uikittest::typeInto(screen->tfName(), kSeededStudentNumber);
    uikittest::typeInto(screen->tfPwd(), QStringLiteral("wrong-password"));
    uikittest::tapView(screen->btnLogin());
    ASSERT_TRUE(screen->isShowedLoginProcessView());

    // The pass-account road fails without a captcha, so the same name and password go the
    // job-number road, which the platform refuses.
    ASSERT_TRUE(waitFor([&] { return !screen->isShowedLoginProcessView(); }));
    const QStringList shown = shownToasts();
    ASSERT_EQ(shown.size(), 1) << shown.join(u',').toStdString();
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("登录失败"))) << shown.first().toStdString();
    EXPECT_TRUE(shown.first().contains(QStringLiteral("密码错误"))) << shown.first().toStdString();
    // The toast fades in on the shared clock (invisible for its first 0.2 s, full from 0.5 s):
    // the picture is taken once it is fully shown.
    advance(600ms);
    for (NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(window.get()))
        EXPECT_DOUBLE_EQ(toast->currentOpacity(), toast->destinationOpacity());
    uikittest::saveGalleryImage(QStringLiteral("login_wrong_password.png"));
    EXPECT_TRUE(mainTabs->presenters.isEmpty());
    EXPECT_EQ(screen->tfName()->text(), kSeededStudentNumber);

    // The same form logs in once the password is right.
    advance(3s);
    screen->tfPwd()->setText(QString());
    uikittest::typeInto(screen->tfPwd(), kSeededStudentPassword);
    uikittest::tapView(screen->btnLogin());
    ASSERT_TRUE(waitFor([&] { return !mainTabs->presenters.isEmpty(); }));
    EXPECT_EQ(CurUserInfo::instance().qwUid(), kSeededStudentUid);
}

// The client configured for a port on which no server listens, as when the backend is stopped:
// held from before the client starts, so that no other socket can take it meanwhile.
class LoginToAStoppedServerTest : public LoginEndToEndTest {
protected:
    void beforeTheClientReadsItsConfiguration() override
    {
        ASSERT_TRUE(refusing.isHeld());
        const QString sysConfig = configDir.filePath(QStringLiteral("config/SysConfig.plist"));
        auto root = platform::PropertyList::readFile(sysConfig);
        ASSERT_TRUE(root);
        const QVariant moved = withPortReplaced(root.value(), QString::number(server->port()), QString::number(refusing.port()));
        ASSERT_TRUE(platform::PropertyList::writeFile(sysConfig, moved, platform::PropertyListFormat::Xml));
    }

    // The node's addresses ("127.0.0.1:<port>") and port numbers, wherever they lie.
    static QVariant withPortReplaced(const QVariant& value, const QString& from, const QString& to)
    {
        if (value.typeId() == QMetaType::QVariantMap) {
            QVariantMap map = value.toMap();
            for (auto it = map.begin(); it != map.end(); ++it)
                *it = withPortReplaced(*it, from, to);
            return map;
        }
        if (value.typeId() == QMetaType::QVariantList) {
            QVariantList list = value.toList();
            for (QVariant& item : list)
                item = withPortReplaced(item, from, to);
            return list;
        }
        if (value.typeId() != QMetaType::QString)
            return value;
        const QString text = value.toString();
        if (text == from)
            return to;
        return QString(text).replace(QStringLiteral("127.0.0.1:") + from, QStringLiteral("127.0.0.1:") + to);
    }

    const testsupport::HeldPort refusing;
};

// A login that gets no HTTP answer names the cause in the person's language, never the status
// text of an answer that never came.
TEST_F(LoginToAStoppedServerTest, SaysTheServerCannotBeReached)
{
    expectAFailedJobNumberLoginToName(QStringLiteral("无法连接到服务器"));
    EXPECT_EQ(backendRequestCount(*server, QStringLiteral("/passport/login1")), 0) << "nothing reached the running server";
}

TEST_F(LoginEndToEndTest, ALoginToAStalledServerSaysTheRequestTimedOut)
{
    testsupport::BackendControl(server->controlUrl())
        .post(QStringLiteral("/control/script"),
              {{QStringLiteral("path"), QStringLiteral("/passport/login1")}, {QStringLiteral("stallMs"), 600000}});
    expectAFailedJobNumberLoginToName(QStringLiteral("请求超时，请稍后重试"), [&] {
        // The request waits at the backend until the client's time-out, on the virtual clock.
        ASSERT_TRUE(waitFor([&] { return backendRequestCount(*server, QStringLiteral("/passport/login1")) == 1; }));
        advance(std::chrono::seconds(zq_fileConfigNetworkingTimeout(
            ZqBaseFileConfigManager::shareManager().networkingConfigAttributes())) + 1s);
    });
}

// The client configured without the backend's CA.
class LoginToAnUntrustedServerTest : public LoginEndToEndTest {
protected:
    void beforeTheClientReadsItsConfiguration() override
    {
        const QString settings = configDir.filePath(QStringLiteral("config/Settings.plist"));
        auto root = platform::PropertyList::readFile(settings);
        ASSERT_TRUE(root);
        QVariantMap withoutCa = root.value().toMap();
        ASSERT_EQ(withoutCa.remove(ZqBaseFileConfigManager::kExtraCAFileKey), 1);
        ASSERT_TRUE(platform::PropertyList::writeFile(settings, withoutCa, platform::PropertyListFormat::Xml));
    }
};

TEST_F(LoginToAnUntrustedServerTest, SaysTheServersCertificateWasRefused)
{
    expectAFailedJobNumberLoginToName(QStringLiteral("无法建立安全连接：服务器证书未通过验证"));
    EXPECT_EQ(backendRequestCount(*server, QStringLiteral("/passport/login1")), 0) << "nothing reached the server";
}

// The home, XDG and working folders point into a fresh root for the run, beside the data folder
// and the temporary folder. A refused login (whose failure record the reporter stores) and a
// good one then leave files only in those two, and nothing new at the file system's root.
TEST_F(LoginEndToEndTest, EveryFileALoginWritesLiesInTheDataFolderOrTheTemporaryFolder)
{
    testsupport::TempDir root;
    // Puts the sandbox's root back once the login is over, writing what the user defaults hold
    // for `data` while `root` still exists.
    testsupport::TempSandbox restore;
    const QString data = root.filePath(QStringLiteral("data"));
    const QString temporary = root.filePath(QStringLiteral("tmp"));
    const QString home = root.filePath(QStringLiteral("home"));
    const QString working = root.filePath(QStringLiteral("working"));
    for (const QString& folder : {data, temporary, home, working})
        ASSERT_TRUE(QDir().mkpath(folder));
    const ScopedEnvironment environment({{"HOME", home},
                                         {"XDG_DATA_HOME", home + QStringLiteral("/.local/share")},
                                         {"XDG_CONFIG_HOME", home + QStringLiteral("/.config")},
                                         {"XDG_CACHE_HOME", home + QStringLiteral("/.cache")},
                                         {"XDG_STATE_HOME", home + QStringLiteral("/.local/state")},
                                         {"TMPDIR", temporary}});
    const QString previousWorkingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working));
    ASSERT_TRUE(platform::Sandbox::setDataRoot(data));
    const QStringList madeFolders = entriesBelow(root.path());
    const QStringList rootBefore = fileSystemRootEntries();

    // The platform refuses the first job-number login with a status that is recorded.
    testsupport::BackendControl(server->controlUrl())
        .post(QStringLiteral("/control/script"),
              {{QStringLiteral("path"), QStringLiteral("/passport/login1")}, {QStringLiteral("status"), 405}});
    SchoolLoginViewController* screen = startApplication();
    uikittest::typeInto(screen->tfName(), kSeededStudentNumber);
    uikittest::typeInto(screen->tfPwd(), QStringLiteral("wrong-password"));
    uikittest::tapView(screen->btnLogin());
    ASSERT_TRUE(waitFor([&] { return !screen->isShowedLoginProcessView(); }));
    advance(3s);
    screen->tfPwd()->setText(QString());
    uikittest::typeInto(screen->tfPwd(), kSeededStudentPassword);
    uikittest::tapView(screen->btnLogin());
    ASSERT_TRUE(waitFor([&] { return !mainTabs->presenters.isEmpty(); }));

    // The failure reports' index and fragments are kept in the data folder's Documents.
    const auto reporter = YbLoginFailReporter::getSingleton();
    ASSERT_TRUE(reporter);
    const QString index = reporter->getPathOfDBIndexFile();
    EXPECT_TRUE(index.startsWith(platform::Sandbox::documentsDirectory() + QLatin1Char('/'))) << index.toStdString();
    EXPECT_TRUE(QFileInfo::exists(index)) << index.toStdString();
    const QStringList written = entriesBelow(root.path());
    for (const QString& path : written) {
        const bool allowed = madeFolders.contains(path) || path.startsWith(data + QLatin1Char('/'))
                             || path.startsWith(temporary + QLatin1Char('/'));
        EXPECT_TRUE(allowed) << "written outside the data and temporary folders: " << path.toStdString();
    }
    EXPECT_EQ(fileSystemRootEntries(), rootBefore);
    QDir::setCurrent(previousWorkingFolder);
}

} // namespace
} // namespace login_test

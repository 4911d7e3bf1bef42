// The installation's keys as a student meets them against the stand-in backend: the application
// started the way its entry point starts it, its starts played by ending it, releasing the stores
// as its quit does, taking the installation's keys again (from a keyring that answers or not)
// and starting it anew. Where no key can be kept anywhere the person is told this start's history
// will not be kept; a remembered login whose ticket a start cannot open is not offered as a
// password, and the keyring's return brings it back.
#include "AppLogin.h"
#include "BackendTest.h"
#include "UIKitTestSupport.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/StoreKeys.h"
#include "shell/core/InterfaceFactory.h"
#include "user/InstallationKeys.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UITextField.h"

#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"

#include "platform/Bundle.h"
#include "platform/Sandbox.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace installation_keys_test {

const QString kStudentAccount = u"zhanglei1"_s;
const QString kStudentPassword = u"tv100001"_s;
constexpr quint64 kStudentUid = 100001;
constexpr auto kPatience = 30s;

class InstallationKeysEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    // A start of the program, its keyring answering or not; the one before ends first.
    void start(bool keyringAnswers)
    {
        if (m_delegate) {
            shelltest::shutDown(m_screens, m_delegate, kPatience);
            DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
        }
        m_services.secretStore->available = keyringAnswers;
        loadInstallationKeys(*m_services.secretStore);
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        ASSERT_NE(m_screens.login, nullptr);
    }

    // Waits for the alert of the store notice with that title over the screen, checks its
    // message and answers its one button; false with the test failed when none came.
    static bool answerNotice(const QString& titleKey, const QString& messageKey, const QString& galleryName = {})
    {
        const QString title = platform::localizedString(titleKey);
        UIAlertView* shown = nullptr;
        if (!testsupport::waitUntil([&] {
                for (UIAlertView* alert : uikittest::shownAlerts())
                    if (alert->title() == title && alert->isVisible())
                        shown = alert;
                return shown != nullptr;
            }, kPatience)) {
            ADD_FAILURE() << "no alert titled " << title.toStdString();
            return false;
        }
        EXPECT_EQ(shown->message(), platform::localizedString(messageKey));
        if (!galleryName.isEmpty()) {
            EXPECT_TRUE(testsupport::waitUntil([&] { return !uikittest::animatesAnything(shown); }, kPatience));
            uikittest::saveGalleryImage(galleryName);
        }
        uikittest::pressKey(Qt::Key_Return);
        return testsupport::waitUntil([] { return uikittest::shownAlerts().isEmpty(); }, kPatience);
    }

    MainTabViewController* tapLogIn()
    {
        uikittest::tapView(m_screens.login->btnLogin());
        const bool tabs = testsupport::waitUntil(
            [&] { return dynamic_cast<MainTabViewController*>(m_screens.front->presentedViewController()) != nullptr; }, kPatience);
        return tabs ? dynamic_cast<MainTabViewController*>(m_screens.front->presentedViewController()) : nullptr;
    }

    testsupport::FakeServices m_services;
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

// Whether the passphrase opens the store: its schema reads only with the right key.
bool opensWith(const QString& path, const QByteArray& passphrase)
{
    DbConnection db(path);
    return db.open(DbConnection::kOpenReadWrite).ok() && db.setKey(passphrase).ok()
        && db.executeStatements(u"SELECT count(*) FROM sqlite_master;"_s).ok();
}

// No keyring, and a folder stands where the stores' key file would be made (as a full or
// read-only disk would refuse it): the alert over the login screen says this start's history
// will not be kept, and the store the login opens is not keyed with the shipped passphrase.
TEST_F(InstallationKeysEndToEndTest, WhereNoKeyFileCanBeMadeThePersonIsToldThisStartsHistoryWillNotBeKept)
{
    // The first start's welcome pages pass before the keys are read, as a keyring slow to answer
    // lets them; the notice then comes over the login screen.
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_NE(m_screens.login, nullptr);
    ASSERT_TRUE(QDir().mkpath(platform::Sandbox::libraryDirectory() + u"/store-key.key"_s));
    m_services.secretStore->available = false;
    loadInstallationKeys(*m_services.secretStore);
    ASSERT_TRUE(answerNotice(u"StoreNotice_historyNotKept_title"_s, u"StoreNotice_historyNotKept_message"_s, u"login_history_not_kept.png"_s));

    ASSERT_NE(shelltest::logIn(m_screens, kStudentAccount, kStudentPassword), nullptr);
    EXPECT_EQ(CurUserInfo::instance().qwUid(), kStudentUid);
    const QString store = DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabasePath();
    ASSERT_FALSE(store.isEmpty());
    EXPECT_TRUE(opensWith(store, StoreKeys::storeKey()));
    EXPECT_FALSE(opensWith(store, SqliteDBEncryptManager::databasePassphrase())) << "the shipped passphrase opens the store";
}

// With the keyring the student logs in; the next start finds no keyring: the number is there,
// but the password field is empty and asks for the password again, since the remembered ticket
// does not open, and the student types it. The start after it has the keyring again: the
// remembered login is back, and the login button logs in with it.
TEST_F(InstallationKeysEndToEndTest, AStartWithoutTheKeyringAsksForThePasswordAgainAndTheKeyringBringsTheRememberedLoginBack)
{
    ASSERT_NO_FATAL_FAILURE(start(true));
    ASSERT_NE(shelltest::logIn(m_screens, kStudentAccount, kStudentPassword), nullptr);
    EXPECT_EQ(m_screens.login->tfPwd()->placeholder(), SchoolLoginViewController::kPasswordPlaceholder);

    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_TRUE(answerNotice(u"StoreNotice_keysKeptInFile_title"_s, u"StoreNotice_keysKeptInFile_message"_s));
    SchoolLoginViewController* login = m_screens.login;
    EXPECT_EQ(login->tfName()->text(), kStudentAccount);
    EXPECT_EQ(login->tfPwd()->text(), QString()) << "a password is offered that no ticket stands behind";
    EXPECT_EQ(login->tfPwd()->placeholder(), u"请重新输入密码"_s);
    uikittest::saveGalleryImage(u"login_password_again.png"_s);
    // The student types the password: the login of this start is not remembered over the one
    // the keyring's key sealed.
    ASSERT_NE(shelltest::logIn(m_screens, kStudentAccount, kStudentPassword), nullptr);
    // Its store, keyed with the keyring's key, is set aside for the keyring's return, as ever.
    ASSERT_TRUE(answerNotice(u"StoreNotice_historySetAside_title"_s, u"StoreNotice_historySetAside_message"_s));

    ASSERT_NO_FATAL_FAILURE(start(true));
    login = m_screens.login;
    EXPECT_EQ(login->tfName()->text(), kStudentAccount);
    EXPECT_EQ(login->tfPwd()->text(), SchoolLoginViewController::kPasswordMask);
    EXPECT_EQ(login->tfPwd()->placeholder(), SchoolLoginViewController::kPasswordPlaceholder);
    ASSERT_NE(tapLogIn(), nullptr) << "the remembered login logs in";
    EXPECT_EQ(CurUserInfo::instance().qwUid(), kStudentUid);
}

} // namespace installation_keys_test

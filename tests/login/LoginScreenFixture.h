#pragma once

// A fixture for the login screens: the UIKit test window and virtual clock, a fresh sandbox,
// the built resources, the layout metrics of launch, remembered accounts kept in memory, and a
// login screen in a bar-less navigation controller as the window's root.
#include "UIKitTestSupport.h"

#include "login/controller/SchoolLoginViewController.h"
#include "login/session/LoginAccountStore.h"
#include "login/session/MainTabScreen.h"
#include "login/view/LoginAvatarLoader.h"

#include "user/core/JobNumberConfig.h"
#include "user/core/UserConfig.h"
#include "user/core/UserConfigStore.h"

#include "testsupport/TempSandbox.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <tuple>

class UINavigationController;
class UIView;

namespace login_test {

// The remembered accounts in memory, newest first: a save replaces the entry of the same name
// and moves it to the front with a later use time, as the account stores do.
class InMemoryAccountStore final : public LoginAccountStore {
public:
    std::shared_ptr<UserConfig> getLastUserConfig() override;
    QList<std::shared_ptr<UserConfig>> getAllUserConfig() override { return accounts; }
    bool saveUserConfig(const UserConfig& account) override;
    bool removeUserConfig(const UserConfig& account) override;
    std::shared_ptr<JobNumberConfig> getLatestJobNumberConfig() override;
    QList<std::shared_ptr<JobNumberConfig>> getAllJobNumberConfig() override { return jobNumbers; }
    bool saveJobNumberConfig(const JobNumberConfig& jobNumber) override;
    bool removeJobNumberConfig(const JobNumberConfig& jobNumber) override;

    QList<std::shared_ptr<UserConfig>> accounts;
    QList<std::shared_ptr<JobNumberConfig>> jobNumbers;
    std::int64_t clock = 1000;
};

// Where the current user saves itself: into the same memory.
class InMemoryUserConfigStore final : public UserConfigStore {
public:
    explicit InMemoryUserConfigStore(std::shared_ptr<InMemoryAccountStore> store) : m_store(std::move(store)) {}
    void saveUserConfig(const UserConfig& config) override { m_store->saveUserConfig(config); }
    void saveJobNumberConfig(const JobNumberConfig& config) override { m_store->saveJobNumberConfig(config); }

private:
    std::shared_ptr<InMemoryAccountStore> m_store;
};

// The main tab screen as the login sees it: each presentation is recorded with the screen that
// asked for it, then completed at once.
class RecordingMainTabScreen final : public MainTabScreen {
public:
    void present(UIViewController* presenter, std::function<void()> completion) override
    {
        presenters << presenter;
        completion();
    }
    QList<UIViewController*> presenters;
};

// Records every avatar the login screens ask for (the uid and the built-in avatar number) and
// shows the placeholder, as the default does.
class RecordingAvatarLoader final : public LoginAvatarLoader {
public:
    using Request = std::tuple<std::uint64_t, std::uint32_t>;
    void loadAvatar(UIImageView* view, std::uint64_t uid, std::uint32_t sysAvatar, const UIImage& placeholder) override
    {
        requests.append({uid, sysAvatar});
        LoginAvatarLoader::loadAvatar(view, uid, sysAvatar, placeholder);
    }
    QList<Request> requests;
};

// A remembered pass account; with a ticket pair it may log in automatically.
std::shared_ptr<UserConfig> makeAccount(const QString& name, std::int64_t lastTime, bool savePassword = false,
                                        bool autoLogin = false, const QString& ticket = {}, const QString& blowfish = {});
std::shared_ptr<JobNumberConfig> makeJobNumber(const QString& number, std::int64_t lastTime, bool savePassword = false,
                                               bool autoLogin = false, const QString& ticket = {},
                                               const QString& blowfish = {});

class LoginScreenTest : public uikittest::UIKitTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A login screen as the front screen makes it, its view loaded, without starting work.
    SchoolLoginViewController* openLoginScreen();
    // The texts of the visible labels, buttons and text fields (and their placeholders) under
    // `root`.
    static QStringList shownTexts(UIView* root);
    // No shown text looks like a string-table key.
    static void expectReadableTexts(UIView* root);
    // The texts of the toasts on screen, in every window.
    static QStringList shownToasts();
    // The messages of the alerts on screen.
    static QStringList shownAlertMessages();
    // Presses the button of that title on the alert on screen.
    static void pressAlertButton(const QString& title);

    testsupport::TempSandbox sandbox;
    std::shared_ptr<InMemoryAccountStore> store = std::make_shared<InMemoryAccountStore>();
    UINavigationController* navigation = nullptr;
};

} // namespace login_test

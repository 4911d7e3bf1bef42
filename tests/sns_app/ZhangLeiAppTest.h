#pragma once

#include "AppLogin.h"
#include "BackendTest.h"

#include "foundation/event/NotificationObservers.h"

#include <QString>

#include <chrono>
#include <memory>

class MessageContainerViewController;

// 张磊 (the seeded student with the seeded relations) in the application started the way its
// entry point starts it, against the stand-in backend, logged in on the login screen.
class ZhangLeiAppTest : public BackendTest {
protected:
    static constexpr quint64 kZhangLei = 100001;
    static constexpr std::chrono::seconds kPatience{60};

    void SetUp() override;
    void TearDown() override;

    // Launches the application to its login screen the first time; logs 张磊 in and waits until
    // the link is online and the login's synchronisation (the black list comes last) is done.
    // Answers the main tabs, or none with the test failed.
    MainTabViewController* logInAndSync();
    // Logs 张磊 in as logInAndSync() does and shows the chat tab, whose stack is then the one a
    // finger reaches. Answers the tab's root, or none with the test failed.
    MessageContainerViewController* logInToChatTab();

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;

private:
    int m_syncs = 0;
    NotificationObservers m_observers; // last: removed before the rest goes
};

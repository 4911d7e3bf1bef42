#pragma once

// The application started the way the program's entry point starts it, and a user logging in on
// its login screen with a finger, for the tests that meet the application as its users do.
#include "shell/MainTabViewController.h"
#include "shell/ZqVexoUAppDelegate.h"

#include "login/controller/SchoolLoginViewController.h"

#include "uikit/UINavigationController.h"

#include <chrono>
#include <memory>

namespace shelltest {

// The screens in front before a login: the window's root and the login screen on top of it.
struct FrontScreens {
    UINavigationController* front = nullptr;  // the window's root
    SchoolLoginViewController* login = nullptr; // owned by front
};

// On the installation's first start the welcome pages cover the login screen: swipes through
// them as a finger would; answers whether they are gone (true at once when none came).
bool passWelcomePages(UINavigationController* front);

// Starts the application as its entry point does (the process-wide objects first), passing the
// first start's welcome pages; answers the front screens, empty with the test failed when the
// login screen is not in front.
FrontScreens launchToLogin(ZqVexoUAppDelegate& delegate);

// On the login screen in front (also the one a logout brought back): empties both fields, types
// the account and the password and taps log in; a pass account without a security mobile
// skips the step that asks for one. Answers the main tabs once they cover the login screen, or
// none with the test failed.
MainTabViewController* logIn(FrontScreens& screens, const QString& account, const QString& password);

// Returns once the IM server has handled what the client sent as its link came online: the
// link's queue finishes the state change (which queued the conversation list's turn), the main
// queue runs that turn (which queues the presence subscription), the link's queue writes it, and
// a point-list request about `uid` written after it on the same link is answered. Fails the
// test when no answer comes within `patience`.
void waitUntilTheIMServerAnsweredTheLinksStart(quint64 uid, std::chrono::milliseconds patience);

// Logs the user out through the login module; answers whether the login screen is in front
// again within `patience`. A virtual clock installed as the shared one moves along meanwhile.
bool logOut(FrontScreens& screens, std::chrono::milliseconds patience);

// Ends the application as a test's tear-down does: logs out while the main tabs are in front
// (the login session's timers must stop before the process's clock goes), then tells the
// delegate the application terminates and lets it go.
void shutDown(FrontScreens& screens, std::unique_ptr<ZqVexoUAppDelegate>& delegate, std::chrono::milliseconds patience);

} // namespace shelltest

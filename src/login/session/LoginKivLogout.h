#pragma once

#include <QString>

#include <chrono>

// Logging out, in the order the modules rely on:
//  1. automatic login is turned off for the current user and its remembered account;
//  2. "nf_before_logout" is posted (modules stop timers and cancel downloads; the IM service
//     sends its last requests);
//  3. on a background queue: the platform logout (its answer does not matter); when asked to,
//     a wait of up to 50 x 0.1 s for the IM service's requests still awaiting an answer; then a
//     wait, in 0.1-s steps and without limit, until no counted block is pending;
//  4. on the main queue: the main screen is dismissed and the current user's status set to 0;
//     when the dismissal completes, "nf_after_logout" is posted.
// The waits are polls on the shared clock, so they hold no thread while they wait. One logout
// at a time: a logout asked for while one runs is refused (the running one already does all
// of it). Main thread.
class LoginKivLogout {
public:
    static inline const QString kBeforeLogoutNotification = QStringLiteral("nf_before_logout");
    static inline const QString kAfterLogoutNotification = QStringLiteral("nf_after_logout");
    static constexpr std::chrono::milliseconds kWaitStep{100};
    static constexpr int kMaxIMWaitSteps = 50;

    // Starts a logout; false (nothing done) when one is running already. Returns at once.
    static bool logoutWithWaitBackgroundTaskComplete(bool waitBackgroundTaskComplete);
    static bool isLoggingOut();

private:
    static void waitForIMService(int stepsWaited);
    static void waitForCountedDispatch();
    static void dismissMainScreen();
    // The IM module's count of requests awaiting an answer; 0 without an IM module.
    static int imBackgroundTaskCount();
};

#pragma once

#include "platform/NotificationCenter.h"

#include "uikit/UIAlertView.h"

#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

class RequestResult;

// The check for a newer release of the application: at launch (silent), 5 s after the
// application returns to the foreground on a day without a successful check (silent), and on
// the user's request from the settings (explicit: a waiting toast, every failure and the
// "newest version" message).
//
// The release service's reply decides: a forced release shows an alert whose only ways out are
// installing it or quitting; another newer release is offered after an explicit check, or
// after a silent one while "LaunchCheckUpdate" is on. A reply counts only with status 200 or
// 404 (a 404 carries the release information of a product without releases); any other status
// is a failed check. Each successfully parsed reply stores the day and the release's version.
// Installing opens the "itms-services://" link, which the platform's URL opener shows.
//
// Main thread, except the background step; the running-check flag is shared with it.
class CheckUpdate : private UIAlertViewDelegate {
public:
    static inline const QString kCheckCoerceUpdateTime = QStringLiteral("CheckCoerceUpdateTime");
    static inline const QString kLaunchCheckUpdate = QStringLiteral("LaunchCheckUpdate");
    static inline const QString kNewVersion = QStringLiteral("NewVersion");
    static inline const QString kEnterForegroundAndCrossDay = QStringLiteral("EnterForegroundAndCrossDay");

    // The checker, made on first use and kept for the process.
    static CheckUpdate& instance();

    // Starts a check unless one runs; `show`: the user asked for it. Returns at once.
    void detectNewVersion(bool show);
    bool isDetecting() const { return m_bDetecting.load(); }

    // The stored values (standard user defaults, written through at once).
    static void writeCheckForceUpdateTime(std::int64_t yyyymmdd);
    static std::int64_t readCheckForceUpdateTime();
    static void writeLaunchCheck(bool launchCheck);
    static bool readLaunchCheck();
    // A release's version number on the running version's scale: one below 1,000,000 (a
    // two-part "2.1" sent as 20100) is multiplied by 100 once.
    static std::int64_t widenedVersion(std::int64_t version);
    static void writeNewVersion(std::int64_t version);
    static std::int64_t readNewVersion();

    bool bShowFailedResult() const { return m_bShowFailedResult; }
    void setBShowFailedResult(bool show) { m_bShowFailedResult = show; }

    // The steps of a check. The background step (background queue): asks the application
    // centre for the release and hands the result to the main queue.
    void detectNewVersionForJailBreak();
    // Reads the release from the result; false (with the failure toast of an explicit check)
    // when it is no release information.
    bool parserAppUpdateInfo(const RequestResult& result);
    // Whether the parsed release is newer than the running version's number; both are widened
    // by 100 once when below 1,000,000, so 20101 and 2010100 both mean 2.1.1.
    bool compareWithNewVersion(std::int64_t currentVersion);
    // Opens the release's installation link; `quit`: then ends the application with status 0.
    void downloadInstallPacket(bool quit);

    // The release of the last parsed reply.
    std::int64_t iNewVersion() const { return m_iNewVersion; }
    const QString& strName() const { return m_strName; }
    bool isForce() const { return m_isForce; }
    const QString& strReleaseNotes() const { return m_strReleaseNotes; }

    // The alert on screen (forced or offer), or nothing.
    UIAlertView* shownAlert() const { return m_alert; }

    // What ends the application (QCoreApplication::exit by default); tests record the call.
    static void setApplicationQuitter(std::function<void(int status)> quitter);

    // Today as year * 10000 + month * 100 + day, on the shared clock's local calendar.
    static std::int64_t currentDateNumber();

private:
    CheckUpdate();

    void handleResult(const RequestResult& result);
    // Turns the launch check on for a device where no check has succeeded yet, once.
    void writeDueLaunchCheck();
    void appEnterForeground();
    void appEnterBackground();
    void showForcedAlert();
    void showOfferAlert();
    void clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;
    static void quitApplication();

    // Set from the start of a check until its result was handled; read by any thread.
    std::atomic<bool> m_bDetecting = false;
    bool m_bShowFailedResult = false;
    std::int64_t m_iNewVersion = 0;
    QString m_strName;
    bool m_isForce = false;
    QString m_strReleaseNotes;
    QPointer<UIAlertView> m_alert;  // owned by the alert window while shown
    bool m_alertIsForced = false;
    // No check had succeeded when the checker was made and the launch check is still to be
    // turned on: after the first frame, or before the first answer is read if that comes first.
    bool m_launchCheckDue = false;

    platform::ObserverToken m_foreground;
    platform::ObserverToken m_background;
};

#pragma once

#include "app_center/view/AppUnit.h"

#include <QString>

class SeparateApp;

// The party that starts a separate application's download when the user accepts the offer.
class SeparateAppDelegate {
public:
    virtual ~SeparateAppDelegate() = default;
    virtual bool downloadApp(const AppInfoPtr& appInfo, qint32 appDwonLoadStatus, const QString& packageName) = 0;
};

// A web application: its address with the session filled in, in the in-app browser.
class NetApp : public AppUnit {
public:
    // True only when the browser opened.
    bool openApp() override;
};

// A built-in module: the screen the module table names, or the placeholder screen.
class ModuleApp : public AppUnit {
public:
    bool openApp() override;
};

// A separately installed program, started through its own URL scheme with the session handed
// over, or offered for download when it is not installed. Always answers false.
class SeparateApp : public AppUnit {
public:
    enum DownloadStatus : qint32 {
        NotInstalled = 0,
        Downloading = 1, // a download started and not yet installed
        Installed = 2,
    };

    bool openApp() override;
    // The offer; its accept button hands the record to the delegate.
    void askForDownloadApp();

    qint32 appDwonLoadStatus = NotInstalled;
    QString packageName;  // the program's URL scheme
    QString functionName; // the function it is to open
    // Not owned; it outlives the tiles it is given to.
    SeparateAppDelegate* delegate = nullptr;

private:
    // Starts the installed program through its URL scheme, with the session when `full`.
    static void openWithHandOver(const QString& package, const QString& function, const QString& name, bool full);
};

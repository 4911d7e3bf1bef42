#pragma once

#include <QUrl>

#include <functional>
#include <mutex>

namespace platform {

// Hands a URL to the system (a web page to the browser, "mailto:" to the mail program).
// An installer link ("itms-services://...", an over-the-air install of a build) is never run:
// it goes to the installer-link handler, which the user-interface layer sets to show the link
// in an alert; until then the link is logged. Call on the main thread.
class UrlOpener {
public:
    using InstallerLinkHandler = std::function<void(const QUrl& link)>;

    virtual ~UrlOpener() = default;

    // Whether the URL was handed on (an installer link counts once it has been shown).
    virtual bool openURL(const QUrl& url) = 0;
    // Whether openURL() would find something to hand the URL to: a program of the system for
    // its scheme (an installer link: the handler that shows it). Any thread.
    virtual bool canOpenURL(const QUrl& url) const = 0;

    void setInstallerLinkHandler(InstallerLinkHandler handler);

    static bool isInstallerLink(const QUrl& url);

protected:
    // Gives the link to the handler, or logs it when none is set.
    void showInstallerLink(const QUrl& link);

private:
    std::mutex m_mutex;
    InstallerLinkHandler m_installerLinkHandler; // guarded by m_mutex
};

} // namespace platform

#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class UIViewController;

// Opens the web links of posts and comments in the in-app browser. The author of a post or
// comment chooses the link, so only http and https addresses open; anything else ("javascript:",
// "file:", "tel:", a bare host) is refused with a log line. Main thread.
class SquareLinkOpener {
public:
    // The link as the browser gets it: trimmed of blanks, its percent escapes removed and added
    // again once (UTF-8), so an escaped and a clean link give the same address; none when its
    // scheme is not http or https or it names no host.
    static std::optional<QUrl> browsableURL(const QString& link);
    // Pushes the in-app browser for the link onto the screen's navigation stack with animation,
    // the screen's back button titled " ". False, opening nothing, for a link browsableURL()
    // refuses or a screen outside a navigation controller.
    static bool openInBrowser(UIViewController* screen, const QString& link);
};

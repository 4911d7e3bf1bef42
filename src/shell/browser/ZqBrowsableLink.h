#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class UIViewController;

// Links that someone else typed (a peer's message, a comment) open in the in-app browser only
// as http or https: the text chooses the link. Main thread.
namespace zq_browsable_link {

// The link as the browser gets it: trimmed, unescaped and escaped again; none when its scheme
// is not http or https or it names no host.
std::optional<QUrl> browsableURL(const QString& link);

// Pushes the in-app browser for the link onto the screen's navigation controller (the screen's
// back button without a title); false, opening nothing, for a link browsableURL() refuses
// (logged) or a screen without a navigation controller.
bool openInBrowser(UIViewController* screen, const QString& link);

} // namespace zq_browsable_link

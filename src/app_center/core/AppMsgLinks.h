#pragma once

#include <QString>
#include <QUrl>

// The addresses an application message opens: the links in its text and the business page of
// its application. Both open in the in-app browser, whose script bridge reaches the device, so
// only web addresses (http or https) are opened; anything else (a "javascript:" link, a file,
// another program's scheme) answers an invalid URL and the tap does nothing. The filled
// addresses carry the session: callers never log them.
namespace AppMsgLinks {

// The text percent-escaped as UTF-8 for use inside an address: the characters an address is
// built of ("&", "=", "/", "?", ...) stay as they are, a blank becomes "%20".
QString escapedForUrl(const QString& text);
// A link's text as an address: blanks and tabs trimmed at both ends, escapes undone and the
// text escaped again as UTF-8, so that a link is escaped exactly once.
QUrl linkUrl(const QString& linkText);
// The application's business address for a message: "{SID}" the escaped session id, "{UID}"
// the user id in decimal, "{BUSSID}" the escaped business id (an absent value counts as empty).
QUrl businessUrl(const QString& bussUrl, const QString& bussId);
// Already escaped address text as a URL, when it is an http or https address with a host.
QUrl webUrl(const QString& text);

} // namespace AppMsgLinks

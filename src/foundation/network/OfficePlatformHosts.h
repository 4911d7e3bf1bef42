#pragma once

#include <QUrl>

// Whether the URL goes to one of the office platform's hosts of the current version, as the
// configuration names them (scheme, host and port all equal). Session cookies and the other
// cookies the client sets go to these hosts only: never to a page or picture of another site.
bool isOfficePlatformURL(const QUrl& url);

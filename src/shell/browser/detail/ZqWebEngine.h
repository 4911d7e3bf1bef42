#pragma once

#include "platform/Error.h"

#include <QNetworkCookie>

#include <optional>

class QWebEngineLoadingInfo;
class QWebEngineProfile;

// The web engine's process-wide pieces that every browser shares. Main thread.
namespace zq_web_engine {

// Registers the completion marker's scheme, so that a page's frame navigating to the marker is
// asked for like any navigation. Call before the application object is made.
void registerSchemes();

// The profile of every page of the application: its cookies are the pages' shared cookie store.
QWebEngineProfile* profile();

// Stores a cookie for the pages of every browser.
void storeCookie(const QNetworkCookie& cookie);

// The failure a finished load reports, in the browser's error domains (ZqWebRequest.h); none
// for a load that ended with a page to show (an HTTP error status still shows the server's page).
std::optional<platform::Error> loadError(const QWebEngineLoadingInfo& info);

} // namespace zq_web_engine

#include "shell/browser/detail/ZqWebEngine.h"

#include "shell/browser/ZqWebRequest.h"

#include <QWebEngineCookieStore>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>

namespace zq_web_engine {

namespace {
// Chromium's net::ERR_ABORTED: a navigation refused or replaced before it committed.
constexpr int kEngineAborted = -3;
} // namespace

QWebEngineProfile* profile()
{
    return QWebEngineProfile::defaultProfile();
}

void storeCookie(const QNetworkCookie& cookie)
{
    profile()->cookieStore()->setCookie(cookie);
}

std::optional<platform::Error> loadError(const QWebEngineLoadingInfo& info)
{
    using namespace zq_web_errors;
    if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus)
        return platform::Error::make(kURLDomain, kCancelled, QStringLiteral("cancelled"));
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus
        || info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
        return std::nullopt;
    if (info.errorCode() == kEngineAborted)
        return platform::Error::make(kWebKitDomain, kFrameLoadInterrupted, info.errorString());
    return platform::Error::make(kEngineDomain, info.errorCode(), info.errorString());
}

} // namespace zq_web_engine

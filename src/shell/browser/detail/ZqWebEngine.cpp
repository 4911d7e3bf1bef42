#include "shell/browser/detail/ZqWebEngine.h"

#include "shell/browser/ZqWebRequest.h"

#include <QWebEngineCookieStore>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace zq_web_engine {

namespace {
// Chromium's net::ERR_ABORTED: a navigation refused or replaced before it committed.
constexpr int kEngineAborted = -3;

// The browser refuses every navigation to the marker; should one get through, it loads nothing.
class MarkerSchemeHandler final : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

QByteArray markerScheme()
{
    return QUrl(kZqWebViewProgressCompleteURL).scheme().toLatin1();
}

} // namespace

void registerSchemes()
{
    static const bool registered = [] {
        QWebEngineUrlScheme scheme(markerScheme());
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
        return true;
    }();
    Q_UNUSED(registered);
}

QWebEngineProfile* profile()
{
    QWebEngineProfile* shared = QWebEngineProfile::defaultProfile();
    if (!shared->urlSchemeHandler(markerScheme()))
        shared->installUrlSchemeHandler(markerScheme(), new MarkerSchemeHandler(shared));
    return shared;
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

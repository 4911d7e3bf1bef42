#include "ZqWebEnginePlugin.h"

#include "ZqCookieGate.h"
#include "ZqWebEnginePage.h"

#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace {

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

ZqWebEnginePlugin::ZqWebEnginePlugin()
{
    // Schemes count only when registered before the engine makes its first profile, which is
    // after this: the plugin is loaded when the first page is about to be made. Registered, the
    // marker's navigations are asked for like any other.
    QWebEngineUrlScheme scheme(markerScheme());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QWebEngineProfile* ZqWebEnginePlugin::profile()
{
    QWebEngineProfile* shared = QWebEngineProfile::defaultProfile();
    if (!shared->urlSchemeHandler(markerScheme()))
        shared->installUrlSchemeHandler(markerScheme(), new MarkerSchemeHandler(shared));
    return shared;
}

ZqCookieGate& ZqWebEnginePlugin::cookieGate()
{
    if (!m_cookieGate)
        m_cookieGate = new ZqCookieGate(profile()->cookieStore(), this);
    return *m_cookieGate;
}

std::unique_ptr<zq_web_engine::Page> ZqWebEnginePlugin::makePage(QWidget* parent, zq_web_engine::PageEvents events)
{
    return std::make_unique<ZqWebEnginePage>(profile(), cookieGate(), parent, std::move(events));
}

void ZqWebEnginePlugin::storeCookie(const QNetworkCookie& cookie)
{
    cookieGate().store(cookie);
}

void ZqWebEnginePlugin::trustAuthorities(const QList<QSslCertificate>& authorities)
{
    m_trustStore.trust(authorities);
}

#include "ZqWebEnginePage.h"

#include "ZqCookieGate.h"

#include <QFile>
#include <QWebEngineCertificateError>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

ZqWebViewNavigationType navigationTypeOf(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked: return ZqWebViewNavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted: return ZqWebViewNavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward: return ZqWebViewNavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload: return ZqWebViewNavigationType::Reload;
    default: return ZqWebViewNavigationType::Other;
    }
}

// The web channel's script library, which the channel's module carries as a resource.
QString channelLibrary()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("the web channel's script is missing: %s", qPrintable(file.errorString()));
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

ZqWebEnginePage::ZqWebEnginePage(QWebEngineProfile* profile, ZqCookieGate& cookies, QWidget* parent,
                                 zq_web_engine::PageEvents events)
    : QWebEnginePage(profile)
    , m_cookies(cookies)
    , m_events(std::move(events))
    , m_view(new QWebEngineView(parent))
{
    m_view->setPage(this);
    connect(this, &QWebEnginePage::loadingChanged, this, &ZqWebEnginePage::reportLoading);
    connect(this, &QWebEnginePage::certificateError, this, &ZqWebEnginePage::answerCertificateError);
    const auto historyChanged = [this] {
        if (m_events.historyChanged)
            m_events.historyChanged();
    };
    connect(this, &QWebEnginePage::titleChanged, this, historyChanged);
    connect(this, &QWebEnginePage::urlChanged, this, historyChanged);
}

ZqWebEnginePage::~ZqWebEnginePage()
{
    // The view goes on showing nothing until its parent deletes it; it must not delete this page.
    m_view->setPage(nullptr);
}

void ZqWebEnginePage::answerCertificateError(QWebEngineCertificateError error)
{
    // Only an unknown authority may be vouched for by the program's own ones (a deployment's
    // CA); any other fault of the certificate fails the load.
    const bool vouched = error.type() == QWebEngineCertificateError::CertificateAuthorityInvalid && error.isOverridable()
                         && m_events.trustsCertificateChain
                         && m_events.trustsCertificateChain(error.certificateChain(), error.url().host());
    if (vouched)
        error.acceptCertificate();
    else
        error.rejectCertificate();
}

QWidget* ZqWebEnginePage::widget() const
{
    return m_view;
}

void ZqWebEnginePage::load(const QUrl& url)
{
    m_cookies.whenStored(url, this, [this, url] { QWebEnginePage::load(url); });
}

void ZqWebEnginePage::setHtml(const QString& html, const QUrl& baseURL)
{
    m_cookies.whenStored(baseURL, this, [this, html, baseURL] { QWebEnginePage::setHtml(html, baseURL); });
}

void ZqWebEnginePage::stop()
{
    triggerAction(QWebEnginePage::Stop);
}

void ZqWebEnginePage::reload()
{
    triggerAction(QWebEnginePage::Reload);
}

bool ZqWebEnginePage::canGoBack() const
{
    return history()->canGoBack();
}

void ZqWebEnginePage::goBack()
{
    triggerAction(QWebEnginePage::Back);
}

QUrl ZqWebEnginePage::url() const
{
    return QWebEnginePage::url();
}

QString ZqWebEnginePage::title() const
{
    return QWebEnginePage::title();
}

QPointF ZqWebEnginePage::scrollPosition() const
{
    return QWebEnginePage::scrollPosition();
}

QSizeF ZqWebEnginePage::contentsSize() const
{
    return QWebEnginePage::contentsSize();
}

double ZqWebEnginePage::zoomFactor() const
{
    return QWebEnginePage::zoomFactor();
}

void ZqWebEnginePage::setZoomFactor(double factor)
{
    QWebEnginePage::setZoomFactor(factor);
}

void ZqWebEnginePage::runJavaScript(const QString& script, std::function<void(const QVariant&)> callback)
{
    if (!callback) {
        QWebEnginePage::runJavaScript(script);
        return;
    }
    // The engine answers only while the page lives.
    QWebEnginePage::runJavaScript(script, [callback = std::move(callback)](const QVariant& value) { callback(value); });
}

void ZqWebEnginePage::installBridge(QObject* object, const QString& name, const QString& pageScript)
{
    removeBridge();
    m_channel.registerObject(name, object);
    setWebChannel(&m_channel, QWebEngineScript::MainWorld);
    m_bridgeScriptName = name;
    QWebEngineScript script;
    script.setName(m_bridgeScriptName);
    script.setSourceCode(channelLibrary() + pageScript);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    scripts().insert(script);
}

void ZqWebEnginePage::removeBridge()
{
    if (m_bridgeScriptName.isEmpty())
        return;
    for (const QWebEngineScript& script : scripts().find(m_bridgeScriptName))
        scripts().remove(script);
    setWebChannel(nullptr, QWebEngineScript::MainWorld);
    m_channel.deregisterObject(m_channel.registeredObjects().value(m_bridgeScriptName));
    m_bridgeScriptName.clear();
}

bool ZqWebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (!m_events.shouldStartLoad)
        return true;
    const ZqWebRequest request{url, isMainFrame ? url : QWebEnginePage::url()};
    return m_events.shouldStartLoad(request, navigationTypeOf(type));
}

void ZqWebEnginePage::reportLoading(const QWebEngineLoadingInfo& info)
{
    using zq_web_engine::LoadOutcome;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        if (m_events.loadStarted)
            m_events.loadStarted();
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
    case QWebEngineLoadingInfo::LoadStoppedStatus:
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        LoadOutcome outcome;
        outcome.status = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus ? LoadOutcome::Status::Succeeded
                         : info.status() == QWebEngineLoadingInfo::LoadStoppedStatus ? LoadOutcome::Status::Stopped
                                                                                      : LoadOutcome::Status::Failed;
        outcome.httpStatusError = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
        outcome.errorCode = info.errorCode();
        outcome.errorString = info.errorString();
        if (m_events.loadFinished)
            m_events.loadFinished(outcome);
        return;
    }
    }
}

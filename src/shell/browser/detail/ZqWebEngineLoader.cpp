#include "shell/browser/detail/ZqWebEngineInterface.h"

#include "foundation/network/TrustedCertificates.h"
#include "platform/Log.h"
#include "platform/ProgramPlugin.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Qt Gui's setter of the context every OpenGL user shares with, through which Qt's own modules
// provide it.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace zq_web_engine {

namespace {

// The plugin's file name without its platform's prefix and suffix.
const QString kPluginName = QStringLiteral("tovane_webengine");

// Stands in when the plugin cannot be loaded: pages show nothing and every load fails, so the
// browser offers its reload overlay instead of an empty screen.
class UnavailablePage final : public Page {
public:
    UnavailablePage(QWidget* parent, PageEvents events)
        : m_widget(new QWidget(parent))
        , m_events(std::move(events))
    {
    }

    QWidget* widget() const override { return m_widget; }
    void load(const QUrl& url) override { fail(url); }
    void setHtml(const QString&, const QUrl& baseURL) override { fail(baseURL); }
    void stop() override {}
    void reload() override { fail(m_url); }
    bool canGoBack() const override { return false; }
    void goBack() override {}
    QUrl url() const override { return m_url; }
    QString title() const override { return m_url.toString(); }
    QPointF scrollPosition() const override { return {}; }
    QSizeF contentsSize() const override { return {}; }
    double zoomFactor() const override { return 1; }
    void setZoomFactor(double) override {}
    void runJavaScript(const QString&, std::function<void(const QVariant&)>) override {}
    void installBridge(QObject*, const QString&, const QString&) override {}
    void removeBridge() override {}

private:
    // Reported on the next turn of the event loop, as the engine would.
    void fail(const QUrl& url)
    {
        m_url = url;
        QTimer::singleShot(0, m_widget, [events = m_events] {
            if (events.loadStarted)
                events.loadStarted();
            LoadOutcome outcome;
            outcome.status = LoadOutcome::Status::Failed;
            outcome.errorCode = kEngineUnavailable;
            outcome.errorString = QStringLiteral("the web engine is not available");
            if (events.loadFinished)
                events.loadFinished(outcome);
        });
    }

    QPointer<QWidget> m_widget; // owned by its parent
    PageEvents m_events;
    QUrl m_url;
};

class UnavailableEngine final : public Engine {
public:
    std::unique_ptr<Page> makePage(QWidget* parent, PageEvents events) override
    {
        return std::make_unique<UnavailablePage>(parent, std::move(events));
    }
    void storeCookie(const QNetworkCookie&) override {}
    void trustAuthorities(const QList<QSslCertificate>&) override {}
};

// The engine draws through an OpenGL context shared with the application's. Qt makes that
// context when the application object is made, if asked before, which would load the OpenGL stack
// (with software rendering, tens of megabytes) in every start; it is made here instead, just
// before the engine is loaded, as Qt would have made it. It lives as long as the application.
void provideSharedOpenGLContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create())
        LOG_WARN("no OpenGL context for the web engine on this display");
    qt_gl_set_global_share_context(context);
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
}

Engine* loadEngine()
{
    provideSharedOpenGLContext();
    const platform::Result<QObject*> plugin = platform::loadProgramPlugin(kPluginName);
    // The plugin's root object is the engine.
    if (auto* engine = plugin ? qobject_cast<Engine*>(plugin.value()) : nullptr)
        return engine;
    LOG_ERROR("the web engine cannot be loaded: %@",
              plugin ? QStringLiteral("%1 is not a web engine").arg(kPluginName) : plugin.error().localizedDescription());
    static UnavailableEngine unavailable;
    return &unavailable;
}

} // namespace

Engine& engine()
{
    static Engine* const loaded = loadEngine();
    // An authority added later (a test's own) counts from the next page on.
    loaded->trustAuthorities(TrustedCertificates::addedCACertificates());
    return *loaded;
}

} // namespace zq_web_engine

#pragma once

#include "shell/browser/ZqWebRequest.h"

#include <QList>
#include <QNetworkCookie>
#include <QPointF>
#include <QSizeF>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtPlugin>

#include <functional>
#include <memory>

class QObject;
class QWidget;

// The web engine as the browser uses it. Qt WebEngine, with the Chromium it carries, maps and
// relocates tens of megabytes when its libraries load, which most starts of the program never
// need; so it sits in a plugin (src/shell/browser/webengine) that this library loads when the
// first page is made. The plugin links only Qt (and NSS, the engine's own certificate store):
// what it reports comes back through these types.
// Main thread.
namespace zq_web_engine {

// How a load ended, in the engine's terms; the browser maps it to its own error domains.
struct LoadOutcome {
    enum class Status { Succeeded, Stopped, Failed };
    Status status = Status::Succeeded;
    // The failure is an HTTP status: the server's page is shown all the same.
    bool httpStatusError = false;
    int errorCode = 0;
    QString errorString;
};

// What one page reports to the view that shows it.
struct PageEvents {
    // Asked before every navigation of the page or one of its frames; false refuses it.
    std::function<bool(const ZqWebRequest& request, ZqWebViewNavigationType type)> shouldStartLoad;
    std::function<void()> loadStarted;
    std::function<void(const LoadOutcome& outcome)> loadFinished;
    // A new page, a new title or a fragment jump.
    std::function<void()> historyChanged;
    // Asked when the engine finds no authority it trusts behind a server's certificate chain
    // (leaf first): true when the program's own trusted authorities vouch for it for the host.
    // Unset or false: the load fails.
    std::function<bool(const QList<QSslCertificate>& chain, const QString& host)> trustsCertificateChain;
};

// One page and the widget that shows it.
class Page {
public:
    virtual ~Page() = default;

    // The widget showing the page: a child of the parent the page was made for.
    virtual QWidget* widget() const = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void setHtml(const QString& html, const QUrl& baseURL) = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    // Where the page is scrolled to and how large it is laid out, in CSS pixels, and its zoom.
    virtual QPointF scrollPosition() const = 0;
    virtual QSizeF contentsSize() const = 0;
    virtual double zoomFactor() const = 0;
    virtual void setZoomFactor(double factor) = 0;
    // The callback, if any, runs on the main thread, and only while the page lives.
    virtual void runJavaScript(const QString& script, std::function<void(const QVariant&)> callback) = 0;
    // Publishes `object` to the page's scripts as `name` over a web channel, and runs
    // `pageScript` at the creation of every top-level document, after the channel's own
    // library. One bridge per page; the object's slots run on the main thread.
    virtual void installBridge(QObject* object, const QString& name, const QString& pageScript) = 0;
    virtual void removeBridge() = 0;
};

// The engine: makes pages and holds what they share.
class Engine {
public:
    virtual ~Engine() = default;

    virtual std::unique_ptr<Page> makePage(QWidget* parent, PageEvents events) = 0;
    // Stores a cookie for the pages of every browser.
    virtual void storeCookie(const QNetworkCookie& cookie) = 0;
    // Makes the engine's own verification trust these authorities (the program's added ones) for
    // servers' certificates, besides its built-in roots; those it trusts already are skipped.
    virtual void trustAuthorities(const QList<QSslCertificate>& authorities) = 0;
};

// The engine, its plugin loaded on the first call. When the plugin cannot be loaded (the error
// is logged), an engine whose every load fails with `kEngineUnavailable` serves instead. Each call
// first gives the engine the authorities the program trusts (`TrustedCertificates`), the first
// before the engine starts.
Engine& engine();

// The code of a load that failed because the engine could not be loaded.
inline constexpr int kEngineUnavailable = -10000;

} // namespace zq_web_engine

#define ZqWebEngine_iid "org.tovane.shell.WebEngine/1"
Q_DECLARE_INTERFACE(zq_web_engine::Engine, ZqWebEngine_iid)

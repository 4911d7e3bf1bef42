#pragma once

#include "shell/browser/detail/ZqWebEngineInterface.h"

#include <QWebChannel>
#include <QWebEnginePage>

class QWebEngineCertificateError;
class QWebEngineLoadingInfo;
class ZqCookieGate;
class QWebEngineView;

// One page of Qt WebEngine in its view, reporting to the browser's page events.
class ZqWebEnginePage final : public QWebEnginePage, public zq_web_engine::Page {
public:
    ZqWebEnginePage(QWebEngineProfile* profile, ZqCookieGate& cookies, QWidget* parent, zq_web_engine::PageEvents events);
    ~ZqWebEnginePage() override;

    QWidget* widget() const override;
    void load(const QUrl& url) override;
    void setHtml(const QString& html, const QUrl& baseURL) override;
    void stop() override;
    void reload() override;
    bool canGoBack() const override;
    void goBack() override;
    QUrl url() const override;
    QString title() const override;
    QPointF scrollPosition() const override;
    QSizeF contentsSize() const override;
    double zoomFactor() const override;
    void setZoomFactor(double factor) override;
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> callback) override;
    void installBridge(QObject* object, const QString& name, const QString& pageScript) override;
    void removeBridge() override;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    void reportLoading(const QWebEngineLoadingInfo& info);
    void answerCertificateError(QWebEngineCertificateError error);

    ZqCookieGate& m_cookies;
    zq_web_engine::PageEvents m_events;
    QWebEngineView* m_view; // a child of the parent widget, which deletes it
    QWebChannel m_channel;
    QString m_bridgeScriptName;
};

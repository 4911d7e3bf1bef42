#pragma once

#include "shell/browser/detail/ZqWebEngineInterface.h"

#include "ZqWebEngineTrustStore.h"

#include <QObject>

class ZqCookieGate;

class QWebEngineProfile;

// The web engine on Qt WebEngine. Made once, by the plugin loader, on the main thread.
class ZqWebEnginePlugin final : public QObject, public zq_web_engine::Engine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZqWebEngine_iid)
    Q_INTERFACES(zq_web_engine::Engine)

public:
    ZqWebEnginePlugin();

    std::unique_ptr<zq_web_engine::Page> makePage(QWidget* parent, zq_web_engine::PageEvents events) override;
    void storeCookie(const QNetworkCookie& cookie) override;
    void trustAuthorities(const QList<QSslCertificate>& authorities) override;

private:
    QWebEngineProfile* profile();
    ZqCookieGate& cookieGate();

    ZqCookieGate* m_cookieGate = nullptr; // a child of this engine, made with the profile
    ZqWebEngineTrustStore m_trustStore;
};

#include "foundation/detail/NetworkSession.h"

#include "foundation/network/TrustedCertificates.h"

#include "platform/SoftAssert.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace foundation::detail {

NetworkSession& NetworkSession::shared()
{
    // Lives for the process: replies may still finish while statics are destroyed.
    static auto* session = new NetworkSession;
    return *session;
}

NetworkSession::NetworkSession()
    : m_queue(platform::DispatchQueue::createSerial(QStringLiteral("tovane.network")))
{
    if (auto* application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, application, [this] { shutDown(); });
}

void NetworkSession::shutDown()
{
    m_queue->sync([this] {
        m_shutDown = true;
        if (!m_accessManager)
            return;
        // Aborting lets every request finish as cancelled before its reply goes.
        for (QNetworkReply* reply : m_accessManager->findChildren<QNetworkReply*>())
            reply->abort();
        delete std::exchange(m_accessManager, nullptr);
    });
}

QNetworkAccessManager* NetworkSession::accessManager()
{
    if (!m_accessManager) {
        m_accessManager = new QNetworkAccessManager(m_queue->context());
        m_accessManager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return m_accessManager;
}

void NetworkSession::clearSessionState()
{
    m_queue->sync([this] {
        if (!m_accessManager)
            return;
        // The manager owns and deletes the jar it is given.
        m_accessManager->setCookieJar(new QNetworkCookieJar);
        m_accessManager->clearAccessCache();
    });
}

QList<QNetworkCookie> NetworkSession::cookiesForUrl(const QUrl& url)
{
    TV_ASSERT(!m_queue->isCurrent());
    QList<QNetworkCookie> cookies;
    m_queue->sync([&] {
        if (!m_shutDown)
            cookies = accessManager()->cookieJar()->cookiesForUrl(url);
    });
    return cookies;
}

bool NetworkSession::setCookieFromUrl(const QNetworkCookie& cookie, const QUrl& url)
{
    TV_ASSERT(!m_queue->isCurrent());
    bool stored = false;
    m_queue->sync([&] {
        if (!m_shutDown)
            stored = accessManager()->cookieJar()->setCookiesFromUrl({cookie}, url);
    });
    return stored;
}

QNetworkReply* NetworkSession::send(const HTTPRequest& request)
{
    TV_ASSERT(m_queue->isCurrent());
    if (m_shutDown)
        return nullptr;
    QNetworkRequest networkRequest(request.url);
    for (auto it = request.headerFields.cbegin(); it != request.headerFields.cend(); ++it)
        networkRequest.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    if (!request.shouldHandleCookies) {
        networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        networkRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    }
    if (request.url.scheme() == QLatin1String("https"))
        networkRequest.setSslConfiguration(TrustedCertificates::sslConfiguration());

    QNetworkAccessManager* manager = accessManager();
    const QByteArray method = request.method.toLatin1();
    if (!request.bodyFilePath.isEmpty())
        return sendFileBody(networkRequest, method, request.bodyFilePath);
    if (method == "HEAD")
        return manager->head(networkRequest);
    if (request.body.isEmpty() && (method == "GET" || method == "DELETE"))
        return method == "GET" ? manager->get(networkRequest) : manager->deleteResource(networkRequest);
    // Every other request goes as it was built: post() and put() would add a Content-Type of
    // their own where the caller set none.
    return manager->sendCustomRequest(networkRequest, method, request.body);
}

QNetworkReply* NetworkSession::sendFileBody(QNetworkRequest& networkRequest, const QByteArray& method,
                                           const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, file->size());
    QNetworkReply* reply = accessManager()->sendCustomRequest(networkRequest, method, file.get());
    // The reply reads the file until it finishes; it owns the file from here on.
    file.release()->setParent(reply);
    return reply;
}

} // namespace foundation::detail

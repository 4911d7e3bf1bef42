#pragma once

#include "foundation/network/HTTPRequest.h"

#include "platform/DispatchQueue.h"

#include <QList>
#include <QNetworkCookie>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace foundation::detail {

// The thread on which every request of the process goes over the network, with the one
// QNetworkAccessManager that lives there. Callers on other threads hand their work to queue().
// When the application is about to quit, the running requests are aborted and the network is
// shut down before the application object (and the TLS backend with it) goes.
class NetworkSession {
public:
    static NetworkSession& shared();

    const platform::DispatchQueuePtr& queue() const { return m_queue; }

    // Sends the request and returns its reply, owned by the caller; nullptr once the network
    // has been shut down, or when a file body cannot be opened. Only on queue().
    QNetworkReply* send(const HTTPRequest& request);

    // Forgets every stored cookie and cached credential (and the connections that carried
    // them). Any thread but the network queue's own; returns once they are gone.
    void clearSessionState();

    // The shared cookie store (the manager's jar): the cookies sent with the requests that
    // handle cookies and kept from their replies. Any thread but the network queue's own.
    QList<QNetworkCookie> cookiesForUrl(const QUrl& url);
    // Stores the cookie as if `url` had set it: refused (false) when its domain does not cover
    // the URL's host, as a reply's cookie would be.
    bool setCookieFromUrl(const QNetworkCookie& cookie, const QUrl& url);

private:
    NetworkSession();
    QNetworkAccessManager* accessManager();
    // The file-body form: the file streams out as the body, owned by the reply.
    QNetworkReply* sendFileBody(QNetworkRequest& networkRequest, const QByteArray& method, const QString& path);
    // Main thread, as the application quits.
    void shutDown();

    platform::DispatchQueuePtr m_queue;
    QNetworkAccessManager* m_accessManager = nullptr; // owned by the queue's context object; queue only
    bool m_shutDown = false;                          // queue only
};

} // namespace foundation::detail

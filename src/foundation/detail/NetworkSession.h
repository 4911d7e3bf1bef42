#pragma once

#include "foundation/network/HTTPRequest.h"

#include "platform/DispatchQueue.h"

class QNetworkAccessManager;
class QNetworkReply;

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
    // has been shut down. Only on queue().
    QNetworkReply* send(const HTTPRequest& request);

    // Forgets every stored cookie and cached credential (and the connections that carried
    // them). Any thread but the network queue's own; returns once they are gone.
    void clearSessionState();

private:
    NetworkSession();
    QNetworkAccessManager* accessManager();
    // Main thread, as the application quits.
    void shutDown();

    platform::DispatchQueuePtr m_queue;
    QNetworkAccessManager* m_accessManager = nullptr; // owned by the queue's context object; queue only
    bool m_shutDown = false;                          // queue only
};

} // namespace foundation::detail

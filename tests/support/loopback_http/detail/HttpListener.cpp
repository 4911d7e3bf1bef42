#include "loopback_http/detail/HttpListener.h"

#include <QSslSocket>

namespace loopback_http::detail {

void HttpListener::incomingConnection(qintptr descriptor)
{
    // Parented to the listener until a connection takes it, so a socket never taken is freed.
    QTcpSocket* socket = m_tls ? new QSslSocket(this) : new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    if (m_tls) {
        auto* tlsSocket = static_cast<QSslSocket*>(socket);
        tlsSocket->setSslConfiguration(*m_tls);
        tlsSocket->startServerEncryption();
    }
    addPendingConnection(socket);
}

} // namespace loopback_http::detail

#pragma once

#include "platform/Timer.h"

#include <QByteArray>

#include <chrono>
#include <functional>
#include <memory>

class QTcpSocket;

namespace devserver::im::detail {

// One connection to the server lookup, on its queue thread: it reads the 20-byte request,
// hands it on, and writes the reply once given, then closes. A connection that sends a bad
// request, or none in time, is closed with a log line.
class LookupConnection {
public:
    struct Events {
        // The request is whole and well-formed; the reply is to carry its sequence number.
        std::function<void(LookupConnection&, quint32 sequence)> request;
        // Called once when the connection has closed.
        std::function<void(LookupConnection&)> closed;
    };

    LookupConnection(quint64 id, QTcpSocket* socket, std::chrono::milliseconds requestTimeout, Events events);
    ~LookupConnection();
    LookupConnection(const LookupConnection&) = delete;
    LookupConnection& operator=(const LookupConnection&) = delete;

    void start();
    quint64 id() const { return m_id; }

    // Writes the reply and closes once it is written.
    void reply(const QByteArray& bytes);

private:
    void readRequest();
    void close(const QString& reason);
    void finish();

    const quint64 m_id;
    QTcpSocket* m_socket; // owned; deleted later, as it may be emitting when we go
    const std::chrono::milliseconds m_requestTimeout;
    const Events m_events;
    QByteArray m_buffer;
    platform::Timer m_timeout;
    bool m_requestRead = false;
    bool m_open = true;
};

} // namespace devserver::im::detail

#pragma once

#include "platform/DispatchQueue.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>
#include <mutex>

class QTcpServer;
class QTcpSocket;

// An IM server that answers as the test scripts it, for what the stand-in backend never does
// on purpose: a last offline page that carries messages, a packet nobody asked for, a broken
// packet mark. It listens on 127.0.0.1 on a queue of its own and keeps the latest connection.
class ScriptedImServer {
public:
    // The bytes to write back for a client packet (nothing: no answer).
    using Script = std::function<QByteArray(quint16 cmd, quint32 seq)>;

    explicit ScriptedImServer(Script script);
    ~ScriptedImServer();
    ScriptedImServer(const ScriptedImServer&) = delete;
    ScriptedImServer& operator=(const ScriptedImServer&) = delete;

    quint16 port() const { return m_port; }
    // Writes the bytes to the latest connection.
    void push(const QByteArray& bytes);
    // The commands received so far, in order, over every connection.
    QList<quint16> commands() const;
    // The bodies of the packets of that command received so far, in order.
    QList<QByteArray> bodiesOf(quint16 cmd) const;
    int connectionCount() const;

private:
    void read();

    platform::DispatchQueuePtr m_queue;
    Script m_script;
    QTcpServer* m_listener = nullptr; // owned; lives on m_queue
    QTcpSocket* m_socket = nullptr;   // owned by the listener; the latest connection
    QByteArray m_buffer;              // on m_queue
    quint16 m_port = 0;
    mutable std::mutex m_mutex;
    QList<std::pair<quint16, QByteArray>> m_packets; // guarded by m_mutex
    int m_connections = 0;     // guarded by m_mutex
};

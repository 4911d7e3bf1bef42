#include "ScriptedImServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

namespace {
constexpr qsizetype kHeaderLength = 28;
}

ScriptedImServer::ScriptedImServer(Script script)
    : m_queue(platform::DispatchQueue::createSerial(QStringLiteral("test.scripted-im")))
    , m_script(std::move(script))
{
    m_queue->sync([this] {
        m_listener = new QTcpServer();
        m_listener->listen(QHostAddress::LocalHost, 0);
        m_port = m_listener->serverPort();
        QObject::connect(m_listener, &QTcpServer::newConnection, m_listener, [this] {
            while (QTcpSocket* socket = m_listener->nextPendingConnection()) {
                m_socket = socket;
                m_buffer.clear();
                {
                    std::lock_guard lock(m_mutex);
                    ++m_connections;
                }
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (socket == m_socket)
                        read();
                });
            }
        });
    });
}

ScriptedImServer::~ScriptedImServer()
{
    m_queue->sync([this] { delete m_listener; });
}

void ScriptedImServer::push(const QByteArray& bytes)
{
    m_queue->sync([this, bytes] {
        if (m_socket)
            m_socket->write(bytes);
    });
}

QList<quint16> ScriptedImServer::commands() const
{
    std::lock_guard lock(m_mutex);
    QList<quint16> commands;
    for (const auto& [cmd, body] : m_packets)
        commands.append(cmd);
    return commands;
}

QList<QByteArray> ScriptedImServer::bodiesOf(quint16 cmd) const
{
    std::lock_guard lock(m_mutex);
    QList<QByteArray> bodies;
    for (const auto& [command, body] : m_packets) {
        if (command == cmd)
            bodies.append(body);
    }
    return bodies;
}

int ScriptedImServer::connectionCount() const
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

void ScriptedImServer::read()
{
    m_buffer.append(m_socket->readAll());
    while (m_buffer.size() >= kHeaderLength) {
        const auto* bytes = reinterpret_cast<const uchar*>(m_buffer.constData());
        const quint32 bodyLength = qFromBigEndian<quint32>(bytes + 24);
        if (m_buffer.size() < kHeaderLength + qsizetype(bodyLength))
            return;
        const quint16 cmd = qFromBigEndian<quint16>(bytes + 18);
        const quint32 seq = qFromBigEndian<quint32>(bytes + 20);
        // The script runs first: a test that sees the packet recorded sees what the script noted
        // of it too (the sequence number it answers).
        const QByteArray answer = m_script(cmd, seq);
        {
            std::lock_guard lock(m_mutex);
            m_packets.append({cmd, m_buffer.mid(kHeaderLength, bodyLength)});
        }
        m_buffer.remove(0, kHeaderLength + bodyLength);
        if (!answer.isEmpty())
            m_socket->write(answer);
    }
}

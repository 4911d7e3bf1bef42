#include "ScriptedSocketServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

void writePiece(QTcpSocket* socket, const QList<ScriptedSocketServer::Piece>& script, qsizetype index)
{
    if (index >= script.size())
        return;
    QTimer::singleShot(script[index].delay, socket, [socket, script, index] {
        socket->write(script[index].bytes);
        writePiece(socket, script, index + 1);
    });
}

} // namespace

ScriptedSocketServer::ScriptedSocketServer(qint64 contentLength, QList<Piece> script)
    : m_queue(platform::DispatchQueue::createSerial(QStringLiteral("ScriptedSocketServer")))
{
    m_queue->sync([&] {
        m_server = new QTcpServer;
        m_server->listen(QHostAddress::LocalHost);
        m_port = m_server->serverPort();
        QObject::connect(m_server, &QTcpServer::newConnection, m_server, [server = m_server, contentLength, script] {
            while (QTcpSocket* socket = server->nextPendingConnection()) {
                auto request = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, request, contentLength, script] {
                    const bool headComplete = request->contains("\r\n\r\n");
                    *request += socket->readAll();
                    if (headComplete || !request->contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                                  + QByteArray::number(contentLength) + "\r\n\r\n");
                    writePiece(socket, script, 0);
                });
            }
        });
    });
}

ScriptedSocketServer::~ScriptedSocketServer()
{
    m_queue->sync([this] { delete m_server; });
}

QUrl ScriptedSocketServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/stream").arg(m_port));
}

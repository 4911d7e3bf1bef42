#pragma once

#include "platform/DispatchQueue.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <chrono>
#include <memory>

class QTcpServer;

// A raw HTTP server on 127.0.0.1 for transfers that arrive in pieces: to every request it
// writes a response head announcing `contentLength` bytes, then the body pieces of the script,
// each after its delay from the previous one. When the script's pieces add up to less than the
// announced length, the connection stays open with nothing more: a stalled transfer.
// (The loopback HTTP library answers whole responses only.)
class ScriptedSocketServer {
public:
    struct Piece {
        std::chrono::milliseconds delay;
        QByteArray bytes;
    };

    ScriptedSocketServer(qint64 contentLength, QList<Piece> script);
    ~ScriptedSocketServer();

    QUrl url() const;

private:
    platform::DispatchQueuePtr m_queue;
    QTcpServer* m_server = nullptr; // owned; lives on m_queue's thread
    quint16 m_port = 0;
};

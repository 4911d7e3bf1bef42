// A 10 MB file downloaded from the stand-in file server (ops/down.php) over loopback TLS,
// against the same bytes written by a bare TLS socket on the same machine: what the backend's
// routing, state queue and HTTP framing add to moving the bytes through TLS.
#include "bench/devserver/BenchBackend.h"

#include "platform/DispatchQueue.h"

#include "RatioMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using benchbackend::backendServerTls;
using benchbackend::RawHttpsClient;
using benchbackend::startBackend;

constexpr qsizetype kFileBytes = 10 * 1024 * 1024;
const QString kKey = QStringLiteral("bench-10mb.bin");

QByteArray fileBytes()
{
    QByteArray bytes(kFileBytes, Qt::Uninitialized);
    QRandomGenerator random(10);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes;
}

void BM_OpsDownload(benchmark::State& state)
{
    QTemporaryDir stateFolder;
    const auto server = startBackend(state, stateFolder);
    if (!server)
        return;
    RawHttpsClient client;
    if (!client.connect(server->port(), server->clientSslConfiguration())) {
        state.SkipWithError("no TLS connection");
        return;
    }
    const QByteArray sid = benchbackend::logInTeacher(client);
    const QByteArray boundary = "bench-boundary-1f0c";
    const QByteArray upload = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"upfile\"; filename=\"" + kKey.toLatin1()
                            + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + fileBytes() + "\r\n--" + boundary + "--\r\n";
    const QByteArray uploaded = client.request("POST /ops/upload_rest.php HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: PHPSESSID=" + sid
                                                   + "\r\nContent-Type: multipart/form-data; boundary=" + boundary + "\r\n",
                                               upload);
    if (QJsonDocument::fromJson(uploaded).object().value(QStringLiteral("result")).toInt() != 200) {
        state.SkipWithError("the upload failed");
        return;
    }
    const QByteArray get = "GET /ops/down.php?k=" + kKey.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (auto _ : state) {
        if (client.request(get).size() != kFileBytes) {
            state.SkipWithError("the download came short");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_OpsDownload)->UseRealTime()->Unit(benchmark::kMillisecond);

// The baseline: a TLS server on a serial queue's event loop that answers every request with
// the file's bytes behind the least HTTP head the client reads, written straight from memory.
class BareTlsServer {
public:
    BareTlsServer(const QSslConfiguration& tls, QByteArray bytes)
        : m_queue(platform::DispatchQueue::createSerial(QStringLiteral("bench.tls")))
        , m_answer("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(bytes.size()) + "\r\n\r\n" + bytes)
    {
        m_queue->sync([this, tls] {
            m_server = new QSslServer;
            m_server->setSslConfiguration(tls);
            QObject::connect(m_server, &QTcpServer::pendingConnectionAvailable, m_server, [this] {
                while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                        if (socket->readAll().contains("\r\n\r\n"))
                            socket->write(m_answer);
                    });
                }
            });
            m_server->listen(QHostAddress::LocalHost);
            m_port = m_server->serverPort();
        });
    }
    ~BareTlsServer()
    {
        m_queue->sync([this] { delete m_server; });
    }
    quint16 port() const { return m_port; }

private:
    platform::DispatchQueuePtr m_queue;
    QByteArray m_answer;
    QSslServer* m_server = nullptr; // owned; lives on m_queue's thread
    quint16 m_port = 0;
};

void BM_BareTlsWrite(benchmark::State& state)
{
    // The stand-in backend's own certificate and CA, so both sides speak the same TLS.
    QTemporaryDir stateFolder;
    const auto backend = startBackend(state, stateFolder);
    if (!backend)
        return;
    const auto tls = backendServerTls(stateFolder);
    if (!tls) {
        state.SkipWithError("no certificate files");
        return;
    }
    BareTlsServer server(*tls, fileBytes());
    RawHttpsClient client;
    if (!client.connect(server.port(), backend->clientSslConfiguration())) {
        state.SkipWithError("no TLS connection");
        return;
    }
    for (auto _ : state) {
        if (client.request("GET / HTTP/1.1\r\n").size() != kFileBytes) {
            state.SkipWithError("the bytes came short");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_BareTlsWrite)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(argc, argv, {{"ops/down.php 10 MB vs bare TLS write", "BM_OpsDownload/real_time", "BM_BareTlsWrite/real_time"}});
}

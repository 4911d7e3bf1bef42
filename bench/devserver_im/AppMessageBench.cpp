// 1,000 application messages (31, type 100, JSON bodies) pushed by the stand-in IM server to
// one client, as the application centre's burst benchmark meets them, against the same frames
// written to the socket from a prepared buffer by a server on a serial queue's event loop. The
// gap is the backend's own cost, which a client's benchmark must not count.
#include "ImBenchClient.h"

#include <QDataStream>

#include <benchmark/benchmark.h>

namespace {

using benchim::Packet;
using benchim::readExactly;

constexpr int kAppMessages = 1000;
constexpr quint64 kAppUser = 7;

QByteArray appBody()
{
    return R"({"appid":61,"permcode":"6101","bussid":"B1001","msgbody":"期末考试安排已发布<br/>请按时查看考场"})";
}

// One pushed frame: the header and the 31 body of a message without a sender description.
qsizetype frameSize()
{
    return 28 + 1 + 8 + 8 + 4 + 8 + 2 + appBody().size() + 2;
}

struct AppMessageSetup {
    std::unique_ptr<devserver::im::ImServer> server;
    QTcpSocket client;

    bool start()
    {
        server = benchim::startServer({kAppUser});
        return server && benchim::logIn(client, server->port(), kAppUser);
    }

    // Pushes the 1,000 and reads them; acknowledges them all (36869 up to the last id) so that
    // the store stays small. Answers the frames' bytes, empty when something went missing.
    QByteArray burst()
    {
        for (int i = 0; i < kAppMessages; ++i)
            if (!server->pushServerMessage(kAppUser, {100, 0, 0, {}, appBody()}).ok())
                return {};
        const QByteArray frames = readExactly(client, frameSize() * kAppMessages);
        if (frames.isEmpty())
            return {};
        quint64 lastId = 0;
        QDataStream(frames.mid(frames.size() - frameSize() + 28 + 21, 8)) >> lastId;
        client.write(Packet(36869, 9, kAppUser).u64(0).u64(0).u64(lastId).bytes());
        client.flush();
        return frames;
    }
};

void BM_AppMessagePush(benchmark::State& state)
{
    AppMessageSetup setup;
    if (!setup.start()) {
        state.SkipWithError("the IM server or the login failed");
        return;
    }
    for (auto _ : state) {
        if (setup.burst().isEmpty()) {
            state.SkipWithError("messages went missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kAppMessages);
}
BENCHMARK(BM_AppMessagePush)->UseRealTime();

void BM_PreparedAppMessages(benchmark::State& state)
{
    QByteArray frames;
    {
        AppMessageSetup setup;
        if (!setup.start() || (frames = setup.burst()).isEmpty()) {
            state.SkipWithError("the frames could not be recorded");
            return;
        }
    }
    // One byte asks for the whole burst.
    const benchim::QueueServer prepared(QStringLiteral("bench.prepared.appmsg"), [&frames](QTcpSocket* socket) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, frames] {
            for (qsizetype asked = socket->readAll().size(); asked > 0; --asked)
                socket->write(frames);
        });
    });
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, prepared.port());
    if (!client.waitForConnected(5000)) {
        state.SkipWithError("no prepared server");
        return;
    }
    for (auto _ : state) {
        client.write("!");
        client.flush();
        if (readExactly(client, frames.size()).isEmpty()) {
            state.SkipWithError("the prepared frames went missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kAppMessages);
}
BENCHMARK(BM_PreparedAppMessages)->UseRealTime();

} // namespace

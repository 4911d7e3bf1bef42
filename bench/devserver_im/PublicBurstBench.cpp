// The offline burst of public-service messages as the stand-in IM server serves it: one client
// that follows 50 accounts starts receiving each (65141, 88 messages asked) and reads the
// answers and the 50 x 88 kept messages (65393 and 65394), against the same frames written to
// the socket from a prepared buffer by a server on a serial queue's event loop. The gap is the
// backend's own cost of the burst, which a client's burst benchmark must not count.
#include "devserver/im/InMemoryPublicAccounts.h"

#include "platform/DispatchQueue.h"

#include "ImBenchClient.h"
#include "RatioMain.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using benchim::Packet;
using benchim::readExactly;

constexpr int kAccounts = 50;
constexpr int kMessages = 88;
constexpr quint64 kUser = 1;
constexpr quint16 kAccountType = 40;

QString accountId(int index)
{
    return QString::number(3000001 + index);
}

QByteArray document(int index)
{
    return "<msg><time>1765000000</time><type>1</type><body><span>图书馆今晚延长开放至十点，第 " + QByteArray::number(index)
           + " 条通知。</span><mood type=\"s\"><s12/></mood></body></msg>";
}

// The 50 start-receiving requests, one per account.
QByteArray burstRequests()
{
    QByteArray requests;
    for (int i = 0; i < kAccounts; ++i)
        requests += Packet(65141, quint32(100 + i), kUser).str(accountId(i).toUtf8()).u16(kAccountType).u16(kMessages).bytes();
    return requests;
}

// Reads one whole packet; answers its command and the bytes, or nothing.
std::optional<std::pair<quint16, QByteArray>> readPacket(QTcpSocket& socket)
{
    const QByteArray header = readExactly(socket, 28);
    if (header.isEmpty())
        return std::nullopt;
    quint16 command = 0;
    quint32 length = 0;
    QDataStream(header.mid(18, 2)) >> command;
    QDataStream(header.mid(24, 4)) >> length;
    const QByteArray body = length == 0 ? QByteArray() : readExactly(socket, length);
    if (length != 0 && body.isEmpty())
        return std::nullopt;
    return std::pair{command, header + body};
}

// Reads the burst as it comes: 50 answers and 50 x 88 messages; answers its bytes, empty when
// something is missing.
QByteArray readBurst(QTcpSocket& socket)
{
    QByteArray bytes;
    int answers = 0;
    int messages = 0;
    while (answers < kAccounts || messages < kAccounts * kMessages) {
        const auto packet = readPacket(socket);
        if (!packet)
            return {};
        bytes += packet->second;
        if (packet->first == 65141) {
            ++answers;
        } else if (packet->first == 65393 || packet->first == 65394) {
            // The count follows the key: its text's length, the text and the type.
            QDataStream body(packet->second.mid(28));
            quint16 keyLength = 0;
            body >> keyLength;
            body.skipRawData(keyLength + 2);
            quint16 count = 0;
            body >> count;
            messages += count;
        }
    }
    return bytes;
}

// The IM server with the accounts and their kept messages, and the client logged in to every
// account; the burst's bytes as the server wrote them the first time.
struct BurstSetup {
    std::unique_ptr<devserver::im::ImServer> server;
    QTcpSocket client;
    QByteArray burst;

    bool start()
    {
        server = benchim::startServer({kUser});
        if (!server)
            return false;
        auto publicAccounts = std::make_shared<devserver::im::InMemoryPublicAccounts>();
        for (int i = 0; i < kAccounts; ++i) {
            publicAccounts->addAccount(accountId(i));
            publicAccounts->setFollowing(kUser, accountId(i), true);
        }
        server->setPublicAccounts(publicAccounts);
        for (int i = 0; i < kAccounts; ++i) {
            for (int m = 0; m < kMessages; ++m) {
                const quint8 kind = m % 2 == 0 ? devserver::im::ImPublicMessage::kApplication
                                               : devserver::im::ImPublicMessage::kUser;
                if (!server->pushPublicMessage({accountId(i), kind, kUser, 0, document(m)}).ok())
                    return false;
            }
        }
        if (!benchim::logIn(client, server->port(), kUser))
            return false;
        QByteArray logins;
        for (int i = 0; i < kAccounts; ++i)
            logins += Packet(65139, quint32(2 + i), kUser).str(accountId(i).toUtf8()).u16(kAccountType).bytes();
        client.write(logins);
        client.flush();
        for (int i = 0; i < kAccounts; ++i) {
            if (!readPacket(client))
                return false;
        }
        client.write(burstRequests());
        client.flush();
        burst = readBurst(client);
        return !burst.isEmpty();
    }
};

void BM_PublicBurst(benchmark::State& state)
{
    BurstSetup setup;
    if (!setup.start()) {
        state.SkipWithError("the burst could not be set up");
        return;
    }
    const QByteArray requests = burstRequests();
    for (auto _ : state) {
        setup.client.write(requests);
        setup.client.flush();
        if (readExactly(setup.client, setup.burst.size()).isEmpty()) {
            state.SkipWithError("the burst went missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kAccounts * kMessages);
    state.SetBytesProcessed(state.iterations() * setup.burst.size());
}
BENCHMARK(BM_PublicBurst)->UseRealTime();

// The baseline: a server that answers each whole set of requests with the prepared bytes.
void servePrepared(QTcpSocket* socket, qsizetype requestBytes, const QByteArray& answer)
{
    auto pending = std::make_shared<qsizetype>(0);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, pending, requestBytes, answer] {
        *pending += socket->readAll().size();
        for (; *pending >= requestBytes; *pending -= requestBytes)
            socket->write(answer);
    });
}

void BM_PreparedBurst(benchmark::State& state)
{
    QByteArray burst;
    {
        BurstSetup setup;
        if (!setup.start()) {
            state.SkipWithError("the burst could not be recorded");
            return;
        }
        burst = setup.burst;
    }
    const QByteArray requests = burstRequests();
    const benchim::QueueServer prepared(QStringLiteral("bench.prepared"), [&requests, &burst](QTcpSocket* socket) {
        servePrepared(socket, requests.size(), burst);
    });
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, prepared.port());
    if (!client.waitForConnected(5000)) {
        state.SkipWithError("no prepared server");
        return;
    }
    for (auto _ : state) {
        client.write(requests);
        client.flush();
        if (readExactly(client, burst.size()).isEmpty()) {
            state.SkipWithError("the prepared burst went missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kAccounts * kMessages);
    state.SetBytesProcessed(state.iterations() * burst.size());
}
BENCHMARK(BM_PreparedBurst)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(
        argc, argv,
        {{"public-service offline burst served by the IM server vs the same frames from a prepared buffer "
          "(per 50 accounts x 88 messages)",
          "BM_PublicBurst/real_time", "BM_PreparedBurst/real_time"}});
}

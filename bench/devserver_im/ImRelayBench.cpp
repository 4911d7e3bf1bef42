// Messages relayed by the stand-in IM server between two loopback clients, against a bare TCP
// echo of the same bytes on the same machine, and against a bare forwarding server that moves
// each packet from the sender's socket to the receiver's and answers the sender: what the
// server's checks, relay and store add to moving the bytes through sockets and an event loop. And voice messages (a file
// offer, 20480 in and 20481 out) against texts (32 in, 31 out) of the same body length: what
// the longer offer form costs over a text.
#include "platform/DispatchQueue.h"

#include "ImBenchClient.h"
#include "RatioMain.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

constexpr int kBatch = 64;
constexpr quint64 kSender = 1, kReceiver = 2;
const QByteArray kText = "你好，明天下午三点在图书馆见&<fmt>4278190079:67108864:9:0:Tahoma<fmt>&";
using benchim::kDescription;
using benchim::logIn;
using benchim::Packet;
using benchim::readExactly;

// A batch of one-to-one requests from the sender and what the server makes of each: the push
// to the receiver and the answer to the sender, by their sizes, and where in the push the
// receiver finds the sender's point and the acknowledgement id it acknowledges with.
struct RelayBatch {
    QByteArray requests;
    qsizetype pushBytes = 0;
    qsizetype answerBytes = 28 + 4 + 8; // time and message id
    int senderPointOffset = 0;
    int ackIdOffset = 0;
};

// Texts (32 in, 31 out): type, sender, point, time, id, text, description.
RelayBatch textBatch(const QByteArray& text)
{
    RelayBatch batch;
    for (int i = 0; i < kBatch; ++i)
        batch.requests += Packet(32, quint32(i + 2), kSender).u8(0).u64(kReceiver).str(text).bytes();
    batch.pushBytes = 28 + 1 + 8 + 8 + 4 + 8 + 2 + text.size() + 2 + kDescription.size();
    batch.senderPointOffset = 28 + 1 + 8;
    batch.ackIdOffset = 28 + 1 + 8 + 8 + 4;
    return batch;
}

// A voice message as the client offers it: a file already on the file server.
struct VoiceOffer {
    QByteArray session = "5f1c0e9a-2b7d-4c33-9e1a-6a0d3f8b7c21";
    QByteArray name = "3f9a1c7e5b2d4a6c8e0f1a3b5c7d9e1f.amr";
    QByteArray owner = "1";
    QByteArray key = "3f9a1c7e5b2d4a6c8e0f1a3b5c7d9e1f";
    QByteArray duration = "4200";
    // The offer's fields after the point and the content type: method, session, file type,
    // compression, name, size, hash, owner, key, duration.
    qsizetype offerBytes() const
    {
        return 1 + 2 + session.size() + 1 + 1 + 2 + name.size() + 8 + 2 + 2 + owner.size() + 2 + key.size() + 2
               + duration.size();
    }
};

// Voice messages (20480 in, 20481 out): the message id, time, sender, point, description, the
// content type and the offer, and a compressed size the server adds.
RelayBatch voiceBatch(const VoiceOffer& voice)
{
    RelayBatch batch;
    for (int i = 0; i < kBatch; ++i)
        batch.requests += Packet(20480, quint32(i + 2), kSender)
                              .u64(kReceiver).u64(0).u16(1007).u8(5)
                              .str(voice.session).u8(3).u8(0).str(voice.name).u64(6144).str("")
                              .str(voice.owner).str(voice.key).str(voice.duration)
                              .bytes();
    batch.pushBytes = 28 + 8 + 4 + 8 + 8 + 2 + kDescription.size() + 2 + voice.offerBytes() + 8;
    batch.senderPointOffset = 28 + 8 + 4 + 8;
    batch.ackIdOffset = 28;
    return batch;
}

// The length of a 20480 body, and so of the text that gives a 32 body of the same length (the
// 32 body adds a type, the peer and the text's count).
qsizetype voiceBodyLength(const VoiceOffer& voice)
{
    return 8 + 8 + 2 + voice.offerBytes();
}

// CPU time of the process's threads other than the benchmark's own (the server's queue thread,
// in the main), from construction to report(). Wall time on a loaded machine follows the
// scheduler as much as the server; the server's own CPU time per batch does not.
class OtherThreadsCpu {
public:
    OtherThreadsCpu() : m_start(others()) {}

    // Sets the "server_cpu" counter: seconds per iteration.
    void report(benchmark::State& state) const
    {
        state.counters["server_cpu"] = benchmark::Counter(others() - m_start, benchmark::Counter::kAvgIterations);
    }

private:
    static double seconds(clockid_t clock)
    {
        timespec now{};
        clock_gettime(clock, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }
    static double others() { return seconds(CLOCK_PROCESS_CPUTIME_ID) - seconds(CLOCK_THREAD_CPUTIME_ID); }

    const double m_start;
};

// Sends the batch from the sender again and again and reads what the server makes of it; the
// receiver acknowledges each batch at once, as a client showing the chat does.
void relayBatches(benchmark::State& state, QTcpSocket& sender, QTcpSocket& receiver, const RelayBatch& batch)
{
    const OtherThreadsCpu serverCpu;
    for (auto _ : state) {
        sender.write(batch.requests);
        sender.flush();
        const QByteArray pushed = readExactly(receiver, kBatch * batch.pushBytes);
        if (pushed.isEmpty() || readExactly(sender, kBatch * batch.answerBytes).isEmpty()) {
            state.SkipWithError("a message went missing");
            return;
        }
        const QByteArray last = pushed.right(batch.pushBytes);
        quint64 senderPoint = 0;
        quint64 ackId = 0;
        QDataStream(last.mid(batch.senderPointOffset, 8)) >> senderPoint;
        QDataStream(last.mid(batch.ackIdOffset, 8)) >> ackId;
        receiver.write(Packet(36869, 0, kReceiver).u64(kSender).u64(senderPoint).u64(ackId).bytes());
        receiver.flush();
    }
    serverCpu.report(state);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// Relays the batch from the sender to the receiver through the IM server.
void relay(benchmark::State& state, const RelayBatch& batch)
{
    const auto server = benchim::startServer({kSender, kReceiver});
    if (!server) {
        state.SkipWithError("the IM server did not start");
        return;
    }
    QTcpSocket sender;
    QTcpSocket receiver;
    if (!logIn(sender, server->port(), kSender) || !logIn(receiver, server->port(), kReceiver)) {
        state.SkipWithError("login failed");
        return;
    }
    relayBatches(state, sender, receiver, batch);
}

void BM_ImRelay(benchmark::State& state)
{
    relay(state, textBatch(kText));
}
BENCHMARK(BM_ImRelay)->UseRealTime();

void BM_ImVoiceRelay(benchmark::State& state)
{
    relay(state, voiceBatch(VoiceOffer()));
}
BENCHMARK(BM_ImVoiceRelay)->UseRealTime();

// Texts whose 32 bodies are as long as the voice messages' 20480 bodies.
void BM_ImTextRelayOfVoiceSize(benchmark::State& state)
{
    const qsizetype textLength = voiceBodyLength(VoiceOffer()) - (1 + 8 + 2);
    relay(state, textBatch(kText + QByteArray(textLength - kText.size(), 'x')));
}
BENCHMARK(BM_ImTextRelayOfVoiceSize)->UseRealTime();

// The baseline: a server that writes back what it reads.
benchim::QueueServer echoServer()
{
    return benchim::QueueServer(QStringLiteral("bench.echo"), [](QTcpSocket* socket) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->write(socket->readAll()); });
    });
}

// The re-based floor of the relay: a server that cuts the sender's bytes into packets by their
// headers, writes each packet to the receiver followed by as many prepared bytes as the push
// adds, answers the sender with a prepared answer of the relay's answer size (one write to each
// socket per read, the fewest a server can make), and reads the receiver's
// acknowledgements. No checks, no sessions, no store: the sockets and the event loop.
class BareForwarder {
public:
    explicit BareForwarder(const RelayBatch& batch)
        : m_pushTail(batch.pushBytes - (batch.requests.size() / kBatch), 'p'), m_answer(batch.answerBytes, 'a'),
          m_server(QStringLiteral("bench.forward"), [this](QTcpSocket* socket) { serve(socket); })
    {
    }

    quint16 port() const { return m_server.port(); }

private:
    static constexpr qsizetype kHeaderBytes = 28;

    // On the server's thread: the first connection is the sender, the second the receiver.
    void serve(QTcpSocket* socket)
    {
        if (!m_sender) {
            m_sender = socket;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { forward(); });
        } else {
            m_receiver = socket;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { (void)socket->readAll(); });
            forward(); // what the sender sent before the receiver was taken
        }
    }

    void forward()
    {
        if (!m_receiver)
            return;
        m_pending += m_sender->readAll();
        QByteArray pushes;
        QByteArray answers;
        qsizetype at = 0;
        while (m_pending.size() - at >= kHeaderBytes) {
            quint32 bodyBytes = 0;
            QDataStream(m_pending.mid(at + 24, 4)) >> bodyBytes;
            const qsizetype packetBytes = kHeaderBytes + qsizetype(bodyBytes);
            if (m_pending.size() - at < packetBytes)
                break;
            pushes.append(m_pending.constData() + at, packetBytes).append(m_pushTail);
            answers.append(m_answer);
            at += packetBytes;
        }
        m_receiver->write(pushes);
        m_sender->write(answers);
        m_pending.remove(0, at);
    }

    const QByteArray m_pushTail;
    const QByteArray m_answer;
    QByteArray m_pending;
    QTcpSocket* m_sender = nullptr;   // owned by the server, on its thread
    QTcpSocket* m_receiver = nullptr; // the same
    benchim::QueueServer m_server;    // last: stopped first, while the members above live
};

void BM_BareForwarding(benchmark::State& state)
{
    const RelayBatch batch = textBatch(kText);
    const BareForwarder forwarder(batch);
    QTcpSocket sender;
    QTcpSocket receiver;
    for (QTcpSocket* socket : {&sender, &receiver}) {
        socket->connectToHost(QHostAddress::LocalHost, forwarder.port());
        if (!socket->waitForConnected(5000)) {
            state.SkipWithError("no forwarding server");
            return;
        }
    }
    // The server takes the connections in the order they were made: the sender, then the receiver.
    relayBatches(state, sender, receiver, batch);
}
BENCHMARK(BM_BareForwarding)->UseRealTime();

void BM_TcpEcho(benchmark::State& state)
{
    const benchim::QueueServer echo = echoServer();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, echo.port());
    if (!client.waitForConnected(5000)) {
        state.SkipWithError("no echo server");
        return;
    }
    const QByteArray batch = textBatch(kText).requests;

    const OtherThreadsCpu serverCpu;
    for (auto _ : state) {
        client.write(batch);
        client.flush();
        if (readExactly(client, batch.size()).isEmpty()) {
            state.SkipWithError("the echo went missing");
            return;
        }
    }
    serverCpu.report(state);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_TcpEcho)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(
        argc, argv,
        {{"IM relay vs a bare forwarding server (per 64 messages)", "BM_ImRelay/real_time",
          "BM_BareForwarding/real_time"},
         {"IM relay vs bare TCP echo (per 64 messages)", "BM_ImRelay/real_time", "BM_TcpEcho/real_time"},
         {"voice relay (20480 in, 20481 out) vs text relay (32 in, 31 out) of the same body size (per 64 messages)",
          "BM_ImVoiceRelay/real_time", "BM_ImTextRelayOfVoiceSize/real_time"},
         {"1,000 application messages (31, type 100) pushed to one client vs the same frames from a prepared buffer",
          "BM_AppMessagePush/real_time", "BM_PreparedAppMessages/real_time"}});
}

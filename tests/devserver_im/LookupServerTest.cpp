// The server lookup, spoken to as a client does: the 20-byte little-endian request, the reply
// naming the IM server, the relays and the name/value text.
#include "devserver/im/LookupServer.h"

#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include <QDataStream>
#include <QHostAddress>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

using devserver::im::LookupServer;
using devserver::im::LookupServerOptions;
using namespace Qt::StringLiterals;

constexpr int kWaitMs = 5000;

// The request exactly as the client writes it: mark, version 2, reserved, command 7,
// sequence 0x01000000 and an empty body, little-endian.
const QByteArray kRequest = QByteArray::fromHex("4D3D2D1D 0200 00000000 0700 00000001 00000000");

struct Reply {
    quint32 flag = 0;
    quint16 command = 0;
    quint32 sequence = 0;
    quint32 bodyLength = 0;
    QByteArray body;
};

// Reads a whole reply (or nothing) with the test side's own little-endian reading.
std::optional<Reply> readReply(QTcpSocket& socket)
{
    QByteArray bytes;
    while (socket.waitForReadyRead(kWaitMs) || socket.bytesAvailable() > 0)
        bytes += socket.readAll();
    if (bytes.size() < 20)
        return std::nullopt;
    QDataStream stream(bytes);
    stream.setByteOrder(QDataStream::LittleEndian);
    Reply reply;
    quint16 version = 0;
    quint32 reserved = 0;
    stream >> reply.flag >> version >> reserved >> reply.command >> reply.sequence >> reply.bodyLength;
    reply.body = bytes.mid(20);
    return reply;
}

std::unique_ptr<LookupServer> startLookup(const LookupServerOptions& options)
{
    auto started = LookupServer::start(options);
    EXPECT_TRUE(started.ok()) << started.error().localizedDescription().toStdString();
    return started ? std::move(started).value() : nullptr;
}

LookupServerOptions demoOptions()
{
    LookupServerOptions options;
    options.imAddress = u"10.1.2.3"_s;
    options.imPort = 8000;
    options.stunAddress = u"127.0.0.1"_s;
    options.stunPort = 3478;
    options.entries = {{u"SFS"_s, u"https://127.0.0.1:4443/files"_s}, {u"OFS"_s, u"https://127.0.0.1:4443/ofs"_s}};
    return options;
}

bool connectTo(QTcpSocket& socket, quint16 port)
{
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(kWaitMs);
}

TEST(LookupServerTest, ReplyNamesTheImServerRelaysAndText)
{
    auto server = startLookup(demoOptions());
    ASSERT_TRUE(server);
    QTcpSocket socket;
    ASSERT_TRUE(connectTo(socket, server->port()));
    socket.write(kRequest);

    const auto reply = readReply(socket);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->flag, 0x1D2D3D4Du);
    EXPECT_EQ(reply->command, 7);
    EXPECT_EQ(reply->sequence, 0x01000000u);
    ASSERT_EQ(reply->bodyLength, quint32(reply->body.size()));
    // 10.1.2.3 travels as 3, 2, 1, 10; port 8000 as 40 1F; the missing relay as zeros.
    EXPECT_EQ(reply->body.first(18).toHex(), QByteArray("0302010a401f" "0100007f960d" "000000000000"));
    EXPECT_EQ(reply->body.mid(18), "SFS|https://127.0.0.1:4443/files|OFS|https://127.0.0.1:4443/ofs");
    // The server closes once it has answered.
    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
}

TEST(LookupServerTest, RequestInPiecesIsAnsweredOnceWhole)
{
    auto server = startLookup(demoOptions());
    ASSERT_TRUE(server);
    QTcpSocket socket;
    ASSERT_TRUE(connectTo(socket, server->port()));
    for (const QByteArray& piece : {kRequest.first(3), kRequest.mid(3, 12)}) {
        socket.write(piece);
        socket.waitForBytesWritten(kWaitMs);
        EXPECT_FALSE(socket.waitForReadyRead(100)) << "answered before the request was whole";
    }
    socket.write(kRequest.mid(15));
    const auto reply = readReply(socket);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->sequence, 0x01000000u);
}

TEST(LookupServerTest, BadRequestIsClosedAndOthersStillServed)
{
    auto server = startLookup(demoOptions());
    ASSERT_TRUE(server);
    const QByteArray badMark = QByteArray::fromHex("4D3D2D1E") + kRequest.mid(4);
    const QByteArray badCommand = kRequest.first(10) + QByteArray::fromHex("0800") + kRequest.mid(12);
    for (const QByteArray& bad : {badMark, badCommand}) {
        QTcpSocket socket;
        ASSERT_TRUE(connectTo(socket, server->port()));
        socket.write(bad);
        const auto reply = readReply(socket);
        EXPECT_FALSE(reply) << "answered a bad request";
        EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
    }
    QTcpSocket good;
    ASSERT_TRUE(connectTo(good, server->port()));
    good.write(kRequest);
    EXPECT_TRUE(readReply(good));
}

TEST(LookupServerTest, PauseHoldsRepliesUntilResumed)
{
    auto server = startLookup(demoOptions());
    ASSERT_TRUE(server);
    server->setPaused(true);
    QTcpSocket socket;
    ASSERT_TRUE(connectTo(socket, server->port()));
    socket.write(kRequest);
    EXPECT_FALSE(socket.waitForReadyRead(300));
    EXPECT_EQ(socket.state(), QAbstractSocket::ConnectedState);

    server->setPaused(false);
    const auto reply = readReply(socket);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body.mid(0, 4).toHex(), QByteArray("0302010a"));
}

TEST(LookupServerTest, StartRefusesWhatTheReplyCannotCarry)
{
    const struct {
        const char* name;
        std::function<void(LookupServerOptions&)> change;
    } cases[] = {
        {"an IPv6 address", [](LookupServerOptions& o) { o.imAddress = u"::1"_s; }},
        {"a name that is no address", [](LookupServerOptions& o) { o.stunAddress = u"localhost"_s; }},
        {"a bar inside a value", [](LookupServerOptions& o) { o.entries = {{u"SFS"_s, u"a|b"_s}}; }},
        {"a text past the body's 2,048 bytes", [](LookupServerOptions& o) { o.entries = {{u"SFS"_s, QString(2027, u'x')}}; }},
    };
    for (const auto& c : cases) {
        LookupServerOptions options = demoOptions();
        c.change(options);
        EXPECT_FALSE(LookupServer::start(options).ok()) << c.name;
    }
    // The largest text that fits: 18 bytes of addresses and 2,030 of text.
    LookupServerOptions largest = demoOptions();
    largest.entries = {{u"SFS"_s, QString(2026, u'x')}};
    EXPECT_TRUE(LookupServer::start(largest).ok());
}

class LookupServerClockTest : public testsupport::VirtualClockTest {};

TEST_F(LookupServerClockTest, SilentConnectionIsClosedAfterTheRequestTimeout)
{
    LookupServerOptions options = demoOptions();
    options.requestTimeout = std::chrono::seconds(10);
    auto server = startLookup(options);
    ASSERT_TRUE(server);
    QTcpSocket socket;
    ASSERT_TRUE(connectTo(socket, server->port()));
    socket.write(kRequest.first(5));
    socket.waitForBytesWritten(kWaitMs);
    // The connection's time-out is scheduled once the server has accepted it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return clock->pendingCount() > 0; }));
    clock->advance(std::chrono::seconds(9));
    EXPECT_FALSE(socket.waitForDisconnected(100));
    clock->advance(std::chrono::seconds(1));
    EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(kWaitMs));
}

} // namespace

// The IM server lookup: reading replies, and lookups against the stand-in backend's lookup
// server, a silent peer, a full listener and a resolver that hangs.
#include "im/net/IMServerLookup.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "testsupport/LogRecorder.h"

#if TOVANE_TEST_WITH_DEVSERVER
#include "devserver/im/LookupServer.h"
#endif

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace im;
using namespace std::chrono_literals;

// A reply written byte by byte on the test side: header (mark, version, reserved, command,
// sequence, body length) and body, little-endian.
QByteArray lookupReply(const QByteArray& body, quint32 flag = 0x1D2D3D4D, qint64 announced = -1)
{
    QByteArray reply;
    const auto le = [&reply](quint64 value, int width) {
        for (int i = 0; i < width; ++i)
            reply.append(char((value >> (8 * i)) & 0xFF));
    };
    le(flag, 4);
    le(2, 2);
    le(0, 4);
    le(7, 2);
    le(0x01000000, 4);
    le(announced < 0 ? quint64(body.size()) : quint64(announced), 4);
    return reply + body;
}

// 10.1.2.3:8000, relays none, then the text.
QByteArray replyBody(const QByteArray& text, const QByteArray& imServer = QByteArray::fromHex("0302010a401f"))
{
    return imServer + QByteArray(12, '\0') + text;
}

TEST(LookupReplyTest, RepliesAreReadAsTheyArrive)
{
    const QByteArray whole = lookupReply(replyBody("SFS|https://files.example/a|OFS|https://ofs.example"));
    // Nothing until the last byte is there.
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(IMServerLookup::parseLBSPacket(whole.first(length))) << length;
    const auto reply = IMServerLookup::parseLBSPacket(QByteArray(whole + "trailing bytes"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->strHost, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(reply->nPort, 8000);
    EXPECT_EQ(reply->shareFileServerURL, QStringLiteral("https://files.example/a"));
}

TEST(LookupReplyTest, ReplyCasesTable)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool accepted;
        std::optional<QString> host;
        std::optional<QString> sfs;
    };
    const QByteArray noImServer(6, '\0');
    const Case cases[] = {
        {"wrong mark", lookupReply(replyBody("")).replace(0, 1, "\x4E"), false, {}, {}},
        {"body above 2,048 bytes", lookupReply(replyBody(QByteArray(2048, 'x'))), false, {}, {}},
        {"body of exactly 2,048 bytes", lookupReply(replyBody(QByteArray(2048 - 18, 'x'))), true,
         QStringLiteral("10.1.2.3"), {}},
        {"no IM server still counts as read", lookupReply(replyBody("SFS|u", noImServer)), true, {}, QStringLiteral("u")},
        {"SFS alone sets an empty URL", lookupReply(replyBody("SFS")), true, QStringLiteral("10.1.2.3"), QString()},
        {"text ends at a zero byte", lookupReply(replyBody(QByteArray("SFS|a\0|SFS|b", 12))), true,
         QStringLiteral("10.1.2.3"), QStringLiteral("a")},
        {"a value looked at as a name", lookupReply(replyBody("OFS|SFS|x")), true, QStringLiteral("10.1.2.3"),
         QStringLiteral("x")},
        {"body too short for the addresses", lookupReply("abc"), true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = IMServerLookup::parseLBSPacket(c.bytes);
        ASSERT_EQ(reply.has_value(), c.accepted);
        if (!reply)
            continue;
        EXPECT_EQ(reply->strHost, c.host);
        EXPECT_EQ(reply->shareFileServerURL, c.sfs);
    }
}

TEST(LookupReplyTest, AddressesAreFormattedMostSignificantByteFirst)
{
    EXPECT_EQ(IMServerLookup::formatIP(0x0A010203), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(IMServerLookup::formatIP(0xFFFFFFFF), QStringLiteral("255.255.255.255"));
}

IMServerLookup::Timeouts shortTimeouts()
{
    return {300ms, 300ms, 300ms};
}

#if TOVANE_TEST_WITH_DEVSERVER
TEST(ServerLookupTest, BackendNamesTheImServerAndTheFileServer)
{
    devserver::im::LookupServerOptions options;
    options.imAddress = QStringLiteral("127.0.0.1");
    options.imPort = 9123;
    options.entries = {{QStringLiteral("SFS"), QStringLiteral("https://127.0.0.1:4443/files")},
                       {QStringLiteral("OFS"), QStringLiteral("https://127.0.0.1:4443/ofs")}};
    auto server = devserver::im::LookupServer::start(options);
    ASSERT_TRUE(server.ok());

    testsupport::LogRecorder log;
    const IMServerLookup lookup(QStringLiteral("localhost"), server.value()->port());
    const auto reply = lookup.updateLBS();
    ASSERT_TRUE(reply.ok()) << reply.error().localizedDescription().toStdString();
    EXPECT_EQ(reply.value().strHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(reply.value().nPort, 9123);
    EXPECT_EQ(reply.value().shareFileServerURL, QStringLiteral("https://127.0.0.1:4443/files"));
    EXPECT_TRUE(log.contains(QStringLiteral("IMS IP:127.0.0.1,Port:9123")));
    EXPECT_TRUE(log.contains(QStringLiteral("OFS=https://127.0.0.1:4443/ofs")));
}

TEST(ServerLookupTest, BackendHoldingItsReplyRunsIntoTheReadTimeout)
{
    auto server = devserver::im::LookupServer::start({});
    ASSERT_TRUE(server.ok());
    server.value()->setPaused(true);
    const IMServerLookup lookup(QStringLiteral("127.0.0.1"), server.value()->port(), shortTimeouts());
    const auto reply = lookup.updateLBS();
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().code, IMServerLookup::ReadTimedOut);
}
#endif

TEST(ServerLookupTest, SilentPeerRunsIntoTheReadTimeout)
{
    // An HTTP server waits for a request line that the lookup's bytes never finish.
    loopback_http::LoopbackHttpServer silent;
    ASSERT_TRUE(silent.listen());
    testsupport::LogRecorder log;
    const IMServerLookup lookup(QStringLiteral("127.0.0.1"), silent.port(), shortTimeouts());
    QElapsedTimer timer;
    timer.start();
    const auto reply = lookup.updateLBS();
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().code, IMServerLookup::ReadTimedOut);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(log.contains(platform::log::Level::Error, QStringLiteral("LBS socket read failed:timed out")));
}

// A listener whose accept queue is full and never drained: the system drops further
// connection requests, so a connect to it neither succeeds nor fails.
class FullListener {
public:
    FullListener()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_listener, 0) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        for (int i = 0; i < 4; ++i) {
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), length);
            m_fillers.push_back(filler);
        }
    }
    ~FullListener()
    {
        for (int filler : m_fillers)
            ::close(filler);
        ::close(m_listener);
    }
    quint16 port() const { return m_port; }

private:
    int m_listener = -1;
    quint16 m_port = 0;
    std::vector<int> m_fillers;
};

TEST(ServerLookupTest, ListenerThatNeverAcceptsRunsIntoTheConnectTimeout)
{
    FullListener full;
    ASSERT_NE(full.port(), 0);
    const IMServerLookup lookup(QStringLiteral("127.0.0.1"), full.port(), shortTimeouts());
    const auto reply = lookup.updateLBS();
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().code, IMServerLookup::ConnectTimedOut);
}

TEST(ServerLookupTest, ClosedPortFailsTheConnectAtOnce)
{
    quint16 closedPort = 0;
    {
        loopback_http::LoopbackHttpServer gone;
        ASSERT_TRUE(gone.listen());
        closedPort = gone.port();
    }
    testsupport::LogRecorder log;
    const auto reply = IMServerLookup(QStringLiteral("127.0.0.1"), closedPort, shortTimeouts()).updateLBS();
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().code, IMServerLookup::ConnectFailed);
    EXPECT_TRUE(log.contains(platform::log::Level::Error, QStringLiteral("LBS socket connect failed:")));
}

TEST(ServerLookupTest, ResolverThatHangsRunsIntoTheResolveTimeout)
{
    // The resolver waits until the test lets it go, long after the lookup gave up.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    auto gate = std::make_shared<Gate>();
    const IMServerLookup lookup(QStringLiteral("lookup.example"), 1, shortTimeouts(), [gate](const QString&) {
        std::unique_lock lock(gate->mutex);
        gate->opened.wait(lock, [&] { return gate->open; });
        return QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)};
    });
    const auto reply = lookup.updateLBS();
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().code, IMServerLookup::ResolveTimedOut);
    {
        std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
}

TEST(ServerLookupTest, HostWithOnlyIpv6AddressesFailsWithTheConnectLine)
{
    testsupport::LogRecorder log;
    const IMServerLookup lookup(QStringLiteral("v6only.example"), 1, shortTimeouts(), [](const QString&) {
        return QList<QHostAddress>{QHostAddress(QHostAddress::LocalHostIPv6)};
    });
    const auto reply = lookup.updateLBS();
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().code, IMServerLookup::ResolveFailed);
    EXPECT_TRUE(log.contains(platform::log::Level::Error, QStringLiteral("LBS socket connect failed:")));
}

} // namespace

// The client's packets against the stand-in backend's IM server: what the builders write is
// what the server reads, and what it answers is what the receiver parses.
#if TOVANE_TEST_WITH_DEVSERVER

#include "devserver/im/ImServer.h"
#include "devserver/im/InMemoryImAccounts.h"

#include "im/model/IMMessagePackets.h"
#include "im/model/IMSessionPackets.h"
#include "im/net/IMCommand.h"
#include "im/net/IMCurrentUser.h"
#include "im/net/IMOutPacketCreateManager.h"
#include "im/net/IMPacketReceiver.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

using namespace im;

constexpr int kExchangeWaitMs = 5000;

// One logged-in connection of a user, reading with the client's receiver.
class BackendClient {
public:
    explicit BackendClient(quint16 port) { m_socket.connectToHost(QHostAddress::LocalHost, port); }
    bool connected() { return m_socket.waitForConnected(kExchangeWaitMs); }
    void send(const IMOutPacket& packet) { m_socket.write(packet.rawData); }

    // The next parsed packet of that command (others are skipped), or nullptr.
    IMReceivedPacketPtr next(quint16 cmd)
    {
        for (;;) {
            while (!m_parsed.isEmpty()) {
                IMReceivedPacketPtr packet = m_parsed.takeFirst();
                if (packet->header.wCmd == cmd)
                    return packet;
            }
            if (!m_socket.waitForReadyRead(kExchangeWaitMs))
                return nullptr;
            const auto status = m_receiver.receive(m_socket.readAll(),
                                                   [this](const IMReceivedPacketPtr& packet) { m_parsed.append(packet); });
            if (!status.ok())
                return nullptr;
        }
    }

private:
    QTcpSocket m_socket;
    IMPacketReceiver m_receiver;
    QList<IMReceivedPacketPtr> m_parsed;
};

TEST(BackendExchangeTest, SessionCheckPointLoginAndAMessageRoundTrip)
{
    auto accounts = std::make_shared<devserver::im::InMemoryImAccounts>();
    accounts->addSession(QStringLiteral("sid-1001"), 1001);
    accounts->addSession(QStringLiteral("sid-1002"), 1002);
    auto started = devserver::im::ImServer::start({}, accounts);
    ASSERT_TRUE(started.ok());
    const quint16 port = started.value()->port();
    const auto& factory = IMOutPacketCreateManager::sharedManager();

    const auto logIn = [&](BackendClient& client, quint64 uid) {
        IMCurrentUser::setUidSource([uid] { return uid; });
        client.send(factory.create_KQ_VERIFY_CHECKCODE(QStringLiteral("sid-%1").arg(uid), {}, false));
        auto verified = std::dynamic_pointer_cast<IMVerifyCheckCode>(client.next(KQ_VERIFY_CHECKCODE));
        ASSERT_TRUE(verified);
        ASSERT_EQ(verified->header.wStatusCode, kIMStatusSuccess);
        client.send(factory.create_KQ_MULTPOINT_LOGIN(verified->header.dwSeq, 1, QStringLiteral("在线"),
                                                      QStringLiteral("113|iPhone|17.0|1.0|tovane"), 5001));
        auto login = std::dynamic_pointer_cast<IMMultpointLogin>(client.next(KQ_MULTPOINT_LOGIN));
        ASSERT_TRUE(login);
        EXPECT_EQ(login->header.wStatusCode, kIMStatusSuccess);
        EXPECT_EQ(login->header.dwSeq, verified->header.dwSeq);
        EXPECT_NE(login->my_multpt_id, 0u);
    };

    BackendClient alice(port), bob(port);
    ASSERT_TRUE(alice.connected());
    ASSERT_TRUE(bob.connected());
    logIn(alice, 1001);
    logIn(bob, 1002);

    IMCurrentUser::setUidSource([] { return quint64(1001); });
    const IMOutPacket message = factory.create_KQ_MSG(0, 1002, QStringLiteral("你好 Bob"));
    alice.send(message);
    auto answer = std::dynamic_pointer_cast<IMMsg>(alice.next(KQ_MSG));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->header.dwSeq, message.header.dwSeq);
    EXPECT_EQ(answer->header.wStatusCode, kIMStatusSuccess);
    EXPECT_NE(answer->msg_id, 0u);

    auto received = std::dynamic_pointer_cast<IMSrvMsg>(bob.next(KQ_SRV_MSG));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->sender_uid, 1001u);
    EXPECT_EQ(received->msg_content, QStringLiteral("你好 Bob"));
    EXPECT_EQ(received->sender_login_desc, QStringLiteral("113|iPhone|17.0|1.0|tovane"));
    IMCurrentUser::setUidSource({});
}

} // namespace

#endif

// An open message screen and the IM link, fed by a scripted IM server: a message of its
// application that arrives is shown and acknowledged by itself at once (36877), another
// application's is neither; with the link down the row is only read, so the next opening sends
// its acknowledgement again.
#include "app_center/msgcell/AppMsgViewController.h"
#include "app_center/net/AppMsgNet.h"

#include "ImHandlerFixture.h"

#include "im/module/MsgNet.h"
#include "im/module/SysMsgNet.h"
#include "im/net/IMCommand.h"

#include "message/db/MsgDao.h"

#include "testsupport/Wait.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace im;

namespace {

constexpr quint64 kAckPoint = 3;

QByteArray liveSrvMsg(quint64 ackId, quint32 appId, const QString& code, quint32 time)
{
    const QJsonObject body{{u"appid"_s, qint64(appId)}, {u"permcode"_s, code}, {u"bussid"_s, u"B1"_s}, {u"msgbody"_s, u"通知"_s}};
    return imtest::Body()
        .u8(100)
        .u64(0)
        .u64(kAckPoint)
        .u32(time)
        .u64(ackId)
        .str(QJsonDocument(body).toJson(QJsonDocument::Compact))
        .str("113|platform")
        .bytes();
}

class AppMsgScreenAckTest : public ImHandlerFixture {
protected:
    void SetUp() override
    {
        ImHandlerFixture::SetUp();
        MsgNet::instance();
        SysMsgNet::instance();
        AppMsgNet::instance();
        goOnline();
        // Open, as the conversation list leaves it: the view loaded and observing.
        m_screen.reset(AppMsgViewController::initWithAppId(61, u"6101"_s));
        m_screen->view();
    }
    void TearDown() override
    {
        m_screen.reset();
        ImHandlerFixture::TearDown();
    }

    static ChatMsgPtr row(quint64 ackId)
    {
        for (const ChatMsgPtr& kept : MsgDao::instance().getLastAppMsgs(61, u"6101"_s, 100))
            if (kept->ackId == ackId)
                return kept;
        return nullptr;
    }

    std::unique_ptr<AppMsgViewController> m_screen;
};

TEST_F(AppMsgScreenAckTest, AMessageArrivingWhileOpenIsShownAndAcknowledgedByItself)
{
    push(KQ_SRV_MSG, liveSrvMsg(501, 62, u"6201"_s, 1700000000)); // another application's
    push(KQ_SRV_MSG, liveSrvMsg(502, 61, u"6101"_s, 1700000100));
    ASSERT_TRUE(waitForSent(KQ_MULTPOINT_MSG_ACK_ONE, 1));
    ASSERT_TRUE(testsupport::waitUntil([this] { return m_screen->arrChatMsg().size() == 2; }));
    const ChatMsgPtr shown = std::get<ChatMsgPtr>(m_screen->arrChatMsg().at(1));
    EXPECT_EQ(shown->ackId, 502u);

    drainServiceQueue();
    EXPECT_EQ(sent(KQ_MULTPOINT_MSG_ACK_ONE), QList<QByteArray>{imtest::Body().u64(0).u64(kAckPoint).u64(502).bytes()});
    ASSERT_TRUE(testsupport::waitUntil([] {
        const ChatMsgPtr kept = row(502);
        return kept && kept->isAck && kept->isRead;
    }));
}

TEST_F(AppMsgScreenAckTest, WithTheLinkDownAnArrivedMessageIsOnlyReadAndTheNextOpeningSendsAgain)
{
    push(KQ_SRV_MSG, liveSrvMsg(601, 61, u"6101"_s, 1700000000));
    ASSERT_TRUE(waitForSent(KQ_MULTPOINT_MSG_ACK_ONE, 1));
    m_service->disconnectService();
    ASSERT_TRUE(waitForStatus(IMService::Offline));

    // What the receiver would have stored and announced had the packet come just before.
    auto late = std::make_shared<ChatMsg>();
    late->type = 100;
    late->appId = 61;
    late->appCode = u"6101"_s;
    late->ackId = 602;
    late->multiId = kAckPoint;
    late->setTime(1700000200);
    ASSERT_TRUE(MsgDao::instance().addChatMsg(late));
    AppMsgNet::instance()->notifyRecentVtrlAppMsgArrived(late);

    ASSERT_TRUE(testsupport::waitUntil([] {
        const ChatMsgPtr kept = row(602);
        return kept && kept->isRead;
    }));
    testsupport::spinFor(200ms);
    EXPECT_FALSE(row(602)->isAck);
    EXPECT_EQ(AppMsgNet::netAckAppMsgWithAppId(61, u"6101"_s), false);

    m_service->onLogin();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    EXPECT_TRUE(AppMsgNet::netAckAppMsgWithAppId(61, u"6101"_s));
    ASSERT_TRUE(waitForSent(KQ_MULTPOINT_MSG_ACK, 1));
    EXPECT_EQ(sent(KQ_MULTPOINT_MSG_ACK), QList<QByteArray>{imtest::Body().u64(0).u64(kAckPoint).u64(602).bytes()});
}

} // namespace

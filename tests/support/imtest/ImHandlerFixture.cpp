#include "ImHandlerFixture.h"

#include "im/module/ErpNet.h"
#include "im/module/GroupMsgNet.h"
#include "im/module/MsgNet.h"
#include "im/module/IMNoticeQueue.h"
#include "im/module/SysMsgNet.h"
#include "im/net/IMCommand.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "UserStoreEnvironment.h"

#include "testsupport/Wait.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include <QCoreApplication>

using namespace std::chrono_literals;
using namespace im;

// Counts the packets dispatched, after every handler subscribed before it had them.
class ImHandlerFixture::PacketCounter final : public ISubscribeNotify {
public:
    void onMessageArrived(const IMReceivedPacketPtr&) override { count.fetch_add(1); }
    std::atomic<int> count{0};
};

void ImHandlerFixture::SetUp()
{
    ImServiceFixture::SetUp();
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    CurUserInfo::instance().setQwUid(kAlice);
    m_databasesOpen = storetest::setUpUserDatabases(m_folder.filePath(QStringLiteral("cache")), kAlice);
    ASSERT_TRUE(m_databasesOpen);
    if (!m_useScriptedServer)
        return configure(Address::Configured);

    m_server = std::make_unique<ScriptedImServer>([this](quint16 cmd, quint32 seq) -> QByteArray {
        switch (cmd) {
        case KQ_VERIFY_CHECKCODE: return imtest::packet(cmd, seq, imtest::Body().u32(1));
        case KQ_MULTPOINT_LOGIN: return imtest::packet(cmd, seq, imtest::Body().u16(0).u64(9));
        case KQ_GET_OFFLINEMSG: return imtest::packet(cmd, seq, imtest::Body().u16(0));
        case KQ_MSG:
        case KQ_MESSAGE: {
            lastSendSeq.store(seq);
            if (!answering.load())
                return {};
            imtest::Header header{.status = answerStatus.load(), .cmd = cmd, .seq = seq};
            return imtest::packet(header, imtest::Body().u32(answerTime.load()).u64(nextMsgId.fetch_add(1)));
        }
        case KQ_GROUP_CMD_C2N_SEND_MSG: {
            lastSendSeq.store(seq);
            if (!answering.load())
                return {};
            imtest::Header header{.status = answerStatus.load(), .cmd = cmd, .seq = seq};
            return imtest::packet(header, groupKey().u64(nextMsgId.fetch_add(1)).u32(answerTime.load()));
        }
        default: return m_moreScript ? m_moreScript(cmd, seq) : QByteArray();
        }
    });
    configure(Address::Configured, m_server->port());
}

void ImHandlerFixture::TearDown()
{
    drainHandlerQueues();
    m_tokens.clear();
    m_server.reset();
    if (m_databasesOpen)
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    CurUserInfo::instance().setQwUid(0);
    platform::Bundle::setMainResourcePath({});
    ImServiceFixture::TearDown();
}

void ImHandlerFixture::goOnline()
{
    // In the launch's order.
    MsgNet::instance();
    SysMsgNet::instance();
    GroupMsgNet::instance();
    ErpNet::instance();
    m_counter = std::make_shared<PacketCounter>();
    m_service->subscribe(m_counter, {KQ_SRV_MSG, KQ_MULTPOINT_OWN_MSG, KQ_GROUP_CMD_N2C_MSG, KQ_GROUP_CMD_N2C_SYSMSG,
                                     KQ_GROUP_CMD_N2C_PRIVMSG, KQ_GROUP_CMD_N2C_PRIVSYSMSG, KQ_GROUP_CMD_N2C_NOTIFY,
                                     KQ_GROUP_CMD_N2C_OUSIDER_MSG, KQ_GROUP_CMD_C2N_SEND_MSG, KQ_MSG, KQ_MESSAGE,
                                     KQ_MESSAGE_ARRIVE, KQ_GET_CONTACT, KQ_GET_LOGININFO, KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE,
                                     KQ_GROUP_CMD_C2N_PSP_UNSUBSCRIBE, KQ_GROUP_CMD_C2N_PSP_LOGIN,
                                     KQ_GROUP_CMD_C2N_PSP_LOGOUT, KQ_GROUP_CMD_C2N_PSP_REPLYMSG, KQ_GROUP_CMD_N2C_PSP_MSG,
                                     KQ_GROUP_CMD_N2C_PSP_MSG_USER, KQ_GROUP_CMD_N2C_PSP_NOTIFY_SUBSCRIBE,
                                     KQ_GROUP_CMD_N2C_PSP_NOTIFY_UNSUBSCRIBE});
    logInAlice();
    CurUserInfo::instance().setEnumStatus(1);
    ASSERT_TRUE(waitForStatus(IMService::Online));
}

void ImHandlerFixture::push(quint16 cmd, const QByteArray& body, quint32 seq, quint16 status)
{
    const int before = m_counter->count.load();
    m_server->push(imtest::packet(imtest::Header{.status = status, .cmd = cmd, .seq = seq}, body));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_counter->count.load() > before; }, 10s));
    drainHandlerQueues();
}

void ImHandlerFixture::answerSend(quint32 seq, quint16 status, quint64 msgId, quint32 msgTime)
{
    push(KQ_GROUP_CMD_C2N_SEND_MSG, groupKey().u64(msgId).u32(msgTime), seq, status);
}

int ImHandlerFixture::settledVibrations(const CountingSoundPlayer& player)
{
    QCoreApplication::processEvents();
    platform::DispatchQueue::main()->sync([] {});
    QCoreApplication::processEvents();
    clock->advance(std::chrono::seconds(3));
    return player.vibrations.load();
}

void ImHandlerFixture::drainHandlerQueues()
{
    if (m_service)
        drainServiceQueue();
    imNoticeQueue()->sync([] {});
}

bool ImHandlerFixture::waitForSent(quint16 cmd, int count) const
{
    return testsupport::waitUntil([&] { return m_server->bodiesOf(cmd).size() >= count; }, 10s);
}

void ImHandlerFixture::recordEvents(std::initializer_list<quint32> codes)
{
    for (const quint32 code : codes) {
        m_tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            QString::number(code), [this, code](const platform::Notification& note) {
                if (const UiNotification* event = UiNotification::from(note)) {
                    std::lock_guard lock(m_eventsMutex);
                    m_events[code].append(event->exData());
                }
            }));
    }
}

QList<QVariant> ImHandlerFixture::events(quint32 code)
{
    std::lock_guard lock(m_eventsMutex);
    return m_events.value(code);
}

imtest::Body ImHandlerFixture::groupKey(const QString& gid, quint16 type)
{
    return imtest::Body().str(gid).u16(type);
}

QByteArray ImHandlerFixture::chatBlock(quint64 sender, const QByteArray& text)
{
    return imtest::Body().u64(sender).u64(3).str("113|a|b|c|d").str(text);
}

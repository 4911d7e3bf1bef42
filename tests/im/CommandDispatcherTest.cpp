// Dispatch of parsed packets to the handlers subscribed to their command word.
#include "im/model/IMSessionPackets.h"
#include "im/net/IMCommand.h"
#include "im/net/IMCommandDispatcher.h"

#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

using namespace im;

// Records what it receives into a shared journal, and may act while it is called.
class JournalHandler : public ISubscribeNotify {
public:
    JournalHandler(QString name, QStringList& journal) : m_name(std::move(name)), m_journal(journal) {}
    void onMessageArrived(const IMReceivedPacketPtr& packet) override
    {
        m_journal.append(m_name + QString::number(packet->header.wCmd));
        lastPacket = packet;
        if (onCall)
            onCall();
    }
    std::function<void()> onCall;
    IMReceivedPacketPtr lastPacket;

protected:
    const QString& name() const { return m_name; }
    QStringList& journal() { return m_journal; }

private:
    QString m_name;
    QStringList& m_journal;
};

// Takes a run of packets at once, journalled as "name[cmd cmd ...]".
class RunHandler : public JournalHandler {
public:
    using JournalHandler::JournalHandler;
    void onMessagesArrived(const QList<IMReceivedPacketPtr>& packets) override
    {
        QStringList cmds;
        for (const IMReceivedPacketPtr& packet : packets)
            cmds.append(QString::number(packet->header.wCmd));
        journal().append(name() + u'[' + cmds.join(u' ') + u']');
    }
};

QStringList journalOf(std::initializer_list<const char*> entries)
{
    QStringList list;
    for (const char* entry : entries)
        list.append(QString::fromUtf8(entry));
    return list;
}

IMReceivedPacketPtr packetOf(quint16 cmd)
{
    auto packet = std::make_shared<IMCommonHeader>();
    packet->header.wCmd = cmd;
    return packet;
}

class CommandDispatcherTest : public ::testing::Test {
protected:
    std::shared_ptr<JournalHandler> handler(const char* name)
    {
        return std::make_shared<JournalHandler>(QString::fromUtf8(name), journal);
    }

    IMCommandDispatcher dispatcher;
    QStringList journal;
};

TEST_F(CommandDispatcherTest, SharedCommandReachesEveryHandlerInSubscriptionOrderAsOneObject)
{
    auto msg = handler("msg:"), sys = handler("sys:"), app = handler("app:"), group = handler("group:");
    dispatcher.subscribe(msg, {KQ_MSG, KQ_SRV_MSG, KQ_SRV_MSG});
    dispatcher.subscribe(sys, {KQ_GROUP_CMD_N2C_SYSMSG, KQ_SRV_MSG});
    dispatcher.subscribe(group, {KQ_GROUP_CMD_N2C_MSG});
    dispatcher.subscribe(app, {KQ_GROUP_CMD_N2C_MSG, KQ_SRV_MSG});

    const IMReceivedPacketPtr message = packetOf(KQ_SRV_MSG);
    EXPECT_TRUE(dispatcher.dispatchIMInPacket(message));
    EXPECT_TRUE(dispatcher.dispatchIMInPacket(packetOf(KQ_GROUP_CMD_N2C_MSG)));
    EXPECT_EQ(journal, journalOf({"msg:31", "sys:31", "app:31", "group:65344", "app:65344"}));
    EXPECT_EQ(msg->lastPacket, message);
    EXPECT_EQ(sys->lastPacket, message);
}

TEST_F(CommandDispatcherTest, PacketsThatCameTogetherGoOutInRunsOfOneCommand)
{
    testsupport::LogRecorder log;
    auto runs = std::make_shared<RunHandler>(QStringLiteral("runs:"), journal);
    auto single = handler("single:");
    dispatcher.subscribe(runs, {KQ_SRV_MSG, KQ_MESSAGE_ARRIVE});
    dispatcher.subscribe(single, {KQ_SRV_MSG});
    // Two 31s, a lone 20481, an unhandled 33 pair, then three 31s.
    dispatcher.dispatchIMInPackets({packetOf(KQ_SRV_MSG), packetOf(KQ_SRV_MSG), packetOf(KQ_MESSAGE_ARRIVE),
                                    packetOf(KQ_EXIST_UIN), packetOf(KQ_EXIST_UIN), packetOf(KQ_SRV_MSG),
                                    packetOf(KQ_SRV_MSG), packetOf(KQ_SRV_MSG)});
    // A lone packet takes the one-packet path; a handler that takes no runs gets each packet.
    EXPECT_EQ(journal, journalOf({"runs:[31 31]", "single:31", "single:31", "runs:20481", "runs:[31 31 31]",
                                  "single:31", "single:31", "single:31"}));
    EXPECT_EQ(log.messages().filter(QStringLiteral("cmd:33 no handler")).size(), 2);
}

TEST_F(CommandDispatcherTest, CommandWithoutHandlerIsLoggedAndDropped)
{
    testsupport::LogRecorder log;
    dispatcher.subscribe(handler("msg:"), {KQ_MSG});
    EXPECT_FALSE(dispatcher.dispatchIMInPacket(packetOf(KQ_EXIST_UIN)));
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(log.messages().filter(QStringLiteral("cmd:33 no handler")).size(), 1);
}

TEST_F(CommandDispatcherTest, HandlerSubscribedTwiceIsCalledTwice)
{
    testsupport::LogRecorder log;
    auto twice = handler("twice:");
    dispatcher.subscribe(twice, {KQ_MSG});
    dispatcher.subscribe(twice, {KQ_MSG, KQ_KEEPALIVE});
    dispatcher.dispatchIMInPacket(packetOf(KQ_MSG));
    EXPECT_EQ(journal, journalOf({"twice:32", "twice:32"}));
    EXPECT_TRUE(log.contains(QStringLiteral("imservices regist subscribe: (anonymous namespace)::JournalHandler")));
}

TEST_F(CommandDispatcherTest, SubscribingDuringDispatchTakesEffectFromTheNextPacket)
{
    auto first = handler("first:"), late = handler("late:");
    first->onCall = [&] {
        if (journal.size() == 1)
            dispatcher.subscribe(late, {KQ_MSG});
    };
    dispatcher.subscribe(first, {KQ_MSG});
    dispatcher.dispatchIMInPacket(packetOf(KQ_MSG));
    dispatcher.dispatchIMInPacket(packetOf(KQ_MSG));
    EXPECT_EQ(journal, journalOf({"first:32", "first:32", "late:32"}));
}

TEST_F(CommandDispatcherTest, UnsubscribingDuringDispatchStopsCallsAtOnce)
{
    auto first = handler("first:"), second = handler("second:"), self = handler("self:");
    // The first handler removes the second before its turn; the third removes itself.
    first->onCall = [&] { dispatcher.unsubscribe(second.get()); };
    self->onCall = [&] { dispatcher.unsubscribe(self.get()); };
    dispatcher.subscribe(first, {KQ_MSG});
    dispatcher.subscribe(second, {KQ_MSG});
    dispatcher.subscribe(self, {KQ_MSG});
    dispatcher.dispatchIMInPacket(packetOf(KQ_MSG));
    dispatcher.dispatchIMInPacket(packetOf(KQ_MSG));
    EXPECT_EQ(journal, journalOf({"first:32", "self:32", "first:32"}));
}

TEST(CommandDispatcherThreadTest, SubscriptionsFromAnotherThreadDuringDispatchAreSafe)
{
    // Handlers on the dispatching side count; another thread keeps subscribing and removing.
    struct Counter : ISubscribeNotify {
        std::atomic<int> calls{0};
        void onMessageArrived(const IMReceivedPacketPtr&) override { ++calls; }
    };
    platform::log::removeAllSinks(); // every subscription is logged
    IMCommandDispatcher dispatcher;
    auto steady = std::make_shared<Counter>();
    dispatcher.subscribe(steady, {KQ_MSG});
    std::atomic<bool> stop{false};
    std::thread churn([&] {
        while (!stop) {
            auto passing = std::make_shared<Counter>();
            dispatcher.subscribe(passing, {KQ_MSG});
            dispatcher.unsubscribe(passing.get());
        }
    });
    constexpr int kPackets = 20000;
    for (int i = 0; i < kPackets; ++i)
        dispatcher.dispatchIMInPacket(packetOf(KQ_MSG));
    stop = true;
    churn.join();
    EXPECT_EQ(steady->calls, kPackets);
}

} // namespace

// Group messages on the IM link against the work they cannot avoid:
// - a login's group history, 80 messages for each of 100 groups, framed, parsed and dispatched
//   to the group message handler (deduplication, one batch insert per packet, decoding,
//   events, the last id per group) on a keyed user database, vs the same rows inserted raw into
//   an unkeyed SQLCipher file, one transaction per group;
// - a chat message (31) queued on the link behind a group notice (65352) whose user look-up
//   takes 200 ms (a server answering that late), vs the same 31 alone: the time until the link
//   has handed the 31 to its handlers. A third figure shows how long the notice's row takes in
//   all, which is what the link would be held for if the look-up ran on it.
#include "RatioMain.h"
#include "RawInserts.h"
#include "UserDatabases.h"

#include "im/model/IMGroupContents.h"
#include "im/model/IMGroupPackets.h"
#include "im/model/IMMessagePackets.h"
#include "im/module/GroupMsgNet.h"
#include "im/module/IMNoticeQueue.h"
#include "im/net/IMCommand.h"
#include "im/net/IMCommandDispatcher.h"
#include "im/net/IMPacketReceiver.h"
#include "im/net/Parser.h"

#include "message/ChatMsgProcess.h"
#include "message/db/GroupDao.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"
#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace im;

constexpr int kGroups = 100;
constexpr int kMessagesPerGroup = 80;
constexpr quint64 kMe = 3000001;
constexpr std::chrono::milliseconds kLookupStall{200};
// The user database's schema version today: its upgrade steps only make what is missing.
constexpr std::int64_t kSchemaVersion = 26;

QString groupId(int group)
{
    return QString::number(600000 + group);
}

QString messageText(int i)
{
    return ChatMsgProcess::encodeMsg(QStringLiteral("第%1条消息，明天见").arg(i));
}

void appendPacket(QByteArray& stream, quint16 cmd, const QByteArray& body)
{
    IMPacketHeader header;
    header.dwFlag = IMPacketHeader::kFlag;
    header.wStatusCode = kIMStatusSuccess;
    header.qwUin = kMe;
    header.wCmd = cmd;
    header.dwLength = quint32(body.size());
    header.appendTo(stream);
    stream.append(body);
}

// The 65344 pages of a login: 80 chat messages of other members per group, ids from `firstId`.
QByteArray groupHistory(quint64 firstId)
{
    QByteArray stream;
    quint64 id = firstId;
    for (int group = 0; group < kGroups; ++group) {
        QByteArray body;
        Parser::appendNSString(groupId(group), body);
        Parser::appendUInt16(0, body);
        Parser::appendUInt16(kMessagesPerGroup, body);
        for (int i = 0; i < kMessagesPerGroup; ++i) {
            QByteArray chat;
            Parser::appendUInt64(100 + quint64(i % 7), chat);
            Parser::appendUInt64(3, chat);
            Parser::appendNSString(QStringLiteral("113|iPhone|17.0|1.0|tovane"), chat);
            Parser::appendNSString(messageText(i), chat);
            Parser::appendUInt64(id++, body);
            Parser::appendUInt16(0, body);
            Parser::appendUInt32(1700000000 + quint32(i), body);
            Parser::appendUInt16(quint16(chat.size()), body);
            body.append(chat);
        }
        appendPacket(stream, KQ_GROUP_CMD_N2C_MSG, body);
    }
    return stream;
}

// The registry's user database of the current user, from the built templates.
class UserDatabase {
public:
    UserDatabase()
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        CurUserInfo::instance().setQwUid(kMe);
        ok = benchsupport::setUpUserDatabases(m_dir.path(), kMe);
    }

    bool ok = false;

private:
    QTemporaryDir m_dir;
};

UserDatabase& userDatabase()
{
    static UserDatabase database;
    return database;
}

void BM_GroupHistoryThroughTheHandler(benchmark::State& state)
{
    if (!userDatabase().ok) {
        state.SkipWithError("the user database could not be set up");
        return;
    }
    IMCommandDispatcher dispatcher;
    dispatcher.subscribe(GroupMsgNet::instance(), {KQ_GROUP_CMD_N2C_MSG});
    quint64 firstId = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // New ids every round, as a later login's history would bring.
        const QByteArray stream = groupHistory(firstId);
        firstId += kGroups * kMessagesPerGroup;
        state.ResumeTiming();
        IMPacketReceiver receiver;
        const auto status = receiver.receive(stream, [&](const IMReceivedPacketPtr& packet) {
            dispatcher.dispatchIMInPacket(packet);
        });
        if (!status.ok()) {
            state.SkipWithError("the history did not frame");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kGroups * kMessagesPerGroup);
}
BENCHMARK(BM_GroupHistoryThroughTheHandler)->Unit(benchmark::kMillisecond);

void BM_GroupHistoryRawInserts(benchmark::State& state)
{
    QTemporaryDir dir;
    sqlite3* handle = nullptr;
    sqlite3_open(dir.filePath(QStringLiteral("plain.db")).toUtf8().constData(), &handle);
    const QByteArray schema = GroupDao::dbUpdate(kSchemaVersion).join(QLatin1Char(';')).toUtf8();
    sqlite3_exec(handle, schema.constData(), nullptr, nullptr, nullptr);
    qint64 id = 1;
    for (auto _ : state) {
        for (int group = 0; group < kGroups; ++group) {
            const QByteArray gid = groupId(group).toUtf8();
            benchsupport::rawInsertsInOneTransaction(
                handle,
                "INSERT INTO groupmsg (msgid, gid, gType, time, type, content, ack, read, subtype, isplayed, "
                "sendstatus, decodemsg) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                kMessagesPerGroup, [&](sqlite3_stmt* insert, int i) {
                    const QByteArray content = GroupMsg::makeChatMsg(messageText(i), 100 + quint64(i % 7)).toUtf8();
                    sqlite3_bind_int64(insert, 1, id++);
                    sqlite3_bind_text(insert, 2, gid.constData(), int(gid.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int(insert, 3, 0);
                    sqlite3_bind_int64(insert, 4, 1700000000 + i);
                    sqlite3_bind_int(insert, 5, 0);
                    sqlite3_bind_text(insert, 6, content.constData(), int(content.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int(insert, 7, 0);
                    sqlite3_bind_int(insert, 8, 0);
                    sqlite3_bind_int(insert, 9, 1);
                    sqlite3_bind_int(insert, 10, 0);
                    sqlite3_bind_int(insert, 11, 1);
                    sqlite3_bind_text(insert, 12, "", 0, SQLITE_STATIC);
                });
        }
    }
    sqlite3_close(handle);
    state.SetItemsProcessed(state.iterations() * kGroups * kMessagesPerGroup);
}
BENCHMARK(BM_GroupHistoryRawInserts)->Unit(benchmark::kMillisecond);

// The user service when the server answers a profile 200 ms late.
class StalledUsers final : public UserInterface {
public:
    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t, ErrorOut) override
    {
        std::this_thread::sleep_for(kLookupStall);
        return std::make_shared<DetailUserInfo>();
    }
};

// Notes when the link handed the chat message to its handlers.
class ArrivalClock final : public ISubscribeNotify {
public:
    void onMessageArrived(const IMReceivedPacketPtr&) override { arrived.store(std::chrono::steady_clock::now()); }
    std::atomic<std::chrono::steady_clock::time_point> arrived;
};

IMReceivedPacketPtr chatMessage()
{
    auto message = std::make_shared<IMSrvMsg>();
    message->header.wCmd = KQ_SRV_MSG;
    message->msg_type = 0;
    message->sender_uid = 100;
    message->msg_content = QStringLiteral("在吗");
    return message;
}

IMReceivedPacketPtr quitNotice()
{
    auto content = std::make_shared<IMGroupN2CMsgUserQuit>();
    content->uids = {101};
    auto notice = std::make_shared<IMGroupN2CNotify>();
    notice->header.wCmd = KQ_GROUP_CMD_N2C_NOTIFY;
    notice->gKey.gid = groupId(0);
    notice->notifies.append({10004, 1700000000, content});
    return notice;
}

// The link's queue handing over the packets, as IMService.queue does.
void timeLink(benchmark::State& state, bool noticeFirst, bool untilNoticeRow)
{
    if (!userDatabase().ok) {
        state.SkipWithError("the user database could not be set up");
        return;
    }
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface,
                                                [] { return std::make_shared<StalledUsers>(); });
    const auto link = platform::DispatchQueue::createSerial(QStringLiteral("bench.link"));
    IMCommandDispatcher dispatcher;
    const auto clock = std::make_shared<ArrivalClock>();
    dispatcher.subscribe(GroupMsgNet::instance(), {KQ_GROUP_CMD_N2C_NOTIFY});
    dispatcher.subscribe(clock, {KQ_SRV_MSG});
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        link->sync([&] {
            if (noticeFirst)
                dispatcher.dispatchIMInPacket(quitNotice());
            dispatcher.dispatchIMInPacket(chatMessage());
        });
        if (untilNoticeRow)
            imNoticeQueue()->sync([] {});
        const auto end = untilNoticeRow ? std::chrono::steady_clock::now() : clock->arrived.load();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // The next round starts with no notice row still being built.
        imNoticeQueue()->sync([] {});
    }
}

void BM_ChatBehindStalledNotice(benchmark::State& state)
{
    timeLink(state, true, false);
}
BENCHMARK(BM_ChatBehindStalledNotice)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_ChatAlone(benchmark::State& state)
{
    timeLink(state, false, false);
}
BENCHMARK(BM_ChatAlone)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_NoticeRowWithStalledLookup(benchmark::State& state)
{
    timeLink(state, true, true);
}
BENCHMARK(BM_NoticeRowWithStalledLookup)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    platform::log::removeAllSinks();
    platform::log::setLevel(platform::log::Level::Error);
    const int result = benchsupport::runWithRatios(
        argc, argv,
        {{"80 group messages for each of 100 groups through the group handler vs raw inserts",
          "BM_GroupHistoryThroughTheHandler", "BM_GroupHistoryRawInserts"},
         {"a 31 behind a 65352 whose user look-up stalls 200 ms vs the same 31 alone",
          "BM_ChatBehindStalledNotice/iterations:20/manual_time", "BM_ChatAlone/iterations:20/manual_time"},
         {"the stalled notice's row (what a look-up on the link would hold it for) vs the 31 alone",
          "BM_NoticeRowWithStalledLookup/iterations:20/manual_time", "BM_ChatAlone/iterations:20/manual_time"}});
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    return result;
}

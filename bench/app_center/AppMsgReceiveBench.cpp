// Application messages arriving, on the current user's keyed database with 100,000 messages
// stored:
// - an offline fetch of 1,000 type-100 messages from the platform (31) through the receiver (body
//   parsed, decoded, looked up by acknowledgement id, stored together, the alert and the events)
//   vs raw prepared inserts of the same rows in one transaction on the same file;
// - a fetch of 1,000 application messages posted into a group (65344, 50 a packet) through the
//   receiver, whose duplicate check compares a row's whole content, vs the same raw inserts;
// - that full-content check alone for 1,000 messages (half of them copies of stored rows) vs the
//   same SELECT prepared once and stepped for each.
// The receiver runs on the calling thread here; in the application it runs on "IMService.queue".
#include "EventLoopWait.h"
#include "StoredAppMessages.h"

#include "app_center/net/AppMsgNet.h"

#include "im/model/IMGroupContents.h"
#include "im/model/IMGroupPackets.h"
#include "im/model/IMMessagePackets.h"
#include "im/model/IMReceivedPacket.h"
#include "im/net/IMCommand.h"

#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"
#include "message/sound/SoundPlayer.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/PropertyList.h"

#include "RatioMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace appmsgbench;

constexpr int kArriving = 1000;
constexpr int kGroupMessagesPerPacket = 50;
constexpr quint64 kPlatformSender = 10000;
constexpr quint64 kPoint = 3;
const QString kPointDesc = QStringLiteral("113|platform");
const QString kGroup = QStringLiteral("600001");
// The arriving messages belong to the first application.
const quint32 kAppId = appIdOf(0);
const QString kAppCode = appCodeOf(0);

// The alert plays nothing: the benchmark times the receiver, not the media backend.
class SilentPlayer final : public SoundPlayer {
public:
    void play(const QString&, std::function<void()> finished) override { finished(); }
    void vibrate() override {}
};

quint64 g_nextId = kFirstNewAckId;

// One arriving message as the receiver stores it: its body and the display text it decodes to.
struct Arriving {
    quint64 id = 0; // its acknowledgement id (31) or message id (65344)
    quint32 time = 0;
    QString body;
    QString shown;
};

QList<Arriving> nextArrivals()
{
    QList<Arriving> arrivals;
    for (int i = 0; i < kArriving; ++i) {
        Arriving message;
        message.id = g_nextId++;
        message.time = kFirstStoredTime + kStoredRows + quint32(message.id - kFirstNewAckId);
        message.body = jsonBody(kAppId, kAppCode, noticeText(int(message.id)));
        arrivals << message;
    }
    return arrivals;
}

// Runs the alerts' blocks that the receiver queued on the main thread.
void settleAlerts()
{
    settleCountedDispatch();
}

void BM_ServerMessagesThroughTheReceiver(benchmark::State& state)
{
    const auto receiver = AppMsgNet::instance();
    for (auto _ : state) {
        state.PauseTiming();
        QList<im::IMReceivedPacketPtr> fetch;
        for (const Arriving& message : nextArrivals()) {
            auto packet = std::make_shared<im::IMSrvMsg>();
            packet->header.wCmd = im::KQ_SRV_MSG;
            packet->msg_type = 100;
            packet->sender_multptid = kPoint;
            packet->send_time = message.time;
            packet->ackid = message.id;
            packet->msg_content = message.body;
            packet->sender_login_desc = kPointDesc;
            fetch << packet;
        }
        state.ResumeTiming();
        // As the IM service hands an offline fetch to its handlers: the run of one command at once.
        receiver->onMessagesArrived(fetch);
        state.PauseTiming();
        settleAlerts();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kArriving);
}
BENCHMARK(BM_ServerMessagesThroughTheReceiver)->Unit(benchmark::kMillisecond);

void BM_GroupMessagesThroughTheReceiver(benchmark::State& state)
{
    const auto receiver = AppMsgNet::instance();
    for (auto _ : state) {
        state.PauseTiming();
        QList<im::IMReceivedPacketPtr> fetch;
        std::shared_ptr<im::IMGroupN2CMsg> packet;
        const QList<Arriving> arrivals = nextArrivals();
        for (qsizetype i = 0; i < arrivals.size(); ++i) {
            if (i % kGroupMessagesPerPacket == 0) {
                packet = std::make_shared<im::IMGroupN2CMsg>();
                packet->header.wCmd = im::KQ_GROUP_CMD_N2C_MSG;
                packet->gKey.gid = kGroup;
                fetch << packet;
            }
            auto chat = std::make_shared<im::IMGroupN2CMsgChat>();
            chat->sender_ptid = {kPlatformSender, kPoint};
            chat->sender_point_desc = kPointDesc;
            chat->content = arrivals.at(i).body;
            packet->msgs.append({arrivals.at(i).id, 100, arrivals.at(i).time, chat});
        }
        state.ResumeTiming();
        receiver->onMessagesArrived(fetch);
        state.PauseTiming();
        settleAlerts();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kArriving);
}
BENCHMARK(BM_GroupMessagesThroughTheReceiver)->Unit(benchmark::kMillisecond);

void BM_RawInsertsOfTheSameRows(benchmark::State& state)
{
    const std::shared_ptr<DbQueue> queue = UserTableAccess::currentUserQueue()();
    const QByteArray code = kAppCode.toUtf8();
    const QByteArray pointDesc = kPointDesc.toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        QList<QByteArray> bodies;
        QList<QByteArray> shown;
        QList<Arriving> arrivals = nextArrivals();
        for (Arriving& message : arrivals) {
            // The display text the receiver stores with the row, decoded as it decodes it.
            auto decoded = std::make_shared<ChatMsg>();
            decoded->type = 100;
            decoded->appId = kAppId;
            decoded->appCode = kAppCode;
            decoded->text = message.body;
            ChatMsgProcess::decodeMessageContent(decoded);
            bodies << message.body.toUtf8();
            shown << decoded->decodeText.toUtf8();
        }
        state.ResumeTiming();
        queue->inDatabase([&](DbConnection& db) {
            benchsupport::rawInsertsInOneTransaction(
                db.sqliteHandle(),
                "INSERT INTO msg (uidfrom, uidto, uidfrnd, time, type, msg, mutiid, mutidesc, ackid, omsid, ack, read, "
                "appid, appcode, subtype, isplayed, sendstatus, decodemsg) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                kArriving, [&](sqlite3_stmt* insert, int i) {
                    sqlite3_bind_int64(insert, 1, 0);
                    sqlite3_bind_int64(insert, 2, sqlite3_int64(kMe));
                    sqlite3_bind_int64(insert, 3, 0);
                    sqlite3_bind_int64(insert, 4, arrivals.at(i).time);
                    sqlite3_bind_int(insert, 5, 100);
                    sqlite3_bind_text(insert, 6, bodies.at(i).constData(), int(bodies.at(i).size()), SQLITE_STATIC);
                    sqlite3_bind_int64(insert, 7, sqlite3_int64(kPoint));
                    sqlite3_bind_text(insert, 8, pointDesc.constData(), int(pointDesc.size()), SQLITE_STATIC);
                    sqlite3_bind_int64(insert, 9, sqlite3_int64(arrivals.at(i).id));
                    sqlite3_bind_int64(insert, 10, 0);
                    sqlite3_bind_int(insert, 11, 0);
                    sqlite3_bind_int(insert, 12, 0);
                    sqlite3_bind_int64(insert, 13, kAppId);
                    sqlite3_bind_text(insert, 14, code.constData(), int(code.size()), SQLITE_STATIC);
                    sqlite3_bind_int(insert, 15, 1);
                    sqlite3_bind_int(insert, 16, 0);
                    sqlite3_bind_int(insert, 17, 0);
                    sqlite3_bind_text(insert, 18, shown.at(i).constData(), int(shown.at(i).size()), SQLITE_STATIC);
                });
        });
    }
    state.SetItemsProcessed(state.iterations() * kArriving);
}
BENCHMARK(BM_RawInsertsOfTheSameRows)->Unit(benchmark::kMillisecond);

// What the group path checks for each message: even ones copy a stored application row (a
// redelivery), odd ones are new texts at a stored row's time.
QList<ChatMsgPtr> contentChecks()
{
    QList<ChatMsgPtr> checks;
    for (int n = 0; n < kArriving; ++n) {
        const int row = n * (kStoredRows / kArriving) + 3; // an application row (row % 5 == 3)
        const int app = applicationOfRow(row);
        auto message = std::make_shared<ChatMsg>();
        message->fromUid = 0;
        message->toUid = kMe;
        message->setTime(kFirstStoredTime + quint32(row));
        message->type = 100;
        message->subType = 1;
        message->appId = appIdOf(app);
        message->appCode = appCodeOf(app);
        message->text = jsonBody(message->appId, message->appCode, noticeText(n % 2 == 0 ? row : row + kStoredRows));
        checks << message;
    }
    return checks;
}

void BM_FullContentChecks(benchmark::State& state)
{
    const QList<ChatMsgPtr> checks = contentChecks();
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const ChatMsgPtr& message : checks)
            found += MsgDao::instance().isChatMsgExist(*message) ? 1 : 0;
    }
    if (found != kArriving / 2)
        state.SkipWithError("the check did not find exactly the stored copies");
    state.SetItemsProcessed(state.iterations() * kArriving);
}
BENCHMARK(BM_FullContentChecks)->Unit(benchmark::kMillisecond);

void BM_RawFullContentSelects(benchmark::State& state)
{
    const std::shared_ptr<DbQueue> queue = UserTableAccess::currentUserQueue()();
    QList<QByteArray> texts;
    QList<QByteArray> codes;
    const QList<ChatMsgPtr> checks = contentChecks();
    for (const ChatMsgPtr& message : checks) {
        texts << message->text.toUtf8();
        codes << message->appCode.toUtf8();
    }
    int found = 0;
    for (auto _ : state) {
        found = 0;
        queue->inDatabase([&](DbConnection& db) {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(),
                               "select id from msg where uidfrom=? and uidto=? and time=? and type=? and subtype=? and "
                               "msg=? and appid=? and appcode=?",
                               -1, &select, nullptr);
            for (qsizetype i = 0; i < checks.size(); ++i) {
                const ChatMsg& message = *checks.at(i);
                sqlite3_bind_int64(select, 1, sqlite3_int64(message.fromUid));
                sqlite3_bind_int64(select, 2, sqlite3_int64(message.toUid));
                sqlite3_bind_int64(select, 3, message.time());
                sqlite3_bind_int64(select, 4, message.type);
                sqlite3_bind_int64(select, 5, message.subType);
                sqlite3_bind_text(select, 6, texts.at(i).constData(), int(texts.at(i).size()), SQLITE_STATIC);
                sqlite3_bind_int64(select, 7, message.appId);
                sqlite3_bind_text(select, 8, codes.at(i).constData(), int(codes.at(i).size()), SQLITE_STATIC);
                found += sqlite3_step(select) == SQLITE_ROW ? 1 : 0;
                sqlite3_reset(select);
            }
            sqlite3_finalize(select);
        });
    }
    if (found != kArriving / 2)
        state.SkipWithError("the SELECT did not find exactly the stored copies");
    state.SetItemsProcessed(state.iterations() * kArriving);
}
BENCHMARK(BM_RawFullContentSelects)->Unit(benchmark::kMillisecond);

// The bundled configuration with the deployment's settings beside it naming the platform's
// sender, whose group application messages the receiver takes.
bool configureTheDeployment(const QDir& folder)
{
    const QString configuration = folder.filePath(ZqBaseFileConfigManager::kFileName);
    if (!QFile::copy(QStringLiteral(TOVANE_RESOURCES_DIR "/SysConfig.plist"), configuration))
        return false;
    const QVariantMap settings{{AppMsgNet::kPlatformSendersSetting, QVariantList{qulonglong(kPlatformSender)}}};
    if (!platform::PropertyList::writeFile(folder.filePath(ZqBaseFileConfigManager::kSettingsFileName), settings,
                                           platform::PropertyListFormat::Xml)
             .ok())
        return false;
    ZqBaseFileConfigManager::useConfigurationFile(configuration);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!configureTheDeployment(QDir(folder.path())) || !setUpStoredMessages(folder.filePath(QStringLiteral("cache")))) {
        std::fprintf(stderr, "the configuration or the stored messages could not be set up\n");
        return 1;
    }
    SoundPlayer::install(std::make_shared<SilentPlayer>());
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"a fetch of 1,000 type-100 messages through the receiver vs raw prepared inserts of the same rows in one "
          "transaction, 100,000 rows stored",
          "BM_ServerMessagesThroughTheReceiver", "BM_RawInsertsOfTheSameRows"},
         {"a fetch of 1,000 group application messages through the receiver (full-content check) vs the same raw inserts",
          "BM_GroupMessagesThroughTheReceiver", "BM_RawInsertsOfTheSameRows"},
         {"1,000 full-content duplicate checks with 100,000 rows stored vs the same SELECT prepared once",
          "BM_FullContentChecks", "BM_RawFullContentSelects"}});
    closeStoredMessages();
    return status;
}

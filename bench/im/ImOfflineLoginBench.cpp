// A login that finds 2,000 one-to-one messages kept for the user: from the IM service's login
// (session check, point login, offline fetch of 100 pages) to online, with every message stored
// once by the one-to-one handler (deduplication, insert, decoding, events) on a keyed user
// database, against the same 2,000 rows inserted raw into an unkeyed SQLCipher file in one
// transaction, and against that plus the same login when nothing is kept (its session check,
// point login and one empty fetch). The IM server is the stand-in backend's, on loopback.
//
// Between rounds the user reads the conversation, which acknowledges its messages, so each login
// finds only its own round's 2,000: the kept messages of a round all carry the same second, and the
// fetch resumes from the first message of the newest second, so unread rounds would be fetched
// again as copies and each login would find more than the one before.
#include "LoopbackImUser.h"
#include "RatioMain.h"
#include "RawInserts.h"

#include "devserver/im/ImKeptMessageObserver.h"
#include "devserver/im/ImServer.h"
#include "devserver/im/InMemoryImAccounts.h"

#include "im/module/MsgNet.h"
#include "im/service/IMService.h"

#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"
#include "message/db/MsgTable.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <atomic>

namespace {

using namespace im;

constexpr int kMessages = 2000;
constexpr quint64 kMe = 3000001;
constexpr quint64 kPeer = 3000002;
constexpr quint32 kUnit = 5001;
const QString kSid = QStringLiteral("bench-session");

QString messageText(int i)
{
    return ChatMsgProcess::encodeMsg(QStringLiteral("第%1条离线消息，明天见").arg(i));
}

// Counts the kept messages the user's acknowledgements took out, from the server's queue.
class AcknowledgementCount final : public devserver::im::ImKeptMessageObserver {
public:
    void kept(quint64, quint64) override {}
    void acknowledged(quint64, quint64) override { ++m_count; }
    int count() const { return m_count.load(); }

private:
    std::atomic<int> m_count{0};
};

// The IM server, and this process as the user on it.
class Setup {
public:
    Setup()
    {
        m_accounts->addSession(kSid, kMe);
        m_accounts->addUser(kPeer);
        devserver::im::ImServerOptions options;
        auto server = devserver::im::ImServer::start(options, m_accounts);
        if (!server)
            return;
        server_ = std::move(server.value());
        server_->setKeptMessageObserver(m_acknowledged);
        if (!benchsupport::becomeLoopbackImUser(m_dir.path(), server_->port(), kMe, kUnit, kSid))
            return;
        MsgNet::instance();
        IMService::instance()->setCanConnect(true);
        ok = true;
    }

    // Keeps the next batch for the user, as peers would while the user is away.
    bool keepMessages(int round)
    {
        for (int i = 0; i < kMessages; ++i) {
            devserver::im::ImServerMessage message;
            message.type = 0;
            message.sender = kPeer;
            message.senderPoint = 7;
            message.senderDescription = "113|iPhone|17.0|1.0|tovane";
            message.content = messageText(round * kMessages + i).toUtf8();
            message.tag = quint64(round * kMessages + i + 1);
            if (!server_->pushServerMessage(kMe, message))
                return false;
        }
        // Queued on the server's queue, so kept before the login that follows is served.
        return true;
    }

    // Reads the peer's conversation, as the user would between logins, and waits until the
    // server has taken every message it kept out.
    bool readEverything()
    {
        const int before = m_acknowledged->count();
        MsgNet::ackAllMsgWithUid(kPeer);
        return benchsupport::waitFor([&] { return m_acknowledged->count() - before == kMessages; });
    }

    bool ok = false;

private:
    QTemporaryDir m_dir;
    std::shared_ptr<devserver::im::InMemoryImAccounts> m_accounts = std::make_shared<devserver::im::InMemoryImAccounts>();
    std::shared_ptr<AcknowledgementCount> m_acknowledged = std::make_shared<AcknowledgementCount>();
    std::unique_ptr<devserver::im::ImServer> server_;
};

Setup& setup()
{
    return benchsupport::loopbackSetup<Setup>();
}

int storedRows()
{
    return MsgDao::instance().pickCountFromDB(QStringLiteral("select count(*) from msg"));
}

// Logs in with `kept` messages waiting (0 or kMessages) until online, checking that each was
// stored once before the link went online.
void runLogins(benchmark::State& state, bool keep)
{
    if (!setup().ok) {
        state.SkipWithError("the IM server or the user database could not be set up");
        return;
    }
    const auto service = IMService::instance();
    static int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int before = storedRows();
        if (keep && !setup().keepMessages(round++)) {
            state.SkipWithError("the messages could not be kept");
            return;
        }
        state.ResumeTiming();
        if (!benchsupport::logInUntil([&] { return service->status() == IMService::Online; })) {
            state.SkipWithError("the login did not come online");
            return;
        }
        state.PauseTiming();
        if (storedRows() - before != (keep ? kMessages : 0)) {
            state.SkipWithError("not every message was stored once");
            return;
        }
        if (keep && !setup().readEverything()) {
            state.SkipWithError("the messages read were not acknowledged");
            return;
        }
        benchsupport::logOut();
        state.ResumeTiming();
    }
}

void BM_LoginNothingKept(benchmark::State& state)
{
    runLogins(state, false);
}
BENCHMARK(BM_LoginNothingKept)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OfflineLoginThroughTheHandler(benchmark::State& state)
{
    runLogins(state, true);
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_OfflineLoginThroughTheHandler)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OfflineRowsRawInserts(benchmark::State& state)
{
    QTemporaryDir dir;
    sqlite3* handle = nullptr;
    sqlite3_open(dir.filePath(QStringLiteral("plain.db")).toUtf8().constData(), &handle);
    QStringList schema{msg_table::kCreateTable};
    schema += msg_table::indexes();
    sqlite3_exec(handle, schema.join(QLatin1Char(';')).toUtf8().constData(), nullptr, nullptr, nullptr);
    qint64 id = 1;
    for (auto _ : state) {
        benchsupport::rawInsertsInOneTransaction(
            handle,
            "INSERT INTO msg (uidfrom, uidto, uidfrnd, time, type, msg, mutiid, mutidesc, ackid, omsid, ack, read, "
            "appid, appcode, subtype, isplayed, sendstatus, decodemsg) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            kMessages, [&](sqlite3_stmt* insert, int i) {
                const QByteArray text = messageText(i).toUtf8();
                sqlite3_bind_int64(insert, 1, qint64(kPeer));
                sqlite3_bind_int64(insert, 2, qint64(kMe));
                sqlite3_bind_int64(insert, 3, qint64(kPeer));
                sqlite3_bind_int64(insert, 4, 1700000000 + i);
                sqlite3_bind_int(insert, 5, 0);
                sqlite3_bind_text(insert, 6, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(insert, 7, 7);
                sqlite3_bind_text(insert, 8, "113|iPhone|17.0|1.0|tovane", -1, SQLITE_STATIC);
                sqlite3_bind_int64(insert, 9, id);
                sqlite3_bind_int64(insert, 10, id);
                sqlite3_bind_int(insert, 11, 0);
                sqlite3_bind_int(insert, 12, 0);
                sqlite3_bind_int(insert, 13, 0);
                sqlite3_bind_text(insert, 14, "", 0, SQLITE_STATIC);
                sqlite3_bind_int(insert, 15, 1);
                sqlite3_bind_int(insert, 16, 0);
                sqlite3_bind_int(insert, 17, 1);
                sqlite3_bind_text(insert, 18, "", 0, SQLITE_STATIC);
                ++id;
            });
    }
    sqlite3_close(handle);
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_OfflineRowsRawInserts)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runLoopbackImBenchmarks<Setup>(
        argc, argv,
        {{"a login with 2,000 kept one-to-one messages, online with every row stored, vs 2,000 raw inserts",
          "BM_OfflineLoginThroughTheHandler/iterations:5", "BM_OfflineRowsRawInserts/iterations:5"},
         {"a login with 2,000 kept one-to-one messages vs the same login with nothing kept",
          "BM_OfflineLoginThroughTheHandler/iterations:5", "BM_LoginNothingKept/iterations:5"}});
}

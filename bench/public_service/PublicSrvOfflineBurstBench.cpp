// A login that finds 88 messages kept for the user in each of 50 followed public-service
// accounts: from the IM service's login (point login, the 50 account logins, each asking for its
// 88) until all 4,400 are parsed, checked against the store for copies, stored on the keyed user
// database and announced, against the floor of the same work done raw: libxml2 parsing the 4,400
// documents, and their rows inserted by one prepared statement in one transaction on the same
// keyed file. The IM server is the stand-in backend's, on loopback.
#include "LoopbackImUser.h"
#include "RatioMain.h"
#include "RawInserts.h"

#include "devserver/im/ImServer.h"
#include "devserver/im/InMemoryImAccounts.h"
#include "devserver/im/InMemoryPublicAccounts.h"

#include "im/service/IMService.h"

#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/im/PublicSrvMsgNet.h"
#include "public_service/model/PublicSrvInfo.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "foundation/event/UiNotification.h"
#include "shell/core/InterfaceFactory.h"

#include "platform/NotificationCenter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <sqlite3.h>

#include <atomic>

namespace {

using namespace im;

constexpr int kAccounts = 50;
constexpr int kPerAccount = PublicSrvMsgNet::kOfflineMsgCount;
constexpr int kMessages = kAccounts * kPerAccount;
constexpr quint64 kMe = 3000001;
constexpr quint32 kUnit = 5001;
constexpr std::int64_t kAccountType = 40;
const QString kSid = QStringLiteral("bench-session");

QString accountId(int account)
{
    return QString::number(3200001 + account);
}

QByteArray documentOf(int round, int account, int i)
{
    return QStringLiteral("<msg><time>1765000000</time><type>1</type><body><span>第%1轮 %2 号服务号的离线通知 %3："
                          "明天上午九点图书馆闭馆维护，请提前归还图书</span></body></msg>")
        .arg(round)
        .arg(account)
        .arg(i)
        .toUtf8();
}

// The IM server with the user following 50 accounts, and this process as the user, the accounts
// in its store and the public-service handler counting the messages it announces.
class Setup {
public:
    Setup()
    {
        m_accounts->addSession(kSid, kMe);
        for (int account = 0; account < kAccounts; ++account) {
            m_publicAccounts->addAccount(accountId(account));
            m_publicAccounts->setFollowing(kMe, accountId(account), true);
        }
        auto server = devserver::im::ImServer::start(devserver::im::ImServerOptions{}, m_accounts);
        if (!server)
            return;
        server_ = std::move(server.value());
        server_->setPublicAccounts(m_publicAccounts);
        if (!benchsupport::becomeLoopbackImUser(m_dir.path(), server_->port(), kMe, kUnit, kSid))
            return;
        for (int account = 0; account < kAccounts; ++account) {
            PublicSrvInfo info;
            info.pspid = accountId(account);
            info.type = kAccountType;
            info.name = info.pspid;
            if (!PublicSrvInfoDao::instance().addRecords(info.convertToDictionary(), info.pspidNumber()))
                return;
        }
        m_arrivals = platform::NotificationCenter::defaultCenter().addObserver(
            QString::number(PublicSrvMsgNet::kMsgArrivedEvent), [this](const platform::Notification& note) {
                if (UiNotification::from(note))
                    announced.fetch_add(1);
            });
        PublicSrvMsgNet::instance();
        IMService::instance()->setCanConnect(true);
        ok = true;
    }

    // Keeps the next 88 for the user in every account, as the accounts would while the user is
    // away; queued on the server's queue, so kept before the login that follows is served.
    bool keepMessages(int round)
    {
        for (int account = 0; account < kAccounts; ++account) {
            for (int i = 0; i < kPerAccount; ++i) {
                if (!server_->pushPublicMessage({accountId(account), devserver::im::ImPublicMessage::kUser, kMe, 0,
                                                 documentOf(round, account, i)}))
                    return false;
            }
        }
        return true;
    }

    bool ok = false;
    std::atomic<int> announced{0};

private:
    QTemporaryDir m_dir;
    std::shared_ptr<devserver::im::InMemoryImAccounts> m_accounts = std::make_shared<devserver::im::InMemoryImAccounts>();
    std::shared_ptr<devserver::im::InMemoryPublicAccounts> m_publicAccounts =
        std::make_shared<devserver::im::InMemoryPublicAccounts>();
    std::unique_ptr<devserver::im::ImServer> server_;
    platform::ObserverToken m_arrivals;
};

Setup& setup()
{
    return benchsupport::loopbackSetup<Setup>();
}

void BM_OfflineBurstThroughTheHandler(benchmark::State& state)
{
    if (!setup().ok) {
        state.SkipWithError("the IM server or the user database could not be set up");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int before = setup().announced.load();
        if (!setup().keepMessages(round++)) {
            state.SkipWithError("the messages could not be kept");
            return;
        }
        state.ResumeTiming();
        if (!benchsupport::logInUntil([&] { return setup().announced.load() - before >= kMessages; })) {
            state.SkipWithError("not every message was announced");
            return;
        }
        state.PauseTiming();
        if (setup().announced.load() - before != kMessages) {
            state.SkipWithError("a message was announced twice");
            return;
        }
        benchsupport::logOut();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_OfflineBurstThroughTheHandler)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OfflineBurstRawParseAndInserts(benchmark::State& state)
{
    if (!setup().ok) {
        state.SkipWithError("the IM server or the user database could not be set up");
        return;
    }
    const auto queue = DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
    // Ids far above the server's, so the raw rows never meet the handler's.
    qint64 id = 1000000000;
    int round = 1000;
    for (auto _ : state) {
        QList<QByteArray> documents;
        documents.reserve(kMessages);
        for (int account = 0; account < kAccounts; ++account) {
            for (int i = 0; i < kPerAccount; ++i)
                documents.append(documentOf(round, account, i));
        }
        ++round;
        for (const QByteArray& document : std::as_const(documents)) {
            xmlDocPtr parsed = xmlReadMemory(document.constData(), int(document.size()), nullptr, "UTF-8", XML_PARSE_NONET);
            benchmark::DoNotOptimize(parsed);
            xmlFreeDoc(parsed);
        }
        queue->inDatabase([&](DbConnection& db) {
            benchsupport::rawInsertsInOneTransaction(
                db.sqliteHandle(),
                "INSERT INTO pspmsg (msgid, gid, psptype, acktype, time, type, content, ack, read, subtype, isplayed, "
                "sendstatus, decodemsg) VALUES (?,?,?,1,1765000000,0,?,0,0,1,0,1,'')",
                kMessages, [&](sqlite3_stmt* insert, int i) {
                    const QByteArray gid = accountId(i / kPerAccount).toUtf8();
                    const QByteArray& content = documents.at(i);
                    sqlite3_bind_int64(insert, 1, id++);
                    sqlite3_bind_text(insert, 2, gid.constData(), int(gid.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int64(insert, 3, kAccountType);
                    sqlite3_bind_text(insert, 4, content.constData(), int(content.size()), SQLITE_STATIC);
                });
        });
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_OfflineBurstRawParseAndInserts)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runLoopbackImBenchmarks<Setup>(
        argc, argv,
        {{"a login finding 50 followed accounts x 88 kept messages, all stored and announced, vs libxml2 parsing "
          "and raw inserts of the 4,400",
          "BM_OfflineBurstThroughTheHandler/iterations:5", "BM_OfflineBurstRawParseAndInserts/iterations:5"}});
}

// Writing the decided state of 1,000 stored join requests, as the request row does for each
// (the text parsed, the state element set, the document written out again, then MsgDao's
// updateChatMsg), against a raw prepared UPDATE of the same final texts, on the same keyed
// (SQLCipher) file.
#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentCommunity.h"
#include "message/db/MsgDao.h"
#include "message/db/MsgTable.h"

#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "platform/Bundle.h"

#include "RatioMain.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRequests = 1000;
constexpr quint32 kCommunityAppType = 25;

QString requestXml(int i)
{
    return QStringLiteral("<msg><body appid=\"11\" permcode=\"1113\" bussid=\"b%1\" type=\"1\" fmt=\"3\">"
                          "<app business=\"LIFE_COMMUNITY_APPROVE\"><communityid>8</communityid><im_gid>500002</im_gid>"
                          "<name>摄影社</name><ts>1700000200</ts><avatar>fk9</avatar><verify_info>我喜欢拍照 %1</verify_info>"
                          "<user><uid>%2</uid><name>申请人%1</name><avatar>a2</avatar></user></app></body></msg>")
        .arg(i)
        .arg(100000 + i);
}

class KeyedRequests {
public:
    KeyedRequests()
    {
        m_path = m_dir.filePath(QStringLiteral("user.db"));
        {
            DbConnection plain(m_path);
            (void)plain.open();
            (void)plain.executeStatements(msg_table::kCreateTable + u';' + msg_table::indexes().join(QString()));
        }
        (void)SqliteDBEncryptManager::encryptExistDatabase(m_path, SqliteDBEncryptManager::databasePassphrase());
        m_queue = ZqEncryptoDatabaseQueue::databaseQueueWithPath(m_path);
        const auto queue = m_queue;
        const QString path = m_path;
        m_dao = std::make_unique<MsgDao>([queue] { return queue; }, [path] { return path; });
        for (int i = 0; i < kRequests; ++i) {
            auto message = std::make_shared<ChatMsg>();
            message->type = 101; // an XML application message
            message->appId = 11;
            message->appCode = QStringLiteral("1113");
            message->text = requestXml(i);
            message->setTime(quint32(1700000000 + i));
            (void)m_dao->addChatMsg(message);
            ChatMsgProcess::parseAppMsg(message, kCommunityAppType);
            requests << message;
        }
    }

    MsgDao& dao() { return *m_dao; }
    DbQueue& queue() { return *m_queue; }
    QList<ChatMsgPtr> requests;

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::shared_ptr<ZqEncryptoDatabaseQueue> m_queue;
    std::unique_ptr<MsgDao> m_dao;
};

// Made by the first benchmark that needs it, closed by main while the application object lives:
// closing waits for a job on the database's own thread, which can no longer be woken at exit.
std::unique_ptr<KeyedRequests>& heldStore()
{
    static std::unique_ptr<KeyedRequests> held;
    return held;
}

KeyedRequests& store()
{
    std::unique_ptr<KeyedRequests>& held = heldStore();
    if (!held)
        held = std::make_unique<KeyedRequests>();
    return *held;
}

void BM_WriteRequestStates(benchmark::State& state)
{
    KeyedRequests& keyed = store();
    qint64 decided = 1;
    for (auto _ : state) {
        for (const ChatMsgPtr& message : std::as_const(keyed.requests)) {
            const std::optional<QString> text = joinCommunityApproveTextWithState(message->text, decided);
            message->text = *text;
            std::static_pointer_cast<MessageContentJoinCommunityApprove>(message->content)->state = decided;
            benchmark::DoNotOptimize(keyed.dao().updateChatMsg(*message));
        }
        decided = decided % 3 + 1;
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

void BM_RawStateUpdates(benchmark::State& state)
{
    KeyedRequests& keyed = store();
    QList<QByteArray> texts;
    QList<sqlite3_int64> ids;
    for (const ChatMsgPtr& message : std::as_const(keyed.requests)) {
        texts << joinCommunityApproveTextWithState(message->text, 2)->toUtf8();
        ids << sqlite3_int64(message->dbId);
    }
    for (auto _ : state) {
        keyed.queue().inDatabase([&](DbConnection& db) {
            sqlite3* handle = db.sqliteHandle();
            sqlite3_stmt* update = nullptr;
            sqlite3_prepare_v2(handle, "UPDATE msg set msg=? WHERE id=?", -1, &update, nullptr);
            for (qsizetype i = 0; i < texts.size(); ++i) {
                sqlite3_bind_text(update, 1, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
                sqlite3_bind_int64(update, 2, ids[i]);
                sqlite3_step(update);
                sqlite3_reset(update);
            }
            sqlite3_finalize(update);
        });
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

} // namespace

BENCHMARK(BM_WriteRequestStates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStateUpdates)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"1,000 join-request states written (parse, edit, serialise, updateChatMsg) vs "
          "a raw prepared UPDATE of the same texts",
          "BM_WriteRequestStates", "BM_RawStateUpdates"}});
    std::fflush(stdout);
    heldStore().reset();
    return status;
}

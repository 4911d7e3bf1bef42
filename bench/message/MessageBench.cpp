// The message table and the smiley tables against the raw work they cannot avoid: rows read and
// decoded through MsgDao vs the same SELECT, a sparse peer's page vs its SELECT, received
// messages saved one by one (each checked for a duplicate) vs plain inserts in one transaction,
// and the first ImageManager vs reading its files. All on a keyed (SQLCipher) file.
#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"
#include "message/db/MsgTable.h"

#include "richtext/ImageManager.h"

#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include "RatioMain.h"
#include "RawRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

constexpr int kMixedRows = 10000;
constexpr int kSparseTableRows = 200000;
constexpr int kPageRows = 15;
constexpr int kSavedMessages = 1000;
constexpr quint64 kMe = 100;
constexpr quint64 kBusyPeer = 200;
constexpr quint64 kSparsePeer = 300;
// The sparse peer has one row in this many.
constexpr int kSparseEvery = 1000;

const char* const kInsert =
    "INSERT INTO msg (uidfrom, uidto, uidfrnd, time, type, msg, mutiid, mutidesc, ackid, omsid, ack, read, appid, "
    "appcode, subtype, isplayed, sendstatus, decodemsg) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

// Texts of the kinds a conversation holds: plain text, text with smileys, a picture, a voice.
QString mixedText(int i)
{
    switch (i % 4) {
    case 0:
        return ChatMsgProcess::encodeMsg(QStringLiteral("明天上午九点在图书馆见，第%1条").arg(i));
    case 1:
        return ChatMsgProcess::encodeMsg(QStringLiteral("好的[%1]没问题[%2]").arg(
            ImageManager::instance().smileyNameForId(1), ImageManager::instance().smileyNameForId(1003)));
    case 2:
        return ChatMsgProcess::encodeImg(QStringLiteral("_Vexo_ip_%1.jpg").arg(i, 32, 16, QLatin1Char('0')));
    default:
        return ChatMsgProcess::encodeAudio(QStringLiteral("voice%1").arg(i), kMe, 5, 9000);
    }
}

class KeyedDatabase {
public:
    KeyedDatabase()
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
    }

    // Inserts rows raw in one transaction: `peerOf(i)` names each row's peer.
    template<typename PeerOf>
    void fill(int rows, PeerOf peerOf)
    {
        m_queue->inDatabase([&](DbConnection& db) {
            sqlite3* handle = db.sqliteHandle();
            sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(handle, kInsert, -1, &insert, nullptr);
            for (int i = 0; i < rows; ++i)
                bindRow(insert, i, peerOf(i), 0);
            sqlite3_finalize(insert);
            sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        });
    }

    static void bindRow(sqlite3_stmt* insert, int i, quint64 peer, quint64 ackId)
    {
        const QByteArray text = mixedText(i).toUtf8();
        sqlite3_bind_int64(insert, 1, static_cast<sqlite3_int64>(peer));
        sqlite3_bind_int64(insert, 2, kMe);
        sqlite3_bind_int64(insert, 3, static_cast<sqlite3_int64>(peer));
        sqlite3_bind_int64(insert, 4, 1700000000 + i);
        sqlite3_bind_int64(insert, 5, 0);
        sqlite3_bind_text(insert, 6, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 7, 0);
        sqlite3_bind_text(insert, 8, "", 0, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 9, static_cast<sqlite3_int64>(ackId));
        sqlite3_bind_int64(insert, 10, 0);
        sqlite3_bind_int64(insert, 11, 0);
        sqlite3_bind_int64(insert, 12, 0);
        sqlite3_bind_int64(insert, 13, 0);
        sqlite3_bind_text(insert, 14, "", 0, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 15, i % 4 == 3 ? 5 : 1);
        sqlite3_bind_int64(insert, 16, 0);
        sqlite3_bind_int64(insert, 17, 1);
        sqlite3_bind_text(insert, 18, "", 0, SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }

    // Runs the SELECT raw and reads every column of every row as the row reader does.
    int rawRead(const char* sql, const std::vector<sqlite3_int64>& values)
    {
        int rows = 0;
        m_queue->inDatabase([&](DbConnection& db) {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(), sql, -1, &select, nullptr);
            for (size_t i = 0; i < values.size(); ++i)
                sqlite3_bind_int64(select, static_cast<int>(i + 1), values[i]);
            rows = bench_message::readAllColumns(select);
        });
        return rows;
    }

    void clear()
    {
        m_queue->inDatabase([](DbConnection& db) { (void)db.executeUpdate(QStringLiteral("DELETE FROM msg")); });
    }

    MsgDao& dao() { return *m_dao; }
    DbQueue& queue() { return *m_queue; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::shared_ptr<ZqEncryptoDatabaseQueue> m_queue;
    std::unique_ptr<MsgDao> m_dao;
};

KeyedDatabase& mixedDatabase()
{
    static KeyedDatabase* database = [] {
        auto* made = new KeyedDatabase;
        made->fill(kMixedRows, [](int) { return kBusyPeer; });
        return made;
    }();
    return *database;
}

KeyedDatabase& sparseDatabase()
{
    static KeyedDatabase* database = [] {
        auto* made = new KeyedDatabase;
        made->fill(kSparseTableRows, [](int i) { return i % kSparseEvery == 0 ? kSparsePeer : kBusyPeer + i % 50; });
        return made;
    }();
    return *database;
}

void BM_MixedRowsThroughMsgDao(benchmark::State& state)
{
    KeyedDatabase& database = mixedDatabase();
    for (auto _ : state) {
        const QList<ChatMsgPtr> rows = database.dao().getLastFrndMsgs(kBusyPeer, kMixedRows);
        if (rows.size() != kMixedRows)
            state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_MixedRowsThroughMsgDao)->Unit(benchmark::kMillisecond);

void BM_MixedRowsRaw(benchmark::State& state)
{
    KeyedDatabase& database = mixedDatabase();
    for (auto _ : state) {
        if (database.rawRead("select * from msg where type in (?, ?, ?) and uidfrnd=? order by id desc limit ?",
                             {0, 195, 101, kBusyPeer, kMixedRows})
            != kMixedRows)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_MixedRowsRaw)->Unit(benchmark::kMillisecond);

void BM_SparsePageThroughMsgDao(benchmark::State& state)
{
    KeyedDatabase& database = sparseDatabase();
    for (auto _ : state) {
        if (database.dao().getFrndMsgEarlierThan(kSparsePeer, kSparseTableRows + 1, kPageRows).size() != kPageRows)
            state.SkipWithError("page short");
    }
}
BENCHMARK(BM_SparsePageThroughMsgDao)->Unit(benchmark::kMicrosecond);

void BM_SparsePageRaw(benchmark::State& state)
{
    KeyedDatabase& database = sparseDatabase();
    for (auto _ : state) {
        if (database.rawRead("select * from msg where type in (?, ?) and uidfrnd=? and id<? order by id desc limit ?",
                             {0, 195, kSparsePeer, kSparseTableRows + 1, kPageRows})
            != kPageRows)
            state.SkipWithError("page short");
    }
}
BENCHMARK(BM_SparsePageRaw)->Unit(benchmark::kMicrosecond);

QList<ChatMsgPtr> receivedMessages()
{
    QList<ChatMsgPtr> messages;
    for (int i = 0; i < kSavedMessages; ++i) {
        auto message = std::make_shared<ChatMsg>();
        message->fromUid = message->friendUid = kBusyPeer;
        message->toUid = kMe;
        message->setTime(1700000000 + i);
        message->ackId = 5000 + i;
        message->text = mixedText(i);
        ChatMsgProcess::decodeMessageContent(message);
        messages.append(message);
    }
    return messages;
}

void BM_ReceivedMessagesSaved(benchmark::State& state)
{
    KeyedDatabase database;
    const QList<ChatMsgPtr> messages = receivedMessages();
    for (auto _ : state) {
        state.PauseTiming();
        database.clear();
        state.ResumeTiming();
        for (const ChatMsgPtr& message : messages) {
            if (!database.dao().saveChatMsg(message))
                state.SkipWithError("save failed");
        }
    }
}
BENCHMARK(BM_ReceivedMessagesSaved)->Unit(benchmark::kMillisecond);

// The same messages as a receiver of a fetch stores them: one transaction for the lot.
void BM_ReceivedMessagesSavedTogether(benchmark::State& state)
{
    KeyedDatabase database;
    const QList<ChatMsgPtr> messages = receivedMessages();
    for (auto _ : state) {
        state.PauseTiming();
        database.clear();
        for (const ChatMsgPtr& message : messages)
            message->dbId = 0;
        state.ResumeTiming();
        if (!database.dao().saveReceivedChatMsgs(messages, nullptr))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_ReceivedMessagesSavedTogether)->Unit(benchmark::kMillisecond);

void BM_RawInsertsInOneTransaction(benchmark::State& state)
{
    KeyedDatabase database;
    for (auto _ : state) {
        state.PauseTiming();
        database.clear();
        state.ResumeTiming();
        database.fill(kSavedMessages, [](int) { return kBusyPeer; });
    }
}
BENCHMARK(BM_RawInsertsInOneTransaction)->Unit(benchmark::kMillisecond);

// What saveChatMsg() cannot go below: each message looked up by its acknowledgement id and
// inserted, raw, with its own commit (each call returns with its message written).
void BM_RawLookupAndInsertCommittedEach(benchmark::State& state)
{
    KeyedDatabase database;
    for (auto _ : state) {
        state.PauseTiming();
        database.clear();
        state.ResumeTiming();
        database.queue().inDatabase([&](DbConnection& db) {
            sqlite3* handle = db.sqliteHandle();
            sqlite3_stmt* lookup = nullptr;
            sqlite3_prepare_v2(handle, "select id from msg where ackid=? or omsid=?", -1, &lookup, nullptr);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(handle, kInsert, -1, &insert, nullptr);
            for (int i = 0; i < kSavedMessages; ++i) {
                sqlite3_bind_int64(lookup, 1, 5000 + i);
                sqlite3_bind_int64(lookup, 2, 5000 + i);
                if (sqlite3_step(lookup) == SQLITE_ROW)
                    state.SkipWithError("a copy was found");
                sqlite3_reset(lookup);
                KeyedDatabase::bindRow(insert, i, kBusyPeer, 5000 + i);
            }
            sqlite3_finalize(lookup);
            sqlite3_finalize(insert);
        });
    }
}
BENCHMARK(BM_RawLookupAndInsertCommittedEach)->Unit(benchmark::kMillisecond);

QString smileyFolder()
{
    return QDir(QStringLiteral(TOVANE_RESOURCES_DIR)).filePath(QStringLiteral("smiley"));
}

void BM_FirstImageManager(benchmark::State& state)
{
    for (auto _ : state) {
        const ImageManager tables(smileyFolder());
        if (tables.dicSmileyImage().size() != 216)
            state.SkipWithError("pictures missing");
    }
}
BENCHMARK(BM_FirstImageManager)->Unit(benchmark::kMillisecond);

void BM_SmileyFilesRead(benchmark::State& state)
{
    const QDir folder(smileyFolder());
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::PropertyList::readFile(folder.filePath(QStringLiteral("Smiley.plist"))));
        benchmark::DoNotOptimize(platform::PropertyList::readFile(folder.filePath(QStringLiteral("EmojiList.plist"))));
        for (const QString& name : folder.entryList({QStringLiteral("smiley*")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                benchmark::DoNotOptimize(file.readAll());
        }
    }
}
BENCHMARK(BM_SmileyFilesRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    return benchsupport::runWithRatios(
        argc, argv,
        {{"10,000 mixed rows read and decoded through MsgDao vs the SELECT raw", "BM_MixedRowsThroughMsgDao",
          "BM_MixedRowsRaw"},
         {"a 15-row page of a sparse peer among 200,000 rows vs the SELECT raw", "BM_SparsePageThroughMsgDao",
          "BM_SparsePageRaw"},
         {"1,000 received messages through saveChatMsg vs 1,000 raw inserts in one transaction",
          "BM_ReceivedMessagesSaved", "BM_RawInsertsInOneTransaction"},
         {"1,000 received messages through saveChatMsg vs the same look-ups and inserts raw, one commit each",
          "BM_ReceivedMessagesSaved", "BM_RawLookupAndInsertCommittedEach"},
         {"1,000 received messages through saveReceivedChatMsgs vs 1,000 raw inserts in one transaction",
          "BM_ReceivedMessagesSavedTogether", "BM_RawInsertsInOneTransaction"},
         {"the first ImageManager vs parsing its plists and reading its pictures", "BM_FirstImageManager",
          "BM_SmileyFilesRead"}});
}

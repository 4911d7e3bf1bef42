// The conversation list's tables against the raw work they cannot avoid, on a keyed (SQLCipher)
// file: the start-up read of 500 conversations (their rows, newest messages and grouped unread
// counts) vs the same SQL raw, a 15-row page of system notices read and decoded vs its SELECT,
// and 80 group messages for each of 100 groups through addGroupMsgs vs raw inserts, one
// transaction per batch.
#include "message/ChatMsgProcess.h"
#include "message/GroupMsg.h"
#include "message/db/GroupDao.h"
#include "message/db/RecentDao.h"
#include "message/db/SysMsgDao.h"

#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "platform/Bundle.h"

#include "RatioMain.h"
#include "RawRows.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

constexpr int kConversations = 500;
constexpr int kMessagesPerConversation = 20;
constexpr int kNotices = 300;
constexpr int kPageRows = 15;
constexpr int kBatchGroups = 100;
constexpr int kBatchMessages = 80;

const char* const kGroupInsert =
    "INSERT INTO groupmsg (msgid, gid, gType, time, type, content, ack, read, subtype, isplayed, sendstatus,decodemsg) "
    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)";

QString groupId(int i)
{
    return QString::number(500000 + i);
}

GroupMsgPtr groupMessage(int group, int i)
{
    auto message = std::make_shared<GroupMsg>();
    message->strGid = groupId(group);
    message->qwMsgId = static_cast<quint64>(group) * 1000 + static_cast<quint64>(i);
    message->setTime(1700000000 + static_cast<quint32>(i));
    message->setChatMsg(ChatMsgProcess::encodeMsg(QStringLiteral("第%1条消息，明天见").arg(i)), 100 + i % 7);
    message->decodeText = QStringLiteral("第%1条消息，明天见").arg(i);
    message->isRead = i % 3 != 0;
    return message;
}

// The user database's schema version today: its upgrade steps only make what is missing.
constexpr std::int64_t kSchemaVersion = 26;

class KeyedDatabase {
public:
    KeyedDatabase()
    {
        m_path = m_dir.filePath(QStringLiteral("user.db"));
        {
            DbConnection plain(m_path);
            (void)plain.open();
            (void)plain.executeStatements((GroupDao::dbUpdate(kSchemaVersion) + SysMsgDao::dbUpdate(kSchemaVersion))
                                              .join(QLatin1Char(';')));
        }
        (void)SqliteDBEncryptManager::encryptExistDatabase(m_path, SqliteDBEncryptManager::databasePassphrase());
        m_queue = ZqEncryptoDatabaseQueue::databaseQueueWithPath(m_path);
        const auto queue = m_queue;
        const QString path = m_path;
        groups = std::make_unique<GroupDao>([queue] { return queue; });
        notices = std::make_unique<SysMsgDao>([queue] { return queue; });
        rows = std::make_unique<RecentDao>([queue] { return queue; }, [path] { return path; });
        // A database without the table gets it.
        (void)rows->databaseUpdateDao(kSchemaVersion);
    }

    // Runs the SQL raw and reads every column of every row as text; answers the rows.
    int rawRead(const char* sql, const QList<QByteArray>& texts = {})
    {
        int count = 0;
        m_queue->inDatabase([&](DbConnection& db) {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(), sql, -1, &select, nullptr);
            for (int i = 0; i < texts.size(); ++i)
                sqlite3_bind_text(select, i + 1, texts[i].constData(), static_cast<int>(texts[i].size()), SQLITE_STATIC);
            count = bench_message::readAllColumns(select);
        });
        return count;
    }

    // Inserts the batch raw in one transaction.
    void rawInsert(const QList<GroupMsgPtr>& batch)
    {
        m_queue->inDatabase([&](DbConnection& db) {
            sqlite3* handle = db.sqliteHandle();
            sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(handle, kGroupInsert, -1, &insert, nullptr);
            for (const GroupMsgPtr& message : batch) {
                const QByteArray gid = message->strGid.toUtf8();
                const QByteArray content = message->text.toUtf8();
                const QByteArray decoded = message->decodeText.toUtf8();
                sqlite3_bind_int64(insert, 1, static_cast<sqlite3_int64>(message->qwMsgId));
                sqlite3_bind_text(insert, 2, gid.constData(), static_cast<int>(gid.size()), SQLITE_STATIC);
                sqlite3_bind_int64(insert, 3, 0);
                sqlite3_bind_int64(insert, 4, message->time());
                sqlite3_bind_int64(insert, 5, 0);
                sqlite3_bind_text(insert, 6, content.constData(), static_cast<int>(content.size()), SQLITE_STATIC);
                sqlite3_bind_int64(insert, 7, 0);
                sqlite3_bind_int64(insert, 8, message->isRead ? 1 : 0);
                sqlite3_bind_int64(insert, 9, 1);
                sqlite3_bind_int64(insert, 10, 0);
                sqlite3_bind_int64(insert, 11, 1);
                sqlite3_bind_text(insert, 12, decoded.constData(), static_cast<int>(decoded.size()), SQLITE_STATIC);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        });
    }

    void clearGroupMessages()
    {
        m_queue->inDatabase([](DbConnection& db) { (void)db.executeUpdate(QStringLiteral("DELETE FROM groupmsg")); });
    }

    std::unique_ptr<GroupDao> groups;
    std::unique_ptr<SysMsgDao> notices;
    std::unique_ptr<RecentDao> rows;

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::shared_ptr<ZqEncryptoDatabaseQueue> m_queue;
};

KeyedDatabase& conversationDatabase()
{
    static KeyedDatabase* database = [] {
        auto* made = new KeyedDatabase;
        for (int group = 0; group < kConversations; ++group) {
            QList<GroupMsgPtr> batch;
            for (int i = 0; i < kMessagesPerConversation; ++i)
                batch.append(groupMessage(group, i));
            made->rawInsert(batch);
            const auto row = std::make_shared<RecentInfo>();
            row->dwType = RecentInfo::GroupRow;
            row->strUid = groupId(group);
            row->dwTime = 1700000000 + static_cast<quint32>(group);
            row->strDetail = QStringLiteral("第19条消息，明天见");
            made->rows->addRecentInfo(*row);
        }
        for (int i = 0; i < kNotices; ++i) {
            auto notice = std::make_shared<SysMsg>();
            notice->type = i % 2 == 0 ? 65 : 10005;
            notice->setTime(1700000000 + static_cast<quint32>(i / 3));
            notice->fromUid = 100 + static_cast<quint64>(i);
            notice->msg = QStringLiteral("你好，我是第%1位同学").arg(i);
            notice->gid = groupId(i % 10);
            notice->approveContent = QStringLiteral("{\"friends\":[101,102],\"note\":\"{USER} 加入了 {GROUP}\"}");
            (void)made->notices->insertNewSysMsg(notice);
        }
        return made;
    }();
    return *database;
}

QStringList allGroupIds()
{
    QStringList ids;
    for (int group = 0; group < kConversations; ++group)
        ids.append(groupId(group));
    return ids;
}

void BM_ConversationStartUp(benchmark::State& state)
{
    KeyedDatabase& database = conversationDatabase();
    const QStringList ids = allGroupIds();
    for (auto _ : state) {
        const QList<RecentInfoPtr> rows = database.rows->getAllRecentInfo();
        const auto newest = database.groups->getLastGroupMsgByGids(ids);
        const auto unread = database.groups->getUnReadMsgCountWithGids(ids);
        if (rows.size() != kConversations || newest.size() != kConversations || unread.size() != kConversations)
            state.SkipWithError("conversations missing");
    }
}
BENCHMARK(BM_ConversationStartUp)->Unit(benchmark::kMillisecond);

void BM_ConversationStartUpRaw(benchmark::State& state)
{
    KeyedDatabase& database = conversationDatabase();
    QList<QByteArray> ids;
    QByteArray placeholders;
    for (const QString& id : allGroupIds()) {
        ids.append(id.toUtf8());
        placeholders += placeholders.isEmpty() ? "?" : ",?";
    }
    const QByteArray newest = "SELECT id, gid, msgid, sendstatus FROM groupmsg WHERE id IN (SELECT max(id) FROM groupmsg "
                              "WHERE type in (0, 195) AND gid IN ("
                              + placeholders + ") GROUP BY gid)";
    const QByteArray unread =
        "SELECT count(*), gid FROM groupmsg WHERE type in (0, 2, 4) AND read=0 AND gid in (" + placeholders + ") group by gid";
    for (auto _ : state) {
        if (database.rawRead("SELECT * FROM recent ORDER BY time DESC") != kConversations
            || database.rawRead(newest.constData(), ids) != kConversations
            || database.rawRead(unread.constData(), ids) != kConversations)
            state.SkipWithError("conversations missing");
    }
}
BENCHMARK(BM_ConversationStartUpRaw)->Unit(benchmark::kMillisecond);

void BM_NoticePageDecoded(benchmark::State& state)
{
    KeyedDatabase& database = conversationDatabase();
    for (auto _ : state) {
        if (database.notices->getLastSysMsgsCount(kPageRows).size() != kPageRows)
            state.SkipWithError("page short");
    }
}
BENCHMARK(BM_NoticePageDecoded)->Unit(benchmark::kMicrosecond);

void BM_NoticePageRaw(benchmark::State& state)
{
    KeyedDatabase& database = conversationDatabase();
    for (auto _ : state) {
        if (database.rawRead("SELECT * FROM sysmsg ORDER BY time DESC, id DESC LIMIT 15") != kPageRows)
            state.SkipWithError("page short");
    }
}
BENCHMARK(BM_NoticePageRaw)->Unit(benchmark::kMicrosecond);

QList<QList<GroupMsgPtr>> batches()
{
    QList<QList<GroupMsgPtr>> all;
    for (int group = 0; group < kBatchGroups; ++group) {
        QList<GroupMsgPtr> batch;
        for (int i = 0; i < kBatchMessages; ++i)
            batch.append(groupMessage(group, i));
        all.append(batch);
    }
    return all;
}

// Inserts all the batches into an emptied table, one call of `insert` per batch, timed.
template<typename Insert>
void insertBatches(benchmark::State& state, Insert insert)
{
    KeyedDatabase database;
    const QList<QList<GroupMsgPtr>> all = batches();
    for (auto _ : state) {
        state.PauseTiming();
        database.clearGroupMessages();
        state.ResumeTiming();
        for (const QList<GroupMsgPtr>& batch : all)
            insert(database, batch);
    }
}

void BM_GroupBatchesThroughGroupDao(benchmark::State& state)
{
    insertBatches(state, [](KeyedDatabase& database, const QList<GroupMsgPtr>& batch) { database.groups->addGroupMsgs(batch); });
}
BENCHMARK(BM_GroupBatchesThroughGroupDao)->Unit(benchmark::kMillisecond);

void BM_GroupBatchesRaw(benchmark::State& state)
{
    insertBatches(state, [](KeyedDatabase& database, const QList<GroupMsgPtr>& batch) { database.rawInsert(batch); });
}
BENCHMARK(BM_GroupBatchesRaw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    return benchsupport::runWithRatios(
        argc, argv,
        {{"the start-up read of 500 conversations (rows, newest messages, unread counts) vs the SQL raw",
          "BM_ConversationStartUp", "BM_ConversationStartUpRaw"},
         {"a 15-row page of system notices read and decoded vs its SELECT raw", "BM_NoticePageDecoded",
          "BM_NoticePageRaw"},
         {"80 group messages for each of 100 groups through addGroupMsgs vs raw inserts, a transaction per batch",
          "BM_GroupBatchesThroughGroupDao", "BM_GroupBatchesRaw"}});
}

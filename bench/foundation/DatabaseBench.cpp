// The cost of encryption on the per-user databases: the same work on a keyed (SQLCipher) file
// and on an unkeyed file, both through libsqlcipher; and a returning user's database set-up
// against the key derivations it cannot avoid.
#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DatabaseQueueRecusive.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "foundation/kvdb/KeyValueDao.h"

#include "shell/core/InterfaceFactory.h"

#include "RatioMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <ctime>

namespace {

constexpr int kKeyValueWrites = 10000;
constexpr int kPagedRows = 100000;
constexpr int kPageSize = 20;
// The keyed opens of a returning user's set-up, each a key derivation: reading the stored
// schema version, writing it back, and the queue's connection.
constexpr int kKeyedOpensPerReturningSetup = 3;

// Each benchmark of a pair runs the same number of iterations, so a table that grows from one
// iteration to the next has the same size on both sides.
// Repeated, and the median taken, since one run on a shared machine varies by a fifth.
constexpr int kKeyValueIterations = 20;
constexpr int kPagedIterations = 3;
constexpr int kRepetitions = 5;

// The CPU time of the whole process, the database queue's thread included, where the work runs.
// On a machine shared with other work it is steadier than the wall clock, which also counts
// the time the threads wait for a core; both sides of a pair make the same number of syncs.
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void timedAsAPairSide(benchmark::internal::Benchmark* side, int iterations)
{
    side->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(iterations)->Repetitions(kRepetitions);
}
void keyValueSide(benchmark::internal::Benchmark* side) { timedAsAPairSide(side, kKeyValueIterations); }
void pagedSide(benchmark::internal::Benchmark* side) { timedAsAPairSide(side, kPagedIterations); }

QString freshDatabase(const QTemporaryDir& dir, bool keyed)
{
    const QString path = dir.filePath(keyed ? QStringLiteral("keyed.db") : QStringLiteral("plain.db"));
    QFile::remove(path);
    if (keyed) {
        DbConnection plain(path);
        (void)plain.open();
        plain.close();
        (void)SqliteDBEncryptManager::encryptExistDatabase(path, SqliteDBEncryptManager::databasePassphrase());
    }
    return path;
}

std::shared_ptr<DatabaseQueueRecusive> openQueue(const QString& path, bool keyed)
{
    if (keyed)
        return ZqEncryptoDatabaseQueue::databaseQueueWithPath(path);
    return DatabaseQueueRecusive::databaseQueueWithPath(path);
}

class BenchKeyValueDao : public KeyValueDao {
public:
    explicit BenchKeyValueDao(std::shared_ptr<DatabaseQueueRecusive> queue) : m_queue(std::move(queue))
    {
        m_queue->inDatabase([](DbConnection& db) {
            (void)db.executeUpdate(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS kv (owner integer NOT NULL, k text NOT NULL, v text NOT NULL, "
                "PRIMARY KEY (owner, k))"));
        });
    }
    QString table() const override { return QStringLiteral("kv"); }
    QString identification() const override { return QStringLiteral("owner"); }
    QString key() const override { return QStringLiteral("k"); }
    QString value() const override { return QStringLiteral("v"); }
    std::shared_ptr<DatabaseQueueRecusive> queue() const override { return m_queue; }

private:
    std::shared_ptr<DatabaseQueueRecusive> m_queue;
};

void keyValueWrites(benchmark::State& state, bool keyed)
{
    QTemporaryDir dir;
    QVariantMap records;
    for (int i = 0; i < kKeyValueWrites; ++i)
        records.insert(QStringLiteral("key-%1").arg(i), QStringLiteral("value of key %1").arg(i));
    BenchKeyValueDao dao(openQueue(freshDatabase(dir, keyed), keyed));
    std::uint64_t owner = 0;
    for (auto _ : state) {
        const double start = processCpuSeconds();
        if (!dao.addRecords(records, ++owner))
            state.SkipWithError("write failed");
        state.SetIterationTime(processCpuSeconds() - start);
    }
}

void BM_KeyValueWritesKeyed(benchmark::State& state) { keyValueWrites(state, true); }
void BM_KeyValueWritesUnkeyed(benchmark::State& state) { keyValueWrites(state, false); }
BENCHMARK(BM_KeyValueWritesKeyed)->Apply(keyValueSide);
BENCHMARK(BM_KeyValueWritesUnkeyed)->Apply(keyValueSide);

// Inserts the rows in one transaction, then reads them all back by the indexed column, a page
// at a time, each page starting after the last key of the one before.
void insertThenPage(benchmark::State& state, bool keyed)
{
    QTemporaryDir dir;
    const QString path = freshDatabase(dir, keyed);
    auto queue = openQueue(path, keyed);
    for (auto _ : state) {
        const double start = processCpuSeconds();
        qint64 read = 0;
        const platform::Status inserted = queue->inTransaction([](DbConnection& db, bool&) {
            (void)db.executeUpdate(QStringLiteral("DROP TABLE IF EXISTS msg"));
            (void)db.executeUpdate(QStringLiteral("CREATE TABLE msg (id integer PRIMARY KEY, time integer, body text)"));
            (void)db.executeUpdate(QStringLiteral("CREATE INDEX msg_time ON msg (time)"));
            auto insert = db.prepare(QStringLiteral("INSERT INTO msg (time, body) VALUES (?, ?)"));
            for (int i = 0; insert && i < kPagedRows; ++i)
                (void)insert.value().execute({(i * 7919) % kPagedRows, QStringLiteral("message body number %1").arg(i)});
        });
        queue->inDatabase([&](DbConnection& db) {
            auto page = db.prepare(QStringLiteral("SELECT time, body FROM msg WHERE time > ? ORDER BY time LIMIT ?"));
            qint64 after = -1;
            for (bool more = true; page && more;) {
                auto rows = page.value().query({after, kPageSize});
                more = false;
                while (rows && rows.value().next()) {
                    after = rows.value().int64(0);
                    benchmark::DoNotOptimize(rows.value().text(1));
                    ++read;
                    more = true;
                }
            }
        });
        if (!inserted || read != kPagedRows)
            state.SkipWithError("insert or read failed");
        state.SetIterationTime(processCpuSeconds() - start);
    }
}

void BM_InsertThenPageKeyed(benchmark::State& state) { insertThenPage(state, true); }
void BM_InsertThenPageUnkeyed(benchmark::State& state) { insertThenPage(state, false); }
BENCHMARK(BM_InsertThenPageKeyed)->Apply(pagedSide);
BENCHMARK(BM_InsertThenPageUnkeyed)->Apply(pagedSide);

class BenchRegistry : public InterfaceFactory {
public:
    BenchRegistry() = default;
};

void BM_ReturningUserSetup(benchmark::State& state)
{
    QTemporaryDir cache;
    BenchRegistry registry;
    DatabaseInterfaceInstance databases(registry);
    DatabaseSetupContext context;
    context.cachePath = cache.path();
    context.resourcePath = QStringLiteral(TOVANE_RESOURCES_DIR);
    context.uid = 12;
    context.appVersion = 1000000;
    context.schemaVersions = {QVariantMap{{QStringLiteral("versiontitle"), 1000000}, {QStringLiteral("databaseversion"), 1}}};
    if (!databases.setupDatabase(context)) // the first login: copies and encrypts
        state.SkipWithError("first set-up failed");
    for (auto _ : state) {
        if (!databases.setupDatabase(context))
            state.SkipWithError("set-up failed");
    }
}
BENCHMARK(BM_ReturningUserSetup)->Unit(benchmark::kMillisecond);

// The baseline: raw keyed opens with a first read, which derives the key.
void BM_KeyedOpensOfASetup(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(freshDatabase(dir, true));
    const QByteArray passphrase = SqliteDBEncryptManager::databasePassphrase();
    const QByteArray cipherPageSize =
        "PRAGMA cipher_page_size = " + QByteArray::number(SqliteDBEncryptManager::kCipherPageSize);
    for (auto _ : state) {
        for (int i = 0; i < kKeyedOpensPerReturningSetup; ++i) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_key(db, passphrase.constData(), static_cast<int>(passphrase.size()));
            sqlite3_exec(db, cipherPageSize.constData(), nullptr, nullptr, nullptr);
            if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
                state.SkipWithError("keyed open failed");
            sqlite3_close(db);
        }
    }
}
BENCHMARK(BM_KeyedOpensOfASetup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(
        argc, argv,
        {{"10,000 key-value writes in one transaction, keyed vs unkeyed",
          "BM_KeyValueWritesKeyed/iterations:20/repeats:5/manual_time",
          "BM_KeyValueWritesUnkeyed/iterations:20/repeats:5/manual_time"},
         {"100,000 rows inserted and read in pages of 20, keyed vs unkeyed",
          "BM_InsertThenPageKeyed/iterations:3/repeats:5/manual_time",
          "BM_InsertThenPageUnkeyed/iterations:3/repeats:5/manual_time"},
         {"returning user's setupDatabase vs its 3 keyed opens", "BM_ReturningUserSetup", "BM_KeyedOpensOfASetup"}});
}

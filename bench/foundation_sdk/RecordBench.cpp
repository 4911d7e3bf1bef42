// 10,000 records saved in one transaction on an encrypted file: through table-mapped records
// (SAVE, on the class's own table the insert alone, which its key would refuse for a taken
// key; and INSERT) against raw prepared inserts of the same rows on the same keyed file. The three take
// turns in a random order, nine rounds each, after a round that grows the file to its size
// (the side that ran first used to pay for the file's and the log's first pages alone), and
// each is timed by the process's CPU time, the file queue's thread included: on a machine
// shared with other work the wall clock also counts the time the threads wait for a core.
#include "foundation_sdk/db/ZEBDBQueueManager.h"
#include "foundation_sdk/record/ZEBDBRecordOf.h"

#include "IdleCpu.h"
#include "RatioMain.h"
#include "RawInserts.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

constexpr int kRecords = 10000;
const QString kKey = QStringLiteral("bench-key");

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

class BenchRecord final : public ZEBDBRecordOf<BenchRecord> {
public:
    QVariant uid;
    QString name;
    qint64 score = 0;

    static QString className() { return QStringLiteral("BenchRecord"); }
    static std::optional<ZEBDBConfig> databaseConfig()
    {
        return ZEBDBConfig{QDir(folder().path()).filePath(QStringLiteral("records.db")), true, kKey};
    }
    static QString primaryKey() { return QStringLiteral("uid"); }
    static std::vector<ZEBDBColumn<BenchRecord>> recordColumns()
    {
        return {ZEBDBColumn<BenchRecord>::member(QStringLiteral("uid"), &BenchRecord::uid),
                ZEBDBColumn<BenchRecord>::member(QStringLiteral("name"), &BenchRecord::name),
                ZEBDBColumn<BenchRecord>::member(QStringLiteral("score"), &BenchRecord::score)};
    }
};

// Between timed rounds: the table emptied and the log written back into the file, so that no
// timed commit meets the log's automatic checkpoint, which would fall on one side or the other.
void emptyTable(ZEBDatabaseInternal& db)
{
    db.executeUpdate(QStringLiteral("DELETE FROM BenchRecord"));
    sqlite3_wal_checkpoint_v2(db.database()->sqliteHandle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void recordWrites(benchmark::State& state, bool save)
{
    const auto queue = BenchRecord::meta().dbQueue();
    std::vector<std::shared_ptr<BenchRecord>> records;
    queue->inDatabase([&] {
        for (int i = 0; i < kRecords; ++i) {
            auto record = std::make_shared<BenchRecord>();
            record->uid = i + 1;
            record->name = QStringLiteral("record %1").arg(i);
            record->score = i;
            records.push_back(std::move(record));
        }
    });
    for (auto _ : state) {
        queue->inDatabase([] { emptyTable(*BenchRecord::meta().DB()); });
        const double start = benchsupport::processCpuSeconds();
        bool ok = true;
        queue->inTransaction([&](bool*) {
            for (const auto& record : records)
                ok = (save ? record->SAVE() : record->INSERT())() && ok;
        });
        state.SetIterationTime(benchsupport::processCpuSeconds() - start);
        if (!ok)
            state.SkipWithError("a save failed");
    }
}

// One round of saves, emptied again: the file and its log keep the pages every round reuses.
void growFileOnce()
{
    const auto queue = BenchRecord::meta().dbQueue();
    queue->inTransaction([](bool*) {
        for (int i = 0; i < kRecords; ++i) {
            BenchRecord record;
            record.uid = i + 1;
            record.name = QStringLiteral("record %1").arg(i);
            record.score = i;
            record.SAVE()();
        }
    });
    queue->inDatabase([] { emptyTable(*BenchRecord::meta().DB()); });
}

void BM_RecordSaves(benchmark::State& state) { recordWrites(state, true); }
void BM_RecordInserts(benchmark::State& state) { recordWrites(state, false); }

void BM_RawPreparedInserts(benchmark::State& state)
{
    const auto db = BenchRecord::meta().DB();
    const auto queue = BenchRecord::meta().dbQueue();
    for (auto _ : state) {
        queue->inDatabase([&] { emptyTable(*db); });
        const double start = benchsupport::processCpuSeconds();
        queue->inDatabase([&] {
            const QByteArray name = QByteArrayLiteral("record ");
            benchsupport::rawInsertsInOneTransaction(
                db->database()->sqliteHandle(), "INSERT INTO BenchRecord (name, score, uid) VALUES (?, ?, ?)", kRecords,
                [&](sqlite3_stmt* insert, int i) {
                    const QByteArray text = name + QByteArray::number(i);
                    sqlite3_bind_text(insert, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int64(insert, 2, i);
                    sqlite3_bind_int64(insert, 3, i + 1);
                },
                "BEGIN EXCLUSIVE");
        });
        state.SetIterationTime(benchsupport::processCpuSeconds() - start);
    }
}

BENCHMARK(BM_RecordSaves)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_RecordInserts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_RawPreparedInserts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::preferInterleavedRepetitions(argc, argv, 9);
    // The file's queue is a thread with an event loop of its own.
    QCoreApplication app(argc, argv);
    growFileOnce();
    return benchsupport::runWithRatios(argc, argv,
                                       {{"10,000 records saved in one transaction on an encrypted file, records vs raw inserts",
                                         "BM_RecordSaves/iterations:5/manual_time", "BM_RawPreparedInserts/iterations:5/manual_time"},
                                        {"10,000 records inserted in one transaction on an encrypted file, records vs raw inserts",
                                         "BM_RecordInserts/iterations:5/manual_time", "BM_RawPreparedInserts/iterations:5/manual_time"}});
}

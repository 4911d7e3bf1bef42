#include "foundation/kvdb/KeyValueDao.h"

#include "platform/DispatchQueue.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The key/value store of public-service account information, as its feature module declares it.
class PublicSrvInfoDao : public KeyValueDao {
public:
    explicit PublicSrvInfoDao(std::shared_ptr<DatabaseQueueRecusive> queue) : m_queue(std::move(queue)) {}

    QString table() const override { return QStringLiteral("PublicSrvInfo"); }
    QString identification() const override { return QStringLiteral("pspid"); }
    QString key() const override { return QStringLiteral("pspkey"); }
    QString value() const override { return QStringLiteral("pspvalue"); }
    std::shared_ptr<DatabaseQueueRecusive> queue() const override { return m_queue; }

private:
    std::shared_ptr<DatabaseQueueRecusive> m_queue;
};

class KeyValueDaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(queue);
        queue->inDatabase([](DbConnection& db) {
            ASSERT_TRUE(db.executeUpdate(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS PublicSrvInfo (pspid integer NOT NULL,pspkey text NOT NULL,"
                "pspvalue text  NOT NULL,constraint pk_PublicSrvInfo primary key (pspid,pspkey) )")));
        });
    }

    qint64 rowCount()
    {
        qint64 count = -1;
        queue->inDatabase([&](DbConnection& db) {
            auto rows = db.executeQuery(QStringLiteral("SELECT count(*) FROM PublicSrvInfo"));
            if (rows && rows.value().next())
                count = rows.value().int64(0);
        });
        return count;
    }

    testsupport::TempDir dir;
    std::shared_ptr<DatabaseQueueRecusive> queue =
        DatabaseQueueRecusive::databaseQueueWithPath(dir.filePath(QStringLiteral("kv.db")));
    PublicSrvInfoDao dao{queue};
};

TEST_F(KeyValueDaoTest, WritingStoresTextAndReplacesByKey)
{
    EXPECT_TRUE(dao.addRecords({{QStringLiteral("name"), QStringLiteral("Library")},
                                {QStringLiteral("menu"), QStringLiteral("[1,2]")},
                                {QStringLiteral("count"), 12}},
                               7));
    EXPECT_TRUE(dao.updateRecord(QStringLiteral("Main library"), QStringLiteral("name"), 7));
    EXPECT_TRUE(dao.addRecord(true, QStringLiteral("followed"), 7));
    const QVariantMap expected{{QStringLiteral("name"), QStringLiteral("Main library")},
                               {QStringLiteral("menu"), QStringLiteral("[1,2]")},
                               {QStringLiteral("count"), QStringLiteral("12")},
                               {QStringLiteral("followed"), QStringLiteral("1")}};
    EXPECT_EQ(dao.recordsForIdentification(7), expected);
    EXPECT_EQ(rowCount(), 4);
}

TEST_F(KeyValueDaoTest, EmptyAndNullValuesAreSkippedAndTheStoredRowStays)
{
    ASSERT_TRUE(dao.addRecord(QStringLiteral("kept"), QStringLiteral("a"), 1));
    EXPECT_TRUE(dao.addRecords({}, 1)) << "an empty record set is an empty transaction";
    EXPECT_TRUE(dao.updateRecords({{QStringLiteral("a"), QStringLiteral("")},
                                   {QStringLiteral("b"), QVariant::fromValue(nullptr)},
                                   {QStringLiteral("c"), QVariant()}},
                                  1));
    EXPECT_EQ(dao.recordsForIdentification(1), (QVariantMap{{QStringLiteral("a"), QStringLiteral("kept")}}));
}

TEST_F(KeyValueDaoTest, ALargeRecordSetIsWrittenWholeAcrossItsStatements)
{
    // More rows than one statement carries, with a remainder, and skipped values among them.
    QVariantMap records;
    QVariantMap expected;
    for (int i = 0; i < 700; ++i) {
        const QString key = QStringLiteral("key-%1").arg(i);
        const QVariant value = i % 50 == 0 ? QVariant() : QVariant(QStringLiteral("value %1").arg(i));
        records.insert(key, value);
        if (value.isValid())
            expected.insert(key, value);
    }
    ASSERT_TRUE(dao.addRecords(records, 4));
    ASSERT_TRUE(dao.updateRecords({{QStringLiteral("key-1"), QStringLiteral("changed")}}, 4));
    expected.insert(QStringLiteral("key-1"), QStringLiteral("changed"));
    EXPECT_EQ(dao.recordsForIdentification(4), expected);
    EXPECT_EQ(rowCount(), expected.size());
}

TEST_F(KeyValueDaoTest, KeysAndValuesWithQuotesAndSqlAreStoredAsTheyAre)
{
    const QString key = QStringLiteral("it's \"a\" key");
    const QString value = QStringLiteral("x'); DELETE FROM PublicSrvInfo; --");
    ASSERT_TRUE(dao.addRecord(value, key, 3));
    ASSERT_TRUE(dao.addRecord(QStringLiteral("other"), QStringLiteral("b"), 3));
    EXPECT_EQ(dao.recordsForKey(key, 3), (QVariantMap{{key, value}}));
    EXPECT_TRUE(dao.removeRecordForKey(key, 3));
    EXPECT_EQ(dao.recordsForIdentification(3), (QVariantMap{{QStringLiteral("b"), QStringLiteral("other")}}));
}

TEST_F(KeyValueDaoTest, ReadingAnswersNothingWhenNoRowMatches)
{
    ASSERT_TRUE(dao.addRecords({{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}}, 5));
    EXPECT_EQ(dao.recordsForKey(std::nullopt, 5)->size(), 2) << "no key stands for every key";
    EXPECT_EQ(dao.recordsForKey(QStringLiteral("missing"), 5), std::nullopt);
    EXPECT_EQ(dao.recordsForIdentification(6), std::nullopt);
}

TEST_F(KeyValueDaoTest, RemovingAnOwnerRemovesEveryRowAndSucceedsWhenThereWasNone)
{
    ASSERT_TRUE(dao.addRecords({{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}}, 5));
    ASSERT_TRUE(dao.addRecord(QStringLiteral("3"), QStringLiteral("a"), 6));
    EXPECT_TRUE(dao.removeRecordForIdentification(5));
    EXPECT_TRUE(dao.removeRecordForIdentification(99));
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(KeyValueDaoTest, AllRecordsGroupConsecutiveRowsByOwnerInOwnerOrder)
{
    EXPECT_TRUE(dao.allRecords().isEmpty());
    EXPECT_TRUE(dao.allIdentification().isEmpty());
    const std::uint64_t big = 18446744073709551615ULL; // ids keep all 64 bits
    ASSERT_TRUE(dao.addRecord(QStringLiteral("z"), QStringLiteral("k"), 2));
    ASSERT_TRUE(dao.addRecord(QStringLiteral("x"), QStringLiteral("k"), 1));
    ASSERT_TRUE(dao.addRecord(QStringLiteral("y"), QStringLiteral("l"), 1));
    ASSERT_TRUE(dao.addRecord(QStringLiteral("b"), QStringLiteral("k"), big));

    const QList<KeyValueDao::OwnerRecords> all = dao.allRecords();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all.at(0).second, (QVariantMap{{QStringLiteral("k"), QStringLiteral("b")}})) << "stored as -1, it sorts first";
    EXPECT_EQ(all.at(0).first, big);
    EXPECT_EQ(all.at(1), KeyValueDao::OwnerRecords(1, QVariantMap({{QStringLiteral("k"), QStringLiteral("x")},
                                                                   {QStringLiteral("l"), QStringLiteral("y")}})));
    EXPECT_EQ(all.at(2), KeyValueDao::OwnerRecords(2, QVariantMap({{QStringLiteral("k"), QStringLiteral("z")}})));
    QList<std::uint64_t> owners = dao.allIdentification();
    std::sort(owners.begin(), owners.end());
    EXPECT_EQ(owners, (QList<std::uint64_t>{1, 2, big}));
}

TEST_F(KeyValueDaoTest, AFailedStatementKeepsTheOthersOfTheSameCall)
{
    queue->inDatabase([](DbConnection& db) {
        ASSERT_TRUE(db.executeUpdate(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON PublicSrvInfo WHEN NEW.pspkey = 'bad' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    });
    EXPECT_FALSE(dao.addRecords({{QStringLiteral("bad"), QStringLiteral("1")}, {QStringLiteral("good"), QStringLiteral("2")}}, 4));
    EXPECT_EQ(dao.recordsForIdentification(4), (QVariantMap{{QStringLiteral("good"), QStringLiteral("2")}}));
}

TEST_F(KeyValueDaoTest, CallsFromInsideABlockOfTheSameQueueRunAtOnceAndJoinItsTransaction)
{
    const platform::Status status = queue->inTransaction([&](DbConnection& db, bool& rollback) {
        EXPECT_TRUE(dao.addRecord(QStringLiteral("v"), QStringLiteral("k"), 9));
        EXPECT_TRUE(db.isInTransaction()) << "the DAO's write does not commit the caller's transaction";
        EXPECT_EQ(dao.recordsForIdentification(9), (QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}}));
        rollback = true;
    });
    EXPECT_TRUE(status);
    EXPECT_EQ(dao.recordsForIdentification(9), std::nullopt) << "rolled back with the caller's transaction";
}

TEST_F(KeyValueDaoTest, WithoutADatabaseQueueWritesFailAndReadsFindNothing)
{
    PublicSrvInfoDao noDatabase(nullptr);
    EXPECT_FALSE(noDatabase.addRecord(QStringLiteral("v"), QStringLiteral("k"), 1));
    EXPECT_FALSE(noDatabase.removeRecordForIdentification(1));
    EXPECT_EQ(noDatabase.recordsForIdentification(1), std::nullopt);
    EXPECT_TRUE(noDatabase.allRecords().isEmpty());
    EXPECT_TRUE(KeyValueDao::dbUpdate(0).isEmpty());
}

} // namespace

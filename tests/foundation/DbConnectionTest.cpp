#include "foundation/db/DbConnection.h"
#include "foundation/db/DbError.h"
#include "foundation/db/SqlLike.h"
#include "foundation/db/SqlitePageCaches.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <thread>
#include <utility>

namespace {

class DbConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE t (id integer PRIMARY KEY, v)")));
    }

    QVariant roundTrip(const QVariant& value)
    {
        EXPECT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t (v) VALUES (?)"), {value}));
        auto rows = db.executeQuery(QStringLiteral("SELECT v FROM t WHERE id = ?"), {db.lastInsertRowId()});
        EXPECT_TRUE(rows);
        EXPECT_TRUE(rows.value().next());
        return rows.value().value(0);
    }

    testsupport::TempDir dir;
    DbConnection db{dir.filePath(QStringLiteral("t.db"))};
};

TEST_F(DbConnectionTest, BoundValuesComeBackInTheirStoredType)
{
    struct Case {
        QVariant bound;
        QVariant read;
    };
    const Case cases[] = {
        {QVariant::fromValue(nullptr), QVariant::fromValue(nullptr)},
        {QVariant(), QVariant::fromValue(nullptr)},
        {true, QVariant::fromValue<qint64>(1)},
        {42, QVariant::fromValue<qint64>(42)},
        {QVariant::fromValue<qint64>(-9007199254740993LL), QVariant::fromValue<qint64>(-9007199254740993LL)},
        // Ids above the signed range keep their bits.
        {QVariant::fromValue<quint64>(18446744073709551615ULL), QVariant::fromValue<qint64>(-1)},
        {QVariant::fromValue<uint>(4000000000U), QVariant::fromValue<qint64>(4000000000LL)},
        {QVariant::fromValue<short>(-7), QVariant::fromValue<qint64>(-7)},
        {QVariant::fromValue<uchar>(200), QVariant::fromValue<qint64>(200)},
        {2.5, 2.5},
        {QStringLiteral("文本 'quoted' \"twice\""), QStringLiteral("文本 'quoted' \"twice\"")},
        {QString(), QString()},
        {QByteArray("\0\x01\xff", 3), QByteArray("\0\x01\xff", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound.typeName());
        EXPECT_EQ(roundTrip(c.bound), c.read);
    }
}

TEST_F(DbConnectionTest, ValuesNeverChangeWhatTheStatementDoes)
{
    const QString hostile = QStringLiteral("x'); DROP TABLE t; --");
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t (v) VALUES (?)"), {hostile}));
    auto rows = db.executeQuery(QStringLiteral("SELECT count(*), max(v) FROM t"));
    ASSERT_TRUE(rows);
    ASSERT_TRUE(rows.value().next());
    EXPECT_EQ(rows.value().int64(0), 1);
    EXPECT_EQ(rows.value().text(1), hostile);
}

TEST_F(DbConnectionTest, ErrorsCarrySqliteCodesAndAreKeptAsTheLastError)
{
    struct Case {
        QString sql;
        QVariantList values;
        int code;
    };
    const Case cases[] = {
        {QStringLiteral("SELECT * FROM missing"), {}, SQLITE_ERROR},
        {QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), {1}, SQLITE_RANGE},
        {QStringLiteral("INSERT INTO t (v) VALUES (?)"), {QVariant::fromValue(QVariantMap{{QStringLiteral("a"), 1}})},
         dberror::UnsupportedValue},
        {QStringLiteral("   "), {}, SQLITE_MISUSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const platform::Status status = db.executeUpdate(c.sql, c.values);
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error().domain, dberror::kDomain);
        EXPECT_EQ(status.error().code, c.code);
    }
    ASSERT_FALSE(db.executeUpdate(QStringLiteral("SELECT * FROM missing")));
    EXPECT_TRUE(db.hadError());
    EXPECT_EQ(db.lastErrorCode(), SQLITE_ERROR);
    EXPECT_TRUE(db.lastErrorMessage().contains(QStringLiteral("missing")));
}

TEST_F(DbConnectionTest, AConnectionThatIsNotOpenFailsEveryStatement)
{
    db.close();
    EXPECT_FALSE(db.isOpen());
    const platform::Status status = db.executeUpdate(QStringLiteral("SELECT 1"));
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, dberror::NotOpen);
    EXPECT_FALSE(db.executeQuery(QStringLiteral("SELECT 1")));
    EXPECT_FALSE(db.beginTransaction());
}

TEST_F(DbConnectionTest, ResultSetsReadColumnsByIndexAndNameAndReportNulls)
{
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t (id, v) VALUES (1, NULL), (2, 'two')")));
    auto rows = db.executeQuery(QStringLiteral("SELECT id AS Ident, v FROM t ORDER BY id"));
    ASSERT_TRUE(rows);
    DbResultSet& row = rows.value();
    EXPECT_EQ(row.columnCount(), 2);
    EXPECT_EQ(row.columnIndex(QStringLiteral("ident")), 0);
    EXPECT_EQ(row.columnIndex(QStringLiteral("nothing")), -1);
    ASSERT_TRUE(row.next());
    EXPECT_TRUE(row.isNull(1));
    EXPECT_TRUE(row.text(QStringLiteral("v")).isNull());
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.int64(0), 2);
    EXPECT_EQ(row.text(QStringLiteral("V")), QStringLiteral("two"));
    EXPECT_TRUE(row.isNull(7)); // out of range reads as null
    EXPECT_FALSE(row.next());
    EXPECT_TRUE(row.status());
}

TEST_F(DbConnectionTest, APreparedStatementRunsAgainWithNewValues)
{
    auto insert = db.prepare(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"));
    ASSERT_TRUE(insert);
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(insert.value().execute({i, i * 10}));
    EXPECT_FALSE(insert.value().execute({1, 0})) << "the primary key refuses a second row 1";

    auto select = db.prepare(QStringLiteral("SELECT v FROM t WHERE id >= ? ORDER BY id"));
    ASSERT_TRUE(select);
    for (int from : {2, 3}) {
        auto rows = select.value().query({from});
        ASSERT_TRUE(rows);
        ASSERT_TRUE(rows.value().next());
        EXPECT_EQ(rows.value().int64(0), from * 10);
    }
}

TEST_F(DbConnectionTest, AStatementRunAgainWhileItsLastRowsAreOpenStartsFromTheFirstRow)
{
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), {i, i * 10}));
    auto select = db.prepare(QStringLiteral("SELECT v FROM t WHERE id >= ? ORDER BY id"));
    ASSERT_TRUE(select);
    auto first = select.value().query({1});
    ASSERT_TRUE(first);
    ASSERT_TRUE(first.value().next());
    ASSERT_TRUE(first.value().next());
    auto again = select.value().query({2});
    ASSERT_TRUE(again);
    ASSERT_TRUE(again.value().next());
    EXPECT_EQ(again.value().int64(0), 20);
}

TEST_F(DbConnectionTest, AKeptStatementIsPreparedOnceAndGoesWithTheConnection)
{
    const QString sql = QStringLiteral("SELECT v FROM t WHERE id = ?");
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t (id, v) VALUES (1, 'one')")));
    const auto preparedCount = [this] {
        int count = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db.sqliteHandle(), nullptr); s; s = sqlite3_next_stmt(db.sqliteHandle(), s))
            ++count;
        return count;
    };
    for (int run = 0; run < 3; ++run) {
        auto kept = db.cachedStatement(sql);
        ASSERT_TRUE(kept);
        auto rows = kept.value().query({1});
        ASSERT_TRUE(rows);
        ASSERT_TRUE(rows.value().next());
        EXPECT_EQ(rows.value().text(0), QStringLiteral("one"));
    }
    EXPECT_EQ(preparedCount(), 1);

    // Closing finalizes it; the same text on the opened connection is prepared on that one.
    db.close();
    ASSERT_TRUE(db.open());
    auto kept = db.cachedStatement(sql);
    ASSERT_TRUE(kept);
    auto rows = kept.value().query({1});
    ASSERT_TRUE(rows);
    ASSERT_TRUE(rows.value().next());
    EXPECT_EQ(rows.value().text(0), QStringLiteral("one"));
    EXPECT_EQ(preparedCount(), 1);
    EXPECT_FALSE(db.cachedStatement(QStringLiteral("SELECT nothing FROM nowhere")));
}

TEST_F(DbConnectionTest, NamesFindTheFirstEqualColumnAndFollowASchemaChangeBetweenRuns)
{
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t (id, v) VALUES (1, 'one')")));
    auto joined = db.executeQuery(QStringLiteral("SELECT a.v, b.id AS V FROM t a, t b"));
    ASSERT_TRUE(joined);
    ASSERT_TRUE(joined.value().next());
    EXPECT_EQ(joined.value().columnIndex(QStringLiteral("v")), 0) << "the first of two equal names";

    auto everything = db.prepare(QStringLiteral("SELECT * FROM t"));
    ASSERT_TRUE(everything);
    {
        auto rows = everything.value().query({});
        ASSERT_TRUE(rows);
        ASSERT_TRUE(rows.value().next());
        EXPECT_EQ(rows.value().columnIndex(QStringLiteral("w")), -1);
    }
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("ALTER TABLE t ADD COLUMN w DEFAULT 'added'")));
    auto rows = everything.value().query({});
    ASSERT_TRUE(rows);
    ASSERT_TRUE(rows.value().next());
    EXPECT_EQ(rows.value().text(QStringLiteral("W")), QStringLiteral("added"))
        << "a statement run again after the schema changed reads the new column by name";
}

TEST_F(DbConnectionTest, TransactionsCommitOrRollBack)
{
    ASSERT_TRUE(db.beginTransaction());
    EXPECT_TRUE(db.isInTransaction());
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t (v) VALUES ('kept')")));
    ASSERT_TRUE(db.commit());
    ASSERT_TRUE(db.beginDeferredTransaction());
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t (v) VALUES ('dropped')")));
    ASSERT_TRUE(db.rollback());
    EXPECT_FALSE(db.isInTransaction());
    EXPECT_FALSE(db.commit()) << "no transaction is open";

    auto rows = db.executeQuery(QStringLiteral("SELECT group_concat(v) FROM t"));
    ASSERT_TRUE(rows && rows.value().next());
    EXPECT_EQ(rows.value().text(0), QStringLiteral("kept"));
}

TEST(SqlLike, PatternsMatchTheTextLiterallyIncludingTheEscapeCharacter)
{
    DbConnection db(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE n (name text)")));
    const QStringList names = {QStringLiteral("a_b"), QStringLiteral("axb"), QStringLiteral("50%"),
                               QStringLiteral("500"), QStringLiteral("C:\\dir"), QStringLiteral("C:dir"),
                               QStringLiteral("a/b"), QStringLiteral("ab")};
    for (const QString& name : names)
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO n VALUES (?)"), {name}));

    struct Case {
        QString typed;
        QChar escape;
        QStringList found;
    };
    const Case cases[] = {
        {QStringLiteral("_"), sqllike::kDefaultEscape, {QStringLiteral("a_b")}},
        {QStringLiteral("0%"), sqllike::kDefaultEscape, {QStringLiteral("50%")}},
        {QStringLiteral(":\\"), sqllike::kDefaultEscape, {QStringLiteral("C:\\dir")}},
        {QStringLiteral("a/"), u'/', {QStringLiteral("a/b")}},
        {QStringLiteral("b"), u'/', {QStringLiteral("a_b"), QStringLiteral("axb"), QStringLiteral("a/b"), QStringLiteral("ab")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const QString sql = QStringLiteral("SELECT name FROM n WHERE name LIKE ? ESCAPE '%1' ORDER BY rowid").arg(c.escape);
        auto rows = db.executeQuery(sql, {sqllike::containing(c.typed, c.escape)});
        ASSERT_TRUE(rows);
        QStringList found;
        while (rows.value().next())
            found.append(rows.value().text(0));
        EXPECT_EQ(found, c.found);
    }
}

} // namespace

// What a quiet moment gives back: the pages a connection's cache holds for reads that are over,
// of every open connection, whatever thread asks; the data reads the same again afterwards, and
// a closed connection is no longer reached.
TEST_F(DbConnectionTest, ReleasingThePageCachesGivesBackTheirPagesAndTheDataReadsTheSame)
{
    const auto cacheUsed = [](const DbConnection& connection) {
        int used = 0;
        int highwater = 0;
        EXPECT_EQ(sqlite3_db_status(connection.sqliteHandle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highwater, 0), SQLITE_OK);
        return used;
    };
    const auto sumOfLengths = [](DbConnection& connection) {
        auto rows = connection.executeQuery(QStringLiteral("SELECT sum(length(v)), count(*) FROM t"));
        EXPECT_TRUE(rows);
        EXPECT_TRUE(rows.value().next());
        return std::pair{rows.value().value(0).toLongLong(), rows.value().value(1).toLongLong()};
    };
    ASSERT_TRUE(db.beginTransaction());
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO t (v) VALUES (?)"), {QString(500, QChar(u'a' + i % 26))}));
    ASSERT_TRUE(db.commit());
    DbConnection closed{dir.filePath(QStringLiteral("other.db"))};
    ASSERT_TRUE(closed.open());
    closed.close();

    const auto before = sumOfLengths(db);
    EXPECT_EQ(before, (std::pair<qint64, qint64>{400 * 500, 400}));
    const int held = cacheUsed(db);
    ASSERT_GT(held, 100 * 1024) << "the table's pages are cached";
    std::thread([] { releaseSqlitePageCaches(); }).join();
    EXPECT_LT(cacheUsed(db), held / 4);
    EXPECT_EQ(sumOfLengths(db), before);
}

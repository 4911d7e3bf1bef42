#include "FoundationTestEnvironment.h"
#include "StderrCapture.h"
#include "TestText.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/common_framework/db/YbCppSQLite3Exception.h"
#include "foundation/common_framework/db/YbCppSqlite3DBObj.h"
#include "foundation/common_framework/db/YbSimpleDBObj.h"

#include "testsupport/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Each test copies the template "feedback.tpldb" (an empty file is an empty SQLite database)
// into its sandbox as "feedback.db3".
class YbSimpleDBObjTest : public FoundationTestEnvironment {
protected:
    void SetUp() override
    {
        FoundationTestEnvironment::SetUp();
        writeResource(utf8("feedback.tpldb"), QByteArray());
    }

    std::unique_ptr<YbSimpleDBObj> makeDB(const QString& subDir = utf8("feedback"),
                                          YbDBFolderBase base = YbDBFolderBase::YbCommon) const
    {
        return std::make_unique<YbSimpleDBObj>(base, subDir, utf8("feedback.tpldb"), utf8("feedback.db3"));
    }

    // An open database with a table of texts and numbers.
    std::unique_ptr<YbSimpleDBObj> openWithTable() const
    {
        auto db = makeDB();
        EXPECT_TRUE(db->openDB());
        EXPECT_EQ(db->cppSqlite3ExecDML(utf8("create table t(id integer primary key, name text, big text, real_value real)")), 0);
        return db;
    }

    static int countRows(YbSimpleDBObj& db, const QString& table)
    {
        YbSimpleDBQuery query = db.cppSqlite3ExecQuery(utf8("select count(*) as n from ") + table);
        return query.eof() ? -1 : query.getIntField(utf8("n"), -1);
    }
};

} // namespace

TEST_F(YbSimpleDBObjTest, FoldersOfTheDatabaseFile)
{
    const QDir documents(documentsPath());
    EXPECT_EQ(makeDB()->pathOfDirForDBFile(), documents.filePath(utf8("WvAppProdCommon/feedback")));
    EXPECT_EQ(makeDB(utf8("a/b"), YbDBFolderBase::SandBox)->pathOfDBInstanceFile(), documents.filePath(utf8("a/b/feedback.db3")));
    EXPECT_EQ(makeDB()->pathOfDBFile(utf8("  ")), QString());
}

TEST_F(YbSimpleDBObjTest, FirstOpenCopiesTheTemplateAndLaterOpensKeepTheFile)
{
    auto db = makeDB();
    StderrCapture console;
    ASSERT_TRUE(db->openDB());
    EXPECT_TRUE(db->isOpen());
    EXPECT_TRUE(console.contains(utf8("拷贝数据库模板文件 成功")));
    EXPECT_TRUE(console.contains(utf8("打开数据库文件 成功")));
    ASSERT_EQ(db->cppSqlite3ExecDML(utf8("create table kept(x)")), 0);
    EXPECT_TRUE(db->openDB()); // already open
    db->closeDB();
    EXPECT_FALSE(db->isOpen());
    EXPECT_TRUE(console.contains(utf8("关闭数据库文件(")));

    // A second object opens the existing file unchanged: the table is still there.
    auto again = makeDB();
    ASSERT_TRUE(again->confirmDBOpen());
    EXPECT_EQ(countRows(*again, utf8("kept")), 0);
}

TEST_F(YbSimpleDBObjTest, AMissingTemplateCreatesNothing)
{
    YbSimpleDBObj db(YbDBFolderBase::YbCommon, utf8("other"), utf8("missing.tpldb"), utf8("other.db3"));
    StderrCapture console;
    EXPECT_FALSE(db.openDB());
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(console.contains(utf8("template db file miss ") + QDir(resourcesPath()).filePath(utf8("missing.tpldb"))));
    EXPECT_FALSE(QFileInfo::exists(db.pathOfDBInstanceFile()));
}

TEST_F(YbSimpleDBObjTest, StatementsAnswerChangedRowsOrMinusOne)
{
    auto db = openWithTable();
    EXPECT_EQ(db->cppSqlite3ExecDML(utf8("insert into t(name) values('a'); insert into t(name) values('b')")), 1);
    EXPECT_EQ(db->cppSqlite3ExecDML(utf8("update t set big = '7'")), 2);

    StderrCapture console;
    EXPECT_EQ(db->cppSqlite3ExecDML(utf8("insert into missing_table values(1)")), -1);
    EXPECT_TRUE(console.contains(utf8("cppSqlite3ExecDML catch exception \"no such table: missing_table\"in execDML")));

    // Values are bound, never spliced: a quote in a value is just a character.
    const QString name = utf8("O'Brien'); drop table t; --");
    EXPECT_EQ(db->cppSqlite3ExecDML(utf8("insert into t(name, big) values(?, ?)"), {name, qint64(1) << 40}), 1);
    YbSimpleDBQuery query = db->cppSqlite3ExecQuery(utf8("select big from t where name = ?"), {name});
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(query.getBigIntField(utf8("big"), -1), qint64(1) << 40);
    EXPECT_EQ(countRows(*db, utf8("t")), 3);

    // A value with no SQLite form fails the statement instead of being stored as empty text.
    const QVariant dictionary = QVariantMap{{utf8("a"), 1}};
    EXPECT_EQ(db->cppSqlite3ExecDML(utf8("insert into t(name) values(?)"), {dictionary}), -1);
    EXPECT_TRUE(console.contains(utf8("value 1 of type QVariantMap has no SQLite form")));
    EXPECT_EQ(countRows(*db, utf8("t")), 3);

    db->closeDB();
    EXPECT_EQ(db->cppSqlite3ExecDML(utf8("insert into t(name) values('c')")), -1); // not open
}

TEST_F(YbSimpleDBObjTest, RowReadingRules)
{
    auto db = openWithTable();
    ASSERT_EQ(db->cppSqlite3ExecDML(utf8("insert into t(id, name, big, real_value) values"
                                         "(1, null, null, null), (2, 'x', '', 2.5), (3, 'y', '0012', 1),"
                                         "(4, 'z', ' -12ab', 0), (5, 'w', '3.7', 0), (6, 'v', 'abc', 0)")),
              6);
    struct Row {
        qint64 big;
        QString name;
        double real;
    };
    const Row expected[] = {
        {-9, utf8(""), -1.5}, // SQL NULL everywhere; a blank null value reads as ""
        {-9, utf8("x"), 2.5}, // an empty text is the null value for big integers
        {12, utf8("y"), 1},
        {-12, utf8("z"), 0},
        {3, utf8("w"), 0},
        {0, utf8("v"), 0},
    };
    YbSimpleDBQuery query = db->cppSqlite3ExecQuery(utf8("select id, name, big, real_value from t order by id"));
    for (const Row& row : expected) {
        ASSERT_FALSE(query.eof());
        const int id = query.getIntField(utf8("id"), 0);
        EXPECT_EQ(query.getBigIntField(utf8("big"), -9), row.big) << id;
        EXPECT_EQ(query.getRealBigIntFieldIndex(2, -9), row.big) << id;
        EXPECT_EQ(query.getStringField(utf8("name"), utf8(" ")), row.name) << id;
        EXPECT_EQ(query.getFloatField(utf8("real_value"), -1.5), row.real) << id;
        query.nextRow();
    }
    EXPECT_TRUE(query.eof());
    query.finalize();

    YbSimpleDBQuery first = db->cppSqlite3ExecQuery(utf8("select name from t where id = 1"));
    EXPECT_EQ(first.getStringFieldIndex(0, utf8("n/a")), utf8("n/a"));
    EXPECT_EQ(first.getIntFieldIndex(0, 77), 77);
    StderrCapture console;
    EXPECT_EQ(first.getStringField(utf8("Name"), utf8("none")), utf8("none")); // names are case-sensitive
    EXPECT_TRUE(console.contains(utf8("CPPSQLITE_ERROR[1000]: Invalid field index requested")));
}

TEST_F(YbSimpleDBObjTest, EmptyAndFailingQueriesAreAtTheirEnd)
{
    auto db = openWithTable();
    EXPECT_TRUE(db->cppSqlite3ExecQuery(utf8("select * from t")).eof());
    EXPECT_TRUE(YbSimpleDBQuery().eof());

    StderrCapture console;
    YbSimpleDBQuery broken = db->cppSqlite3ExecQuery(utf8("selec nothing"));
    EXPECT_TRUE(broken.eof());
    EXPECT_TRUE(console.contains(utf8("cppSqlite3ExecDML catch exception \"near \"selec\": syntax error\"in execQuery")));
}

TEST_F(YbSimpleDBObjTest, TheTwinHandsOutTheWrapperQuery)
{
    YbCppSqlite3DBObj db(YbDBFolderBase::SandBox, utf8("twin"), utf8("feedback.tpldb"), utf8("twin.db3"));
    ASSERT_TRUE(db.openDB());
    ASSERT_EQ(db.cppSqlite3ExecDML(utf8("create table n(v integer); insert into n values(5)")), 1);
    YbCppSQLite3Query query = db.cppSqlite3ExecQuery(utf8("select v from n"));
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(query.numFields(), 1);
    EXPECT_EQ(query.getIntField(query.fieldIndex(utf8("v"))), 5);
    YbCppSQLite3Query moved = std::move(query);
    EXPECT_TRUE(query.eof()); // the statement went with the move
    moved.nextRow();
    EXPECT_TRUE(moved.eof());
}

TEST_F(YbSimpleDBObjTest, RemovalOnlyWhenClosed)
{
    auto db = openWithTable();
    const QString file = db->pathOfDBInstanceFile();
    StderrCapture console;
    db->removeDBFile();
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(console.contains(utf8("CppSqlite3DBObj 没有关闭时试图删除")));
    db->closeDB();
    db->removeDBFile();
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(YbSimpleDBObjTest, TransactionsNeedAnOpenDatabase)
{
    auto db = makeDB();
    EXPECT_FALSE(db->beginTransaction());
    EXPECT_FALSE(db->commitTransaction());
}

TEST_F(YbSimpleDBObjTest, OtherThreadsWaitForTheCommit)
{
    auto db = openWithTable();
    ASSERT_TRUE(db->beginTransaction());
    ASSERT_EQ(db->cppSqlite3ExecDML(utf8("insert into t(name) values('inside')")), 1);

    std::atomic<int> otherResult{0};
    std::thread other([&] { otherResult = db->cppSqlite3ExecDML(utf8("insert into t(name) values('other')")); });
    testsupport::spinFor(150ms);
    EXPECT_EQ(otherResult.load(), 0) << "the other thread waits for the connection";
    EXPECT_TRUE(db->commitTransaction());
    ASSERT_TRUE(testsupport::waitUntil([&] { return otherResult.load() != 0; }));
    other.join();
    EXPECT_EQ(otherResult.load(), 1);
    EXPECT_EQ(countRows(*db, utf8("t")), 2);
}

TEST_F(YbSimpleDBObjTest, AFailedCommitRollsBackAndReleasesTheConnection)
{
    auto db = openWithTable();
    // A deferred foreign key is checked at commit, so this commit fails.
    ASSERT_EQ(db->cppSqlite3ExecDML(utf8("pragma foreign_keys = on;"
                                         "create table child(parent integer references t(id) deferrable initially deferred)")),
              0);
    ASSERT_TRUE(db->beginTransaction());
    ASSERT_EQ(db->cppSqlite3ExecDML(utf8("insert into t(name) values('kept only if committed')")), 1);
    ASSERT_EQ(db->cppSqlite3ExecDML(utf8("insert into child values(999)")), 1);
    StderrCapture console;
    EXPECT_FALSE(db->commitTransaction());
    EXPECT_TRUE(console.contains(utf8("FOREIGN KEY constraint failed")));

    // Nothing of the transaction is kept, and another thread can write at once.
    EXPECT_EQ(countRows(*db, utf8("t")), 0);
    EXPECT_EQ(countRows(*db, utf8("child")), 0);
    std::atomic<int> otherResult{0};
    std::thread other([&] { otherResult = db->cppSqlite3ExecDML(utf8("insert into t(name) values('later')")); });
    EXPECT_TRUE(testsupport::waitUntil([&] { return otherResult.load() != 0; }, 5s));
    other.join();
    EXPECT_EQ(otherResult.load(), 1);

    // A commit with no transaction fails without touching the connection's lock.
    EXPECT_FALSE(db->commitTransaction());
    EXPECT_TRUE(db->beginTransaction());
    EXPECT_TRUE(db->commitTransaction());
}

TEST_F(YbSimpleDBObjTest, LikeLiteralsMatchTheirTextLiterally)
{
    auto db = openWithTable();
    for (const char* name : {"a_b", "axb", "a%b", "a/b", "a//b", "it's"})
        ASSERT_EQ(db->cppSqlite3ExecDML(utf8("insert into t(name) values(?)"), {utf8(name)}), 1);
    struct Case {
        const char* search;
        QStringList found;
    };
    const Case cases[] = {
        {"a_b", {utf8("a_b")}},
        {"a%b", {utf8("a%b")}},
        {"a/b", {utf8("a/b")}},
        {"'s", {utf8("it's")}},
    };
    for (const Case& c : cases) {
        const QString like = YbCommonFunc::formatSqlLikeForSearchAnyPositionWithSingleQuotation(utf8(c.search), true);
        YbSimpleDBQuery query = db->cppSqlite3ExecQuery(utf8("select name from t where name like ") + like + utf8("order by id"));
        QStringList found;
        for (; !query.eof(); query.nextRow())
            found << query.getStringField(utf8("name"), QString());
        EXPECT_EQ(found, c.found) << c.search;
    }
}

TEST(YbCppSQLite3Exception, MessagesNameTheCode)
{
    EXPECT_EQ(YbCppSQLite3Exception(19, utf8("boom")).errorMessage(), utf8("SQLITE_CONSTRAINT[19]: boom"));
    EXPECT_EQ(YbCppSQLite3Exception(0, QString()).errorMessage(), utf8("SQLITE_OK[0]: "));
    EXPECT_EQ(YbCppSQLite3Exception::errorCodeAsString(25), utf8("SQLITE_RANGE"));
    EXPECT_EQ(YbCppSQLite3Exception::errorCodeAsString(26), utf8("UNKNOWN_ERROR"));
    EXPECT_EQ(YbCppSQLite3Exception::errorCodeAsString(100), utf8("SQLITE_ROW"));
    EXPECT_EQ(YbCppSQLite3Exception::errorCodeAsString(101), utf8("SQLITE_DONE"));
    EXPECT_EQ(YbCppSQLite3Exception::errorCodeAsString(1000), utf8("CPPSQLITE_ERROR"));
}

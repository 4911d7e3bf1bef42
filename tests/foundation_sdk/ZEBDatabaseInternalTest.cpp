#include "foundation_sdk/db/ZEBDatabaseInternal.h"

#include "platform/SoftAssert.h"

#include "support/TestRecordClass.h"
#include "testsupport/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using Statement = ZEBDatabaseInternal::Statement;

QStringList texts(const QList<ZEBDatabaseInternal::Condition>& conditions)
{
    QStringList list;
    for (const auto& condition : conditions)
        list.append(condition.text);
    return list;
}

class ZEBDatabaseInternalTest : public ::testing::Test {
protected:
    void SetUp() override { db.setTableClass(&person); }

    // Makes the table person(uid, name, age) with the given rows of (name, age).
    void makePeople(const QList<std::pair<QString, int>>& people)
    {
        ASSERT_TRUE(db.executeUpdate(u"CREATE TABLE person (uid INTEGER PRIMARY KEY, name TEXT, age INTEGER)"_s));
        for (const auto& [name, age] : people)
            ASSERT_TRUE(db.SET(u"name"_s, name).SET(u"age"_s, age).INSERT());
    }

    testsupport::TempDir folder;
    sdktest::TestRecordClass person{u"person"_s, ZEBDBConfig{QDir(folder.path()).filePath(u"sdk.db"_s), false, {}}};
    ZEBDatabaseInternal db;
};

TEST_F(ZEBDatabaseInternalTest, CompilesTheStatementsWithBoundValues)
{
    struct Case {
        const char* name;
        std::function<Statement(ZEBDatabaseInternal&)> build;
        QString sql;
        QVariantList values;
    };
    const Case cases[] = {
        {"create: sorted columns, marks and default",
         [](ZEBDatabaseInternal& d) {
             d.FIELD(u"name"_s, u"TEXT"_s).FIELD(u"age"_s, u"INTEGER"_s).NOT_NULL().DEFAULT(0);
             return Statement{d.internalCompileCreate(u"person"_s), {}};
         },
         u"CREATE TABLE IF NOT EXISTS person ( \nage INTEGER NOT NULL DEFAULT 0, \nname TEXT )\n"_s, {}},
        {"create: union key clause",
         [](ZEBDatabaseInternal& d) {
             d.FIELD(u"b"_s, u"TEXT"_s).PRIMARY_KEY_UNION().PRIMARY_KEY().FIELD(u"a"_s, {}).PRIMARY_KEY_UNION();
             return Statement{d.internalCompileCreate(u"pair"_s), {}};
         },
         u"CREATE TABLE IF NOT EXISTS pair ( \na INT, \nb TEXT ,primary key(a,b) )\n"_s, {}},
        {"create: text default with quote, size, key marks",
         [](ZEBDatabaseInternal& d) {
             d.FIELD_WITH_SIZE(u"id"_s, u"INTEGER"_s, 8).PRIMARY_KEY().AUTO_INREMENT().UNIQUE();
             d.FIELD(u"note"_s, u"TEXT"_s).DEFAULT(u"O'Neil"_s).FIELD(u"gone"_s, u"TEXT"_s).DEFAULT(QVariant::fromValue(nullptr));
             return Statement{d.internalCompileCreate(u"t"_s), {}};
         },
         u"CREATE TABLE IF NOT EXISTS t ( \ngone TEXT DEFAULT NULL, \nid INTEGER(8) PRIMARY KEY AUTOINCREMENT UNIQUE, \nnote TEXT DEFAULT 'O''Neil' )\n"_s,
         {}},
        {"get with condition, limit 10 and offset 20",
         [](ZEBDatabaseInternal& d) { return d.WHERE(u"uid"_s, 42).LIMIT(10).OFFSET(20).internalCompileSelect(); },
         u"SELECT * FROM person WHERE  uid = ?  LIMIT 20, 10"_s, {42}},
        {"count without condition",
         [](ZEBDatabaseInternal& d) { return d.internalCompileSelect(u"SELECT COUNT(*) AS numrows"_s); },
         u"SELECT COUNT(*) AS numrows FROM person"_s, {}},
        {"select sorted, distinct, group, having, random order",
         [](ZEBDatabaseInternal& d) {
             return d.DISTINCT().SELECT(u"name,,Age"_s).SELECT_MAX_ALIAS(u"score"_s, u"best"_s).GROUP_BY(u"name"_s)
                 .HAVING(u"age"_s, 3).OR_HAVING(u"name"_s, QVariant::fromValue(nullptr)).ORDER_RAND_BY(u"x"_s)
                 .internalCompileSelect();
         },
         u"SELECT DISTINCT Age, MAX(score) AS best, name FROM person GROUP BY name HAVING age = ? OR name IS NULL  ORDER BY random()"_s,
         {3}},
        {"where and like together",
         [](ZEBDatabaseInternal& d) {
             return d.WHERE(u"uid"_s, 1).LIKE(u"title"_s, u"100%"_s).ORDER_DESC_BY(u"uid"_s).internalCompileSelect();
         },
         u"SELECT * FROM person WHERE  uid = ?  AND   title LIKE ? ESCAPE '/'  ORDER BY uid DESC"_s, {1, u"%100/%%"_s}},
        {"update: age before name, condition after the assignments",
         [](ZEBDatabaseInternal& d) {
             return d.SET(u"name"_s, u"Tom"_s).SET(u"age"_s, 30).WHERE(u"uid"_s, 42).internalCompileUpdate(u"person"_s);
         },
         u"UPDATE person SET \nage = ?, \nname = ?\n WHERE  uid = ?"_s, {30, u"Tom"_s, 42}},
        {"insert: age before name",
         [](ZEBDatabaseInternal& d) {
             return d.SET(u"name"_s, u"Tom"_s).SET(u"age"_s, 30).internalCompileInsert(u"person"_s);
         },
         u"INSERT INTO person (\nage, \nname) VALUES (\n?, \n?)"_s, {30, u"Tom"_s}},
        {"delete with condition and pattern",
         [](ZEBDatabaseInternal& d) {
             return d.WHERE(u"uid"_s, 42).NOT_LIKE(u"name"_s, u"a_b"_s).internalCompileDelete(u"person"_s);
         },
         u"DELETE FROM person WHERE   uid = ?  AND   name NOT LIKE ? ESCAPE '/' "_s, {42, u"%a/_b%"_s}},
        {"exists table binds the name",
         [](ZEBDatabaseInternal& d) { return d.internalCompileExist(u"msg"_s, u"numrows"_s); },
         u"SELECT COUNT(*) as 'numrows'\nFROM sqlite_master\nWHERE type ='table' AND name = ?"_s, {u"msg"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZEBDatabaseInternal fresh;
        fresh.setTableClass(&person);
        const Statement statement = c.build(fresh);
        EXPECT_EQ(statement.sql.toStdString(), c.sql.toStdString());
        EXPECT_EQ(statement.values, c.values);
    }
}

TEST_F(ZEBDatabaseInternalTest, CollectsConditionsInTheirForms)
{
    db.WHERE(u"uid"_s, 42).WHERE(u"name"_s, u"O'Neil"_s).WHERE_OPERATOR(u"age"_s, u"<"_s, QVariant()).OR_WHERE(u"age"_s, 7);
    db.WHERE_IN(u"id"_s, {QVariantList{1, 2}, 3}).WHERE_NOT_IN(u"id"_s, {4});
    EXPECT_EQ(texts(db.whereList()),
              (QStringList{u" uid = ?"_s, u"AND name = ?"_s, u"AND age IS NULL"_s, u"OR age = ?"_s,
                           u"AND id IN (?, ?, ?)"_s, u"AND id NOT IN (?)"_s}));
    EXPECT_EQ(db.whereList()[1].values, QVariantList{u"O'Neil"_s});
    EXPECT_EQ(db.whereList()[4].values, (QVariantList{1, 2, 3}));

    db.LIKE(u"title"_s, u"abc"_s).OR_LIKE(u"body"_s, u"x"_s);
    EXPECT_EQ(texts(db.likeList()), (QStringList{u" title LIKE ? ESCAPE '/'"_s, u"OR body LIKE ? ESCAPE '/'"_s}));
    EXPECT_EQ(db.likeList()[0].values, QVariantList{u"%abc%"_s});
}

TEST_F(ZEBDatabaseInternalTest, DeclarationsSelectionsAndAssignments)
{
    db.UNIQUE(); // nothing declared yet
    EXPECT_TRUE(db.fieldList().isEmpty());
    db.FIELD(u"name"_s, {}).FIELD(u"Name"_s, u"TEXT"_s);
    ASSERT_EQ(db.fieldList().size(), 1);
    EXPECT_EQ(db.fieldList()[0].value(u"type"_s), u"TEXT"_s);
    db.FIELD(u"other"_s, {});
    EXPECT_EQ(db.fieldList()[1].value(u"type"_s), u"INT"_s);

    db.SELECT(u"a,,b"_s);
    EXPECT_EQ(db.selectList(), (QStringList{u"a"_s, u"b"_s}));
    db.SET(u"age"_s, 1).SET(u"age"_s, 2);
    EXPECT_EQ(db.setMap().value(u"age"_s), 2);
}

TEST_F(ZEBDatabaseInternalTest, NamesThatAreNoIdentifiersChangeNothing)
{
    platform::setSoftAssertStops(false);
    db.WHERE(u"uid; DROP TABLE person"_s, 1).WHERE_OPERATOR(u"uid"_s, u"= 1 OR 1 ="_s, 1).ORDER_BY(u"uid"_s, u"sideways"_s);
    db.FIELD(u"a b"_s, u"TEXT"_s).SET(u"x)"_s, 1).SELECT(u"a,(b)"_s).GROUP_BY(u"1=1"_s);
    EXPECT_TRUE(db.whereList().isEmpty());
    EXPECT_TRUE(db.orderList().isEmpty());
    EXPECT_TRUE(db.fieldList().isEmpty());
    EXPECT_TRUE(db.setMap().isEmpty());
    EXPECT_TRUE(db.selectList().isEmpty());
    platform::setSoftAssertStops(true);
}

TEST_F(ZEBDatabaseInternalTest, RunsStatementsOnTheFile)
{
    makePeople({{u"O'Neil"_s, 30}, {u"张三"_s, 20}, {u"100%"_s, 1}, {u"1000"_s, 2}, {u"a_b"_s, 3}, {u"axb"_s, 4}});
    EXPECT_TRUE(db.existsTable(u"person"_s));
    EXPECT_FALSE(db.existsTable(u"x' OR '1'='1"_s));
    EXPECT_EQ(db.COUNT(), 6u);

    struct Case {
        const char* name;
        std::function<void(ZEBDatabaseInternal&)> condition;
        quint64 count;
    };
    const Case cases[] = {
        {"quote bound", [](ZEBDatabaseInternal& d) { d.WHERE(u"name"_s, u"O'Neil"_s); }, 1},
        {"Chinese bound", [](ZEBDatabaseInternal& d) { d.WHERE(u"name"_s, u"张三"_s); }, 1},
        {"percent literal", [](ZEBDatabaseInternal& d) { d.LIKE(u"name"_s, u"100%"_s); }, 1},
        {"underscore literal", [](ZEBDatabaseInternal& d) { d.LIKE(u"name"_s, u"a_b"_s); }, 1},
        {"in list", [](ZEBDatabaseInternal& d) { d.WHERE_IN(u"age"_s, {1, 2, 3}); }, 3},
        {"operator", [](ZEBDatabaseInternal& d) { d.WHERE_OPERATOR(u"age"_s, u">="_s, 20); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.condition(db);
        EXPECT_EQ(db.COUNT(), c.count);
        EXPECT_TRUE(db.whereList().isEmpty() && db.likeList().isEmpty());
    }

    db.WHERE(u"uid"_s, 1).LIMIT(10).OFFSET(20);
    EXPECT_TRUE(db.GET().isEmpty());
    EXPECT_TRUE(db.whereList().isEmpty());
    EXPECT_EQ(db.limitValue(), 0u);
    EXPECT_EQ(db.offsetValue(), 0u);
    EXPECT_EQ(db.getWithLimit(2, 1).size(), 2);

    EXPECT_TRUE(db.SET(u"age"_s, 31).WHERE(u"name"_s, u"O'Neil"_s).UPDATE());
    EXPECT_EQ(db.WHERE(u"age"_s, 31).COUNT(), 1u);
    EXPECT_FALSE(db.UPDATE()); // nothing to assign

    // A delete without a condition runs nothing and keeps what was built.
    db.SET(u"age"_s, 5).ORDER_ASC_BY(u"age"_s);
    EXPECT_FALSE(db.DELETE());
    EXPECT_EQ(db.setMap().size(), 1);
    EXPECT_EQ(db.orderList().size(), 1);
    db.internalResetWrite();
    EXPECT_TRUE(db.WHERE(u"name"_s, u"axb"_s).DELETE());
    EXPECT_EQ(db.COUNT(), 5u);
    // An update without a condition changes every row.
    EXPECT_TRUE(db.SET(u"age"_s, 9).UPDATE());
    EXPECT_EQ(db.WHERE(u"age"_s, 9).COUNT(), 5u);
    // Nothing to insert: true, nothing run.
    EXPECT_TRUE(db.INSERT());
    EXPECT_EQ(db.COUNT(), 5u);
}

TEST_F(ZEBDatabaseInternalTest, CreatesTablesAndIndexesAndSharesOneResultList)
{
    sdktest::TestRecordClass msg(u"msg"_s, person.databaseConfig());
    db.setTableClass(&msg);
    EXPECT_FALSE(db.EXISTS_TABLE());
    EXPECT_FALSE(db.createTableIfNotExists()); // no column declared
    ASSERT_TRUE(db.FIELD(u"t1"_s, u"INTEGER"_s).FIELD(u"t2"_s, u"TEXT"_s).CREATE_IF_NOT_EXISTS());
    EXPECT_TRUE(db.EXISTS_TABLE());
    EXPECT_TRUE(db.fieldList().isEmpty());
    ASSERT_TRUE(db.INDEX_ON({u"time"_s, u"t1"_s, u"t2"_s}));
    const QVariantList& rows = db.executeQuery(u"PRAGMA index_info('idx_msg_time')"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap().value(u"name"_s), u"t1"_s);
    EXPECT_EQ(rows[1].toMap().value(u"name"_s), u"t2"_s);
    // The list is the object's own: the next query empties it.
    db.executeQuery(u"SELECT 1 WHERE 0"_s);
    EXPECT_TRUE(rows.isEmpty());
}

TEST_F(ZEBDatabaseInternalTest, WithoutAConnectionNothingChanges)
{
    platform::setSoftAssertStops(false);
    sdktest::TestRecordClass homeless(u"person"_s, std::nullopt);
    ZEBDatabaseInternal orphan;
    orphan.setTableClass(&homeless);
    EXPECT_EQ(orphan.database(), nullptr);
    orphan.WHERE(u"uid"_s, 1).SET(u"age"_s, 1).FIELD(u"a"_s, {});
    EXPECT_TRUE(orphan.whereList().isEmpty());
    EXPECT_TRUE(orphan.setMap().isEmpty());
    EXPECT_FALSE(orphan.INSERT()); // nothing stored is no success
    EXPECT_FALSE(orphan.UPDATE());
    EXPECT_EQ(orphan.COUNT(), 0u);
    EXPECT_FALSE(orphan.executeUpdate(u"SELECT 1"_s));
    EXPECT_FALSE(orphan.close());
    platform::setSoftAssertStops(true);
}

} // namespace

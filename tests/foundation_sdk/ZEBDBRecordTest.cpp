#include "foundation_sdk/db/ZEBDBEncryptManager.h"
#include "foundation_sdk/db/ZEBDBQueueManager.h"

#include "foundation/db/DbConnection.h"

#include "platform/SoftAssert.h"

#include "support/TestRecords.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <utility>

namespace {

using namespace Qt::StringLiterals;
using sdktest::Member;
using sdktest::Pair;
using sdktest::Person;

// The CREATE statement SQLite keeps for a table of the file.
QString createTextOf(ZEBDatabaseInternal& db, const QString& table)
{
    const QVariantList& rows = db.executeQuery(u"SELECT sql FROM sqlite_master WHERE name = ?"_s, {table});
    return rows.isEmpty() ? QString() : rows.first().toMap().value(u"sql"_s).toString();
}

class ZEBDBRecordTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        sdktest::RecordFiles::folder = folder.path();
        sdktest::RecordFiles::encrypted = GetParam();
    }

    template<typename Record>
    std::shared_ptr<Record> rowOf(const QVariant& key, const QString& column)
    {
        const auto db = Record::meta().DB();
        db->WHERE(column, key);
        const auto records = db->GET();
        return records.isEmpty() ? nullptr : std::dynamic_pointer_cast<Record>(records.first());
    }

    testsupport::TempDir folder;
};

TEST_P(ZEBDBRecordTest, MapsPropertiesToColumns)
{
    const auto member = std::make_shared<Member>();
    const auto person = std::make_shared<Person>();
    const QMap<QString, QVariantMap> mapped = Member::meta().recordProperties();
    EXPECT_EQ(mapped.keys(), (QStringList{u"name"_s, u"uid"_s})); // note is not mapped
    EXPECT_EQ(mapped.value(u"uid"_s).value(u"field"_s), u"user_id"_s);
    EXPECT_EQ(Person::meta().recordProperties().keys(), (QStringList{u"born"_s, u"name"_s, u"score"_s, u"uid"_s}));
    EXPECT_FALSE(Person::meta().propertyKeys().contains(u"scratch_"_s));
    EXPECT_EQ(Member::meta().propertyNameByTableFielName(u"user_id"_s), u"uid"_s);
    EXPECT_EQ(Member::meta().tableFieldNameByPropertyName(u"note"_s), u"note"_s);

    const auto db = Person::meta().DB();
    EXPECT_EQ(createTextOf(*db, u"Member"_s),
              u"CREATE TABLE Member ( \nname TEXT DEFAULT '', \nuser_id INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE DEFAULT 0 )"_s);
    EXPECT_EQ(createTextOf(*db, u"person"_s),
              u"CREATE TABLE person ( \nborn TEXT DEFAULT '1970-01-01 00:00:00 +0000', \nname TEXT DEFAULT '', \nscore INTEGER, \nuid INTEGER PRIMARY KEY UNIQUE DEFAULT 0 )"_s);
    EXPECT_TRUE(db->existsTable(u"person"_s));
    const QVariantList& indexes = db->executeQuery(u"SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?"_s,
                                                  {u"idx_person_name"_s});
    EXPECT_EQ(indexes.size(), 1);
    EXPECT_TRUE(Person::meta().isTableBuilt());
    const auto pair = std::make_shared<Pair>();
    EXPECT_EQ(Pair::meta().recordPrimaryKeys(), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(createTextOf(*Pair::meta().DB(), u"Pair"_s),
              u"CREATE TABLE Pair ( \na INTEGER DEFAULT 0, \nb TEXT DEFAULT '', \nvalue TEXT DEFAULT '' ,primary key(a,b) )"_s);
}

TEST_P(ZEBDBRecordTest, KeyValuesThatCountAndThatDoNot)
{
    struct Case {
        const char* name;
        QVariant uid;
        bool usable;
        bool saved = false; // of a record without a usable key
        bool savedAgain = false;
    };
    const Case cases[] = {
        {"zero", 0, true},       {"positive", 7, true},          {"minus one", -1, false, true, false},
        {"none", QVariant(), false, true, true}, {"two blanks", u"  "_s, false}, {"text", u"x1"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto person = std::make_shared<Person>();
        person->uid = c.uid;
        EXPECT_EQ(person->processPrimaryKeyCondition(), c.usable);
        const auto db = person->DB();
        EXPECT_EQ(db->whereList().size(), c.usable ? 1 : 0);
        db->internalResetSelect();
        if (!c.usable) {
            EXPECT_FALSE(person->EXISTS()());
            EXPECT_FALSE(person->UPDATE()());
            EXPECT_FALSE(person->DELETE()());
            // Saved, it is inserted as it stands, twice over: a second row, or refused as an
            // insert is.
            EXPECT_EQ(person->SAVE()(), c.saved);
            EXPECT_EQ(person->SAVE()(), c.savedAgain);
        }
    }
    // The negative key once, the record without a key value as two rows of their own keys.
    EXPECT_EQ(Person::meta().DB()->COUNT(), 3u);
}

TEST_P(ZEBDBRecordTest, SaveInsertsThenUpdatesAndDatesComeBack)
{
    const QDateTime born(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    auto person = std::make_shared<Person>();
    person->uid = 42;
    person->name = u"O'Neil 张"_s;
    person->born = born;
    person->score = 9;
    person->scratch_ = u"never stored"_s;
    EXPECT_TRUE(person->SAVE()());
    person->name = u"Tom"_s;
    EXPECT_TRUE(person->SAVE()());
    const auto db = Person::meta().DB();
    EXPECT_EQ(db->COUNT(), 1u);
    const QVariantList& rows = db->executeQuery(u"SELECT born FROM person"_s);
    EXPECT_EQ(rows.first().toMap().value(u"born"_s), u"2020-01-02 03:04:05 +0000"_s);

    const auto back = rowOf<Person>(42, u"uid"_s);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, u"Tom"_s);
    EXPECT_EQ(back->born, born);
    EXPECT_EQ(back->score, 9);
    EXPECT_TRUE(back->scratch_.isNull());
    EXPECT_TRUE(back->DELETE()());
    EXPECT_EQ(Person::meta().DB()->COUNT(), 0u);

    // A record with no key value is inserted by SAVE.
    const auto anonymous = std::make_shared<Person>();
    EXPECT_TRUE(anonymous->SAVE()());
    EXPECT_EQ(Person::meta().DB()->COUNT(), 1u);
}

TEST_P(ZEBDBRecordTest, AutoIncrementKeysAreLeftOut)
{
    for (const QVariant& uid : {QVariant(), QVariant(50)}) {
        const auto member = std::make_shared<Member>();
        member->uid = uid;
        member->name = u"m"_s;
        member->note = u"not a column"_s;
        EXPECT_TRUE(member->INSERT()());
    }
    const QVariantList& rows = Member::meta().DB()->executeQuery(u"SELECT user_id FROM Member ORDER BY user_id"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap().value(u"user_id"_s), 1);
    EXPECT_EQ(rows[1].toMap().value(u"user_id"_s), 2);
    const auto first = rowOf<Member>(1, u"user_id"_s);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->uid, 1);
    EXPECT_TRUE(first->note.isNull());
}

TEST_P(ZEBDBRecordTest, AUnionKeyMatchesItsOwnRowOnly)
{
    for (const auto& [b, value] : {std::pair(u"x"_s, u"v1"_s), std::pair(u"y"_s, u"v2"_s)}) {
        const auto pair = std::make_shared<Pair>();
        pair->a = 1;
        pair->b = b;
        pair->value = value;
        ASSERT_TRUE(pair->SAVE()());
    }
    const auto x = std::make_shared<Pair>();
    x->a = 1;
    x->b = u"x"_s;
    x->value = u"new"_s;
    EXPECT_TRUE(x->EXISTS()());
    EXPECT_TRUE(x->UPDATE()());
    const QVariantList& rows = Pair::meta().DB()->executeQuery(u"SELECT b, value FROM Pair ORDER BY b"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap().value(u"value"_s), u"new"_s);
    EXPECT_EQ(rows[1].toMap().value(u"value"_s), u"v2"_s);
    EXPECT_TRUE(x->DELETE()());
    EXPECT_EQ(Pair::meta().DB()->COUNT(), 1u);
}

// Records of one class with values for different columns: each write binds its own values to
// its own columns, whichever statements the class compiled before.
TEST_P(ZEBDBRecordTest, EachRowKeepsItsOwnColumnsValues)
{
    const QDateTime born(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    struct Row {
        const char* name;
        int uid;
        QString text;
        QDateTime born;
        qint64 score;
    };
    const Row rows[] = {
        {"all set", 1, u"one"_s, born, 10},
        {"no text, no date", 2, QString(), QDateTime(), 20},
        {"text, no date", 3, u"three"_s, QDateTime(), 30},
        {"date, no text", 4, QString(), born.addDays(1), 40},
    };
    for (const Row& row : rows) {
        const auto person = std::make_shared<Person>();
        person->uid = row.uid;
        person->name = row.text;
        person->born = row.born;
        person->score = row.score;
        ASSERT_TRUE(person->SAVE()()) << row.name;
    }
    // Updates that assign fewer columns leave the others as stored.
    const auto renamed = std::make_shared<Person>();
    renamed->uid = 1;
    renamed->name = u"uno"_s;
    renamed->score = 11;
    ASSERT_TRUE(renamed->SAVE()());
    const auto dated = std::make_shared<Person>();
    dated->uid = 2;
    dated->born = born.addDays(2);
    dated->score = 21;
    ASSERT_TRUE(dated->UPDATE()());

    struct Stored {
        int uid;
        QVariant name;
        QVariant born;
        qint64 score;
    };
    const Stored expected[] = {
        {1, u"uno"_s, u"2001-02-03 04:05:06 +0000"_s, 11},
        {2, u""_s, u"2001-02-05 04:05:06 +0000"_s, 21},
        {3, u"three"_s, u"1970-01-01 00:00:00 +0000"_s, 30},
        {4, u""_s, u"2001-02-04 04:05:06 +0000"_s, 40},
    };
    const QVariantList& stored = Person::meta().DB()->executeQuery(u"SELECT uid, name, born, score FROM person ORDER BY uid"_s);
    ASSERT_EQ(stored.size(), std::size(expected));
    for (qsizetype i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariantMap row = stored[i].toMap();
        EXPECT_EQ(row.value(u"uid"_s), expected[i].uid);
        EXPECT_EQ(row.value(u"name"_s), expected[i].name);
        EXPECT_EQ(row.value(u"born"_s), expected[i].born);
        EXPECT_EQ(row.value(u"score"_s), expected[i].score);
    }
}

TEST_P(ZEBDBRecordTest, RowWritesFollowMappingChangesAndAReopenedFile)
{
    const auto first = std::make_shared<Person>();
    first->uid = 1;
    first->score = 5;
    ASSERT_TRUE(first->INSERT()());

    // A column marked auto-increment from now on is left out of later inserts.
    Person::meta().useAutoIncrementForProperty(u"score"_s);
    const auto second = std::make_shared<Person>();
    second->uid = 2;
    second->score = 6;
    ASSERT_TRUE(second->INSERT()());
    const auto db = Person::meta().DB();
    const QVariantList& scores = db->executeQuery(u"SELECT score FROM person ORDER BY uid"_s);
    ASSERT_EQ(scores.size(), 2);
    EXPECT_EQ(scores[0].toMap().value(u"score"_s), 5);
    EXPECT_TRUE(scores[1].toMap().value(u"score"_s).isNull());

    // The file closed and opened again: the same records are written through the new connection.
    ASSERT_TRUE(db->close());
    first->name = u"after"_s;
    EXPECT_TRUE(first->SAVE()());
    EXPECT_TRUE(second->DELETE()());
    const QVariantList& rows = Person::meta().DB()->executeQuery(u"SELECT uid, name FROM person"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toMap().value(u"name"_s), u"after"_s);
}

// A record's write neither takes in nor drops a statement the caller has begun on the file's
// object.
TEST_P(ZEBDBRecordTest, RowWritesLeaveABegunStatementAlone)
{
    const auto kept = std::make_shared<Person>();
    kept->uid = 1;
    kept->name = u"kept"_s;
    ASSERT_TRUE(kept->SAVE()());
    const auto db = Person::meta().DB();
    db->WHERE(u"name"_s, u"kept"_s);

    const auto other = std::make_shared<Person>();
    other->uid = 2;
    other->name = u"other"_s;
    EXPECT_TRUE(other->SAVE()());
    other->name = u"changed"_s;
    EXPECT_TRUE(other->SAVE()());
    EXPECT_TRUE(other->EXISTS()());

    ASSERT_EQ(db->whereList().size(), 1);
    EXPECT_EQ(Person::meta().DB()->COUNT(), 1u); // the begun condition: the one named "kept"
    EXPECT_EQ(Person::meta().DB()->COUNT(), 2u);
}

// A class that counts how often it is asked for its file, which a test may move.
class Counted final : public ZEBDBRecordOf<Counted> {
public:
    QVariant uid;

    static inline int configAsked = 0;
    static inline QString file = QStringLiteral("counted.db");

    static QString className() { return QStringLiteral("Counted"); }
    static std::optional<ZEBDBConfig> databaseConfig()
    {
        ++configAsked;
        return sdktest::RecordFiles::config(file);
    }
    static QString primaryKey() { return QStringLiteral("uid"); }
    static std::vector<ZEBDBColumn<Counted>> recordColumns() { return {ZEBDBColumn<Counted>::member(QStringLiteral("uid"), &Counted::uid)}; }
};

TEST_P(ZEBDBRecordTest, InsideAQueueBlockAClassIsAskedForItsFileOnce)
{
    const auto saveInOneBlock = [](int from) {
        Counted::meta().dbQueue()->inTransaction([from](bool*) {
            for (int uid = from; uid < from + 3; ++uid) {
                const auto record = std::make_shared<Counted>();
                record->uid = uid;
                EXPECT_TRUE(record->SAVE()());
            }
        });
    };
    const auto rowsOf = [](const QString& file) {
        Counted::file = file;
        const auto db = Counted::meta().DB();
        const QVariantList& rows = db->executeQuery(u"SELECT uid FROM Counted ORDER BY uid"_s);
        QList<int> uids;
        for (const QVariant& row : rows)
            uids.append(row.toMap().value(u"uid"_s).toInt());
        return uids;
    };

    Counted::file = QStringLiteral("counted.db");
    const auto table = std::make_shared<Counted>(); // builds the table in counted.db
    Counted::configAsked = 0;
    saveInOneBlock(1);
    EXPECT_EQ(Counted::configAsked, 2) << "for the queue and once in the block, not for each record";

    // The next block asks again, and follows the class to its new file.
    Counted::file = QStringLiteral("moved.db");
    const auto movedTable = std::make_shared<Counted>();
    saveInOneBlock(10);
    EXPECT_EQ(rowsOf(QStringLiteral("counted.db")), (QList<int>{1, 2, 3}));
    EXPECT_EQ(rowsOf(QStringLiteral("moved.db")), (QList<int>{10, 11, 12}));
    Counted::file = QStringLiteral("counted.db");
}

// A key mapped to a column name that may not stand in SQL.
class BadKey final : public ZEBDBRecordOf<BadKey> {
public:
    QVariant uid;
    QString name;

    static QString className() { return QStringLiteral("BadKey"); }
    static std::optional<ZEBDBConfig> databaseConfig() { return sdktest::RecordFiles::config(QStringLiteral("bad.db")); }
    static QString primaryKey() { return QStringLiteral("uid"); }
    static QMap<QString, QString> tableFieldMapping()
    {
        return {{QStringLiteral("uid"), QStringLiteral("user id")}, {QStringLiteral("name"), QStringLiteral("name")}};
    }
    static std::vector<ZEBDBColumn<BadKey>> recordColumns()
    {
        return {ZEBDBColumn<BadKey>::member(QStringLiteral("uid"), &BadKey::uid),
                ZEBDBColumn<BadKey>::member(QStringLiteral("name"), &BadKey::name)};
    }
};

// Without its key condition an update would change every row.
TEST_P(ZEBDBRecordTest, AKeyColumnThatIsNoSqlNameTouchesNoRow)
{
    platform::setSoftAssertStops(false);
    const auto record = std::make_shared<BadKey>();
    const auto db = BadKey::meta().DB();
    ASSERT_TRUE(db->executeUpdate(u"INSERT INTO BadKey (name) VALUES ('a'), ('b')"_s));
    record->uid = 1;
    record->name = u"z"_s;
    EXPECT_FALSE(record->EXISTS()());
    EXPECT_FALSE(record->UPDATE()());
    EXPECT_FALSE(record->DELETE()());
    platform::setSoftAssertStops(true);
    const QVariantList& rows = BadKey::meta().DB()->executeQuery(u"SELECT name FROM BadKey ORDER BY name"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap().value(u"name"_s), u"a"_s);
    EXPECT_EQ(rows[1].toMap().value(u"name"_s), u"b"_s);
}

TEST_P(ZEBDBRecordTest, RowsThatDoNotFitGiveNoRecord)
{
    const auto person = std::make_shared<Person>();
    platform::Error error;
    // A property stored directly cannot be none.
    EXPECT_EQ(Person::meta().buildWithDictionary({{u"uid"_s, 1}, {u"score"_s, QVariant::fromValue(nullptr)}}, &error),
              nullptr);
    const auto built = Person::meta().buildWithDictionary({{u"uid"_s, 1}, {u"name"_s, QVariant::fromValue(nullptr)}}, &error);
    ASSERT_TRUE(built);
    EXPECT_TRUE(std::static_pointer_cast<Person>(built)->name.isNull());
}

TEST_P(ZEBDBRecordTest, AddPropertyAddsAColumnOnce)
{
    // A table made before the class had its name column.
    const auto member = std::make_shared<Member>(); // builds the current table in this file
    const auto db = Member::meta().DB();
    ASSERT_TRUE(db->executeUpdate(u"DROP TABLE Member"_s));
    ASSERT_TRUE(db->executeUpdate(u"CREATE TABLE Member (user_id INTEGER PRIMARY KEY)"_s));
    EXPECT_TRUE(Member::meta().addProperty(u"name"_s));
    EXPECT_FALSE(Member::meta().addProperty(u"name"_s)); // the column is there now
    EXPECT_FALSE(Member::meta().addProperty(u"note"_s)); // not mapped
    EXPECT_TRUE(createTextOf(*Member::meta().DB(), u"Member"_s).contains(u"name TEXT"_s));
}

// Counts the statements the connection starts while it lives (a trigger's own statements
// left out).
class StatementCount {
public:
    explicit StatementCount(DbConnection& connection) : m_db(connection.sqliteHandle())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementCount::traced, this);
    }
    ~StatementCount() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementCount(const StatementCount&) = delete;
    StatementCount& operator=(const StatementCount&) = delete;

    // The texts started since the last call.
    QStringList taken() { return std::exchange(m_texts, {}); }

private:
    static int traced(unsigned, void* self, void*, void* text)
    {
        const QString started = QString::fromUtf8(static_cast<const char*>(text)).simplified();
        if (!started.startsWith(u"--"))
            static_cast<StatementCount*>(self)->m_texts.append(started);
        return 0;
    }

    sqlite3* m_db;
    QStringList m_texts;
};

// A save of a new key and then of the same key with fewer values: one row, updated, with the
// value the second save has none for kept. The table's own key spares a new row's look-up; a
// table made by an older release keeps the look-up, whatever it declares.
TEST_P(ZEBDBRecordTest, ASaveLooksTheKeyUpWhereTheTableDoesNotRefuseATakenKey)
{
    struct Case {
        const char* table;
        QString declaration; // empty: the class's own table
        int newRowStatements;
        int takenKeyStatements;
    };
    const QString columns = u"name TEXT, born TEXT, score INTEGER"_s;
    const Case cases[] = {
        {"the class's own", QString(), 1, 2}, // the insert, refused for a taken key, then the update
        {"older, without a key", u"CREATE TABLE person (uid INTEGER, "_s + columns + u')', 2, 2},
        {"older, keyed on another column", u"CREATE TABLE person (uid INTEGER, name TEXT PRIMARY KEY, born TEXT, score INTEGER)"_s, 2, 2},
        {"that replaces a taken row", u"CREATE TABLE person (uid INTEGER PRIMARY KEY ON CONFLICT REPLACE, "_s + columns + u')', 2, 2},
        {"that skips a taken row", u"CREATE TABLE person (uid INTEGER PRIMARY KEY ON CONFLICT IGNORE, "_s + columns + u')', 2, 2},
        {"with a key of its own collation", u"CREATE TABLE person (uid TEXT COLLATE NOCASE PRIMARY KEY, "_s + columns + u')', 2, 2},
        {"with another unique column", u"CREATE TABLE person (uid INTEGER PRIMARY KEY, name TEXT UNIQUE, born TEXT, score INTEGER)"_s, 2, 2},
    };
    const QDateTime born(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        testsupport::TempDir caseFolder;
        sdktest::RecordFiles::folder = caseFolder.path();
        const auto db = Person::meta().DB();
        if (!c.declaration.isEmpty())
            ASSERT_TRUE(db->executeUpdate(c.declaration));
        const auto first = std::make_shared<Person>();
        first->uid = 7 + round++;
        first->name = u"first"_s;
        first->born = born;
        first->score = 1;
        const auto second = std::make_shared<Person>();
        second->uid = first->uid;
        second->name = u"second"_s;
        second->score = 2;

        // Saves of another key in the same two shapes first: the class's statements for them
        // are compiled, and the table's declaration read, by then.
        const auto other = std::make_shared<Person>();
        other->uid = 1000;
        other->name = u"other"_s;
        other->born = born;
        ASSERT_TRUE(other->SAVE()());
        other->born = QDateTime();
        ASSERT_TRUE(other->SAVE()());
        StatementCount statements(*Person::meta().DB()->database());
        EXPECT_TRUE(first->SAVE()());
        const QStringList newRow = statements.taken();
        EXPECT_EQ(newRow.size(), c.newRowStatements) << newRow.join(u" | ").toStdString();
        EXPECT_TRUE(second->SAVE()());
        const QStringList takenKey = statements.taken();
        EXPECT_EQ(takenKey.size(), c.takenKeyStatements) << takenKey.join(u" | ").toStdString();

        const QVariantList& rows =
            Person::meta().DB()->executeQuery(u"SELECT uid, name, born, score FROM person WHERE uid != 1000"_s);
        ASSERT_EQ(rows.size(), 1);
        const QVariantMap row = rows.first().toMap();
        EXPECT_EQ(row.value(u"uid"_s).toInt(), first->uid.toInt());
        EXPECT_EQ(row.value(u"name"_s), u"second"_s);
        EXPECT_EQ(row.value(u"born"_s), u"2020-01-02 03:04:05 +0000"_s);
        EXPECT_EQ(row.value(u"score"_s), 2);
        ASSERT_TRUE(Person::meta().DB()->close());
    }
}

// The table swapped for one without a key on the same connection, after saves that relied on
// its key: the next saves look the key up again rather than add a second row of it.
TEST_P(ZEBDBRecordTest, ASaveFollowsItsTableChangedUnderIt)
{
    const auto person = std::make_shared<Person>();
    person->uid = 3;
    person->name = u"before"_s;
    ASSERT_TRUE(person->SAVE()());
    const auto db = Person::meta().DB();
    ASSERT_TRUE(db->executeUpdate(u"DROP TABLE person"_s));
    ASSERT_TRUE(db->executeUpdate(u"CREATE TABLE person (uid INTEGER, name TEXT, born TEXT, score INTEGER)"_s));
    for (const QString& name : {u"after"_s, u"again"_s}) {
        person->name = name;
        EXPECT_TRUE(person->SAVE()());
    }
    const QVariantList& rows = Person::meta().DB()->executeQuery(u"SELECT name FROM person"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().toMap().value(u"name"_s), u"again"_s);
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, ZEBDBRecordTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Encrypted" : "Plain"; });

TEST(ZEBDBRecordFileTest, AnEncryptedRecordFileIsEncrypted)
{
    testsupport::TempDir folder;
    sdktest::RecordFiles::folder = folder.path();
    sdktest::RecordFiles::encrypted = true;
    const auto person = std::make_shared<Person>();
    person->uid = 1;
    ASSERT_TRUE(person->INSERT()());
    EXPECT_TRUE(ZEBDBEncryptManager::databaseEncryptedAlreadyWithPath(Person::meta().getDBPath()));
}

} // namespace

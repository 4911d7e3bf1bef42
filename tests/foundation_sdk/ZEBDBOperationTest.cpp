#include "foundation_sdk/record/ZEBDBOperation.h"

#include "support/TestRecords.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include "platform/DispatchQueue.h"

#include <atomic>
#include <semaphore>

namespace {

using namespace Qt::StringLiterals;
using sdktest::Person;
using Sql = ZEBDBOperation::Sql;

class ZEBDBOperationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sdktest::RecordFiles::folder = folder.path();
        sdktest::RecordFiles::encrypted = false;
        const std::pair<int, const char*> people[] = {{1, "Ann"}, {2, "Bob"}, {3, "O'Brien"}, {4, "张三"}, {5, "100%"}};
        for (const auto& [uid, name] : people) {
            auto person = std::make_shared<Person>();
            person->uid = uid;
            person->name = QString::fromUtf8(name);
            person->score = uid % 2;
            ASSERT_TRUE(Person::meta().operation()->saveObject(person));
        }
    }

    static QStringList names(const ZEBDBOperation::Rows& rows)
    {
        QStringList list;
        for (const QVariant& row : rows)
            list.append(row.toMap().value(u"name"_s).toString());
        return list;
    }

    testsupport::TempDir folder;
};

TEST_F(ZEBDBOperationTest, AssemblesStatementsWithBoundValues)
{
    struct Case {
        const char* name;
        std::function<Sql(ZEBDBOperation&)> build;
        QString sql;
        QVariantList values;
    };
    const auto plain = [] {
        auto op = std::make_shared<ZEBDBOperation>();
        op->setTableName(u"person"_s);
        return op;
    };
    const Case cases[] = {
        {"two conditions", [](ZEBDBOperation& op) {
             op.whereKeyEqualeTo(u"age"_s, 18);
             op.whereKeyEqualeTo(u"name"_s, u"O'Brien"_s);
             return op.assembleQuerySql();
         }, u"SELECT * FROM person WHERE  age = ?  AND  name = ?"_s, {18, u"O'Brien"_s}},
        {"in list", [](ZEBDBOperation& op) {
             op.whereKeyContainedIn(u"col"_s, {u"a"_s, 2});
             return op.assembleQuerySql();
         }, u"SELECT * FROM person WHERE  col  IN ( ? ,? ) "_s, {u"a"_s, 2}},
        {"sorted keys, orders, limit", [](ZEBDBOperation& op) {
             op.setSelectKeys({u"b"_s, u"A"_s, u"c"_s});
             op.orderByAscending(u"time"_s);
             op.addAscendingOrder(u"id"_s);
             op.orderByDescending(u"a"_s);
             op.addDescendingOrder(u"b"_s);
             op.setLimit(20);
             return op.assembleQuerySql();
         }, u"SELECT A, b, c FROM person ORDER BY time ASC, id ASC, a DESC, b DESC LIMIT 20"_s, {}},
        {"or of subqueries", [plain](ZEBDBOperation& op) {
             auto first = plain();
             first->whereKeyEqualeTo(u"c1"_s, 1);
             first->whereKeyEqualeTo(u"c2"_s, 2);
             auto second = plain();
             second->whereKeyGreaterThan(u"c3"_s, 3);
             op.orQueryWithSubqueries({first, second});
             return op.assembleQuerySql();
         }, u"SELECT * FROM person WHERE ((  c1 = ?  AND  c2 = ?) OR (  c3 > ? )) "_s, {1, 2, 3}},
        {"prefix and or-where", [](ZEBDBOperation& op) {
             op.whereKeyHasPrefix(u"name"_s, u"10_"_s);
             op.orwhere().append({u" uid = ?"_s, {1}});
             op.orwhere().append({u" uid = ?"_s, {2}});
             return op.assembleQuerySql();
         }, u"SELECT * FROM person WHERE  name LIKE ? ESCAPE '/'  AND ( uid = ? OR  uid = ?) "_s, {u"10/_%"_s, 1, 2}},
        {"count with group, no order or limit", [](ZEBDBOperation& op) {
             op.whereKeyLessThan(u"uid"_s, 9);
             op.groupby().append(u"score"_s);
             op.orderByAscending(u"uid"_s);
             op.setLimit(1);
             return op.assembleCountSql();
         }, u"SELECT  COUNT(*) AS numrows  FROM person WHERE  uid < ?  GROUP BY score"_s, {9}},
        {"update", [](ZEBDBOperation& op) {
             op.setKeyValue(u"name"_s, u"X"_s);
             op.setKeyValue(u"score"_s, 7);
             op.whereKeyNotEqualeTo(u"uid"_s, 1);
             return op.assembleUpdateSql();
         }, u" UPDATE person SET  name = ?   , score = ?  WHERE  uid != ? "_s, {u"X"_s, 7, 1}},
        {"delete", [](ZEBDBOperation& op) {
             op.whereKeyGreaterThanOrEqualTo(u"uid"_s, 4);
             return op.assembleDeleteSql();
         }, u" DELETE from person WHERE  uid >= ? "_s, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto op = plain();
        const Sql sql = c.build(*op);
        EXPECT_EQ(sql.text.toStdString(), c.sql.toStdString());
        EXPECT_EQ(sql.values, c.values);
    }
}

TEST_F(ZEBDBOperationTest, FindsCountsUpdatesAndDeletes)
{
    auto op = Person::meta().operation();
    op->whereKeyEqualeTo(u"name"_s, u"O'Brien"_s);
    EXPECT_EQ(names(op->findObjects()), QStringList{u"O'Brien"_s});

    // The query is held: a later condition counts only once it is cleared.
    op->whereKeyEqualeTo(u"uid"_s, 99);
    EXPECT_EQ(op->findObjects().size(), 1);
    op->setSqlQuery(QString());
    EXPECT_TRUE(op->findObjects().isEmpty());

    struct Case {
        const char* name;
        std::function<void(ZEBDBOperation&)> condition;
        QStringList expected;
    };
    const Case cases[] = {
        {"Chinese text", [](ZEBDBOperation& o) { o.whereKeyEqualeTo(u"name"_s, u"张三"_s); }, {u"张三"_s}},
        {"not in", [](ZEBDBOperation& o) { o.whereKeyNotContainedIn(u"uid"_s, {1, 2, 3}); }, {u"张三"_s, u"100%"_s}},
        {"empty in matches nothing", [](ZEBDBOperation& o) { o.whereKeyContainedIn(u"uid"_s, {}); }, {}},
        {"prefix matched literally", [](ZEBDBOperation& o) { o.whereKeyHasPrefix(u"name"_s, u"100%"_s); }, {u"100%"_s}},
        {"subquery", [](ZEBDBOperation& o) {
             auto sub = Person::meta().operation();
             sub->setSelectKeys({u"uid"_s});
             sub->whereKeyEqualeTo(u"name"_s, u"Bob"_s);
             o.whereKeyMatchesQuery(u"uid"_s, *sub);
         }, {u"Bob"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto query = Person::meta().operation();
        query->addAscendingOrder(u"uid"_s);
        c.condition(*query);
        EXPECT_EQ(names(query->findObjects()), c.expected);
    }

    auto all = Person::meta().operation();
    all->orderByAscending(u"uid"_s);
    EXPECT_EQ(all->getFirstObject().toMap().value(u"name"_s), u"Ann"_s);
    EXPECT_EQ(all->getLastObject().toMap().value(u"name"_s), u"100%"_s);
    EXPECT_EQ(all->countObjects(), 5);
    auto grouped = Person::meta().operation();
    grouped->groupby().append(u"score"_s);
    EXPECT_EQ(grouped->countObjects(), 2); // the first group's count

    auto update = Person::meta().operation();
    update->setKeyValue(u"score"_s, 5);
    update->whereKeyLessThanOrEqualTo(u"uid"_s, 2);
    EXPECT_TRUE(update->updateObjects());
    auto fives = Person::meta().operation();
    fives->whereKeyEqualeTo(u"score"_s, 5);
    EXPECT_EQ(fives->countObjects(), 2);
    auto remove = Person::meta().operation();
    remove->whereKeyEqualeTo(u"score"_s, 5);
    EXPECT_TRUE(remove->deleteObjects());
    EXPECT_FALSE(fives->isObjectExist());
    EXPECT_FALSE(Person::meta().operation()->updateObjects()); // SET with no assignment fails
}

TEST_F(ZEBDBOperationTest, BackgroundBlocksRunOnTheDatabaseQueue)
{
    auto op = Person::meta().operation();
    op->orderByAscending(u"uid"_s);
    const auto queue = Person::meta().dbQueue()->queue();
    std::atomic<int> done{0};
    std::atomic<int> offQueue{0};
    const auto check = [&] {
        if (!queue->isCurrent())
            ++offQueue;
        ++done;
    };
    ZEBDBOperation::Rows rows;
    op->findObjectsInBackgroundWithBlock([&](const ZEBDBOperation::Rows& found) {
        rows = found;
        check();
    });
    QVariant first;
    op->getFirstObjectInBackgroundWithBlock([&](const QVariant& row) {
        first = row;
        check();
    });
    std::atomic<qint64> count{-1};
    op->countObjectsInBackgroundWithBlock([&](qint64 n) {
        count = n;
        check();
    });
    // The background forms hop through the global (concurrent) queue, so they may reach the
    // file's queue in any order: the write goes once the reads are done.
    ASSERT_TRUE(testsupport::waitUntil([&] { return done == 3; }));
    auto person = std::make_shared<Person>();
    person->uid = 9;
    person->name = u"Zed"_s;
    std::atomic<bool> saved{false};
    op->saveObjectInBackground(person, [&](bool ok) {
        saved = ok;
        check();
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done == 4; }));
    EXPECT_EQ(offQueue, 0);
    EXPECT_EQ(rows.size(), 5);
    EXPECT_EQ(first.toMap().value(u"name"_s), u"Ann"_s);
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(saved);
    EXPECT_EQ(Person::meta().operation()->countObjects(), 6);
    EXPECT_TRUE(Person::meta().operation()->deleteObject(person));
}

TEST_F(ZEBDBOperationTest, AnOperationMadeWhileAnotherThreadsBlockUsesTheFileWaitsForItsTurn)
{
    // A block of a background thread holds the file's queue while the main thread makes an
    // operation: making it must not touch the file's object the block is using.
    const auto queue = Person::meta().dbQueue();
    std::binary_semaphore release{0};
    std::atomic<bool> holding{false};
    std::atomic<bool> finished{false};
    platform::DispatchQueue::global()->async([&] {
        queue->inDatabase([&] {
            holding = true;
            release.acquire();
        });
        finished = true;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return holding.load(); }));
    auto op = Person::meta().operation();
    op->whereKeyEqualeTo(u"score"_s, 1);
    release.release();
    EXPECT_EQ(op->countObjects(), 3);
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished.load(); }));
}

} // namespace

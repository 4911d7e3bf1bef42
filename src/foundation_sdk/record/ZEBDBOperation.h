#pragma once

#include "foundation_sdk/db/ZEBDBQueue.h"
#include "foundation_sdk/db/ZEBDatabaseInternal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

class ZEBDBRecord;

// A query over the rows of one table: conditions, order, grouping, selected columns and a
// limit, then find, first, last, count, exists, update or delete, each synchronously on the
// file's queue or in the background with a completion block that runs on that queue (move to
// the main queue yourself to touch views). A record class makes one bound to its table with
// ZEBDBRecordMeta::operation().
//
// Every value is bound ("?" in the text). Conditions join with AND; pattern conditions
// (`like`) join the WHERE part with AND; several `orwhere` fragments join with OR in one
// parenthesis. The query text is assembled once and then held in sqlQuery(): conditions added
// later count only after setSqlQuery({}) (counts, updates and deletes are assembled anew at
// every run). An operation is filled and run from one thread at a time.
class ZEBDBOperation : public std::enable_shared_from_this<ZEBDBOperation> {
public:
    // One condition or assignment: its SQL text and the values bound to its "?".
    struct Fragment {
        QString text;
        QVariantList values;
    };
    // A statement as it runs.
    struct Sql {
        QString text;
        QVariantList values;
    };
    using Rows = QVariantList;
    using RowsBlock = std::function<void(const Rows& rows)>;
    using RowBlock = std::function<void(const QVariant& row)>;
    using CountBlock = std::function<void(qint64 count)>;
    using BoolBlock = std::function<void(bool succeeded)>;

    // The lists, open for direct additions as well.
    QList<Fragment>& where() { return m_where; }
    QList<Fragment>& orwhere() { return m_orwhere; }
    QList<Fragment>& like() { return m_like; }
    QList<Fragment>& set() { return m_set; }
    QStringList& groupby() { return m_groupby; }
    // "ASC" and "DESC" to their columns.
    QMap<QString, QStringList>& orderby() { return m_orderby; }
    const QStringList& selectedKey() const { return m_selectedKey; }
    bool distinct() const { return m_distinct; }
    void setDistinct(bool distinct) { m_distinct = distinct; }
    quint64 limit() const { return m_limit; }
    void setLimit(quint64 limit) { m_limit = limit; }

    const std::shared_ptr<ZEBDatabaseInternal>& dataBase() const { return m_dataBase; }
    // The file's database object and the record class it opens the file for. The class is bound
    // inside each of the operation's queue blocks, never on the caller's thread, where another
    // block may be using the object at that moment.
    void setDataBase(std::shared_ptr<ZEBDatabaseInternal> dataBase, const ZEBDBRecordClass* recordClass = nullptr)
    {
        m_dataBase = std::move(dataBase);
        m_recordClass = recordClass;
    }
    const QString& tableName() const { return m_tableName; }
    void setTableName(const QString& tableName) { m_tableName = tableName; }
    const std::shared_ptr<ZEBDBQueue>& queue() const { return m_queue; }
    void setQueue(std::shared_ptr<ZEBDBQueue> queue) { m_queue = std::move(queue); }
    // The held query; a null text before it is assembled. Setting a null text clears it.
    QString sqlQuery() const { return m_sqlQuery.text; }
    void setSqlQuery(const QString& sql, const QVariantList& values = {});

    void whereKeyEqualeTo(const QString& key, const QVariant& value);
    void whereKeyNotEqualeTo(const QString& key, const QVariant& value);
    void whereKeyGreaterThan(const QString& key, const QVariant& value);
    void whereKeyGreaterThanOrEqualTo(const QString& key, const QVariant& value);
    void whereKeyLessThan(const QString& key, const QVariant& value);
    void whereKeyLessThanOrEqualTo(const QString& key, const QVariant& value);
    void whereKeyContainedIn(const QString& key, const QVariantList& values);
    void whereKeyNotContainedIn(const QString& key, const QVariantList& values);
    void whereKeyMatchesQuery(const QString& key, ZEBDBOperation& query);
    void whereKeyNotMatchesQuery(const QString& key, ZEBDBOperation& query);
    // The column starts with the prefix (its "%", "_" and "/" matching themselves).
    void whereKeyHasPrefix(const QString& key, const QString& prefix);
    void orQueryWithSubqueries(const QList<std::shared_ptr<ZEBDBOperation>>& queries);
    void orderByAscending(const QString& key);
    void orderByDescending(const QString& key);
    void addAscendingOrder(const QString& key);
    void addDescendingOrder(const QString& key);
    void setSelectKeys(const QStringList& keys);
    void setKeyValue(const QString& key, const QVariant& value);

    Sql assembleQuerySql();
    Sql assembleCountSql() const;
    Sql assembleUpdateSql() const;
    Sql assembleDeleteSql() const;

    // Synchronous: each waits for its statement on the queue. Not from a block of that queue.
    Rows findObjects();
    QVariant getFirstObject();
    QVariant getLastObject();
    qint64 countObjects();
    bool isObjectExist();
    bool updateObjects();
    bool deleteObjects();
    bool saveObject(const std::shared_ptr<ZEBDBRecord>& record);
    bool updateObject(const std::shared_ptr<ZEBDBRecord>& record);
    bool deleteObject(const std::shared_ptr<ZEBDBRecord>& record);

    // In the background: the statement is assembled now, runs from the global queue inside a
    // block of the file's queue, and the completion (called exactly once) runs on that queue.
    void findObjectsInBackgroundWithBlock(RowsBlock block);
    void getFirstObjectInBackgroundWithBlock(RowBlock block);
    void getLastObjectInBackgroundWithBlock(RowBlock block);
    void countObjectsInBackgroundWithBlock(CountBlock block);
    void isObjectExistInBackgroundWithBlock(BoolBlock block);
    void updateObjectsInBackgroundWithBlock(BoolBlock block);
    void deleteObjectsInBackgroundWithBlock(BoolBlock block);
    void saveObjectInBackground(const std::shared_ptr<ZEBDBRecord>& record, BoolBlock block);
    void updateObjectInBackground(const std::shared_ptr<ZEBDBRecord>& record, BoolBlock block);
    void deleteObjectInBackground(const std::shared_ptr<ZEBDBRecord>& record, BoolBlock block);
    // Any query statement of the caller's, its values bound.
    void runInBackgroundWithBlock(RowsBlock block, const QString& sql, const QVariantList& values = {});

private:
    void addComparison(const QString& key, const QString& op, const QVariant& value);
    void addMembership(const QString& key, bool inverted, const QVariantList& values);
    void addSubquery(const QString& key, const QString& op, ZEBDBOperation& query);
    // The WHERE part with the pattern and `orwhere` fragments.
    void appendWhere(Sql& sql, bool withOrWhere) const;
    QString groupText() const;
    Rows runQuery(const Sql& sql) const;
    bool runUpdate(const Sql& sql) const;
    static qint64 countOf(const Rows& rows);
    void inBackground(std::function<void()> work) const;

    QList<Fragment> m_where;
    QList<Fragment> m_orwhere;
    QList<Fragment> m_like;
    QList<Fragment> m_set;
    QMap<QString, QStringList> m_orderby;
    QStringList m_groupby;
    QStringList m_selectedKey;
    bool m_distinct = false;
    quint64 m_limit = 0;
    std::shared_ptr<ZEBDatabaseInternal> m_dataBase;
    const ZEBDBRecordClass* m_recordClass = nullptr; // not owned; lives for the process
    QString m_tableName;
    std::shared_ptr<ZEBDBQueue> m_queue;
    Sql m_sqlQuery;
};

#pragma once

#include "foundation_sdk/db/ZEBDBRecordClass.h"

#include "foundation/db/DbConnection.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>

class ZEBDBRowPlan;

// The SDK's database object of one file (one per path, from ZEBDBQueueManager): it owns the
// connection, opened on first need with the configuration of the record class bound at that
// moment (encrypted when it asks for it), runs raw SQL, transactions and the file's version,
// and carries a fluent statement builder whose steps collect a statement and whose statements
// compile, run and reset it.
//
// Every value a statement carries is bound: conditions, IN lists, LIKE patterns and HAVING
// values appear in the text as "?". Column names, operators, directions, table and index names
// come from code; one that is no SQL identifier (or operator, or direction) is refused with a
// soft assertion and changes nothing.
//
// Not thread-safe: one statement is built and run at a time, inside blocks of the file's
// ZEBDBQueue.
class ZEBDatabaseInternal : public std::enable_shared_from_this<ZEBDatabaseInternal> {
public:
    using Ptr = std::shared_ptr<ZEBDatabaseInternal>;
    using Records = QList<std::shared_ptr<ZEBDBRecord>>;

    // A statement as it runs: its text and the values bound to its "?" in order.
    struct Statement {
        QString sql;
        QVariantList values;
    };
    // One condition of the WHERE or LIKE part.
    struct Condition {
        QString text;
        QVariantList values;
    };
    struct Having {
        QString column;
        QVariant value;
        QString joiner;
    };
    struct Order {
        QString column;
        QString direction; // empty for the random order
    };

    ZEBDatabaseInternal() = default;
    ZEBDatabaseInternal(const ZEBDatabaseInternal&) = delete;
    ZEBDatabaseInternal& operator=(const ZEBDatabaseInternal&) = delete;

    // Marks a block of the file's queue running on the calling thread (the queue's): until it
    // ends, the object is used from that thread only, and a use from another one is a soft
    // assertion.
    void enterQueueBlock();
    void leaveQueueBlock();
    // The object whose queue block runs on the calling thread; none outside such a block.
    static ZEBDatabaseInternal* queueBlockRunningHere();
    // The files of the record classes used inside the block now running, by class: a class is
    // asked for its file once per block (a save loop in a transaction makes one record after
    // another). Emptied when the block ends.
    QHash<const ZEBDBRecordClass*, std::shared_ptr<ZEBDatabaseInternal>>& blockClassFiles() { return m_blockClassFiles; }

    // ---- The connection and raw SQL

    // The connection, opened on first call; none when the bound class has no configuration or
    // opening fails (the next call tries again).
    DbConnection* database();
    bool beginTransaction();
    bool commit();
    bool rollback();
    // Closes the connection; the next use opens the file again.
    bool close();
    quint64 DatabaseVersion();
    bool setDatabaseVersion(quint32 version);
    // Runs the query with the values bound; the rows (column name to value) in the object's own
    // result list, which the next query empties.
    const QVariantList& executeQuery(const QString& sql, const QVariantList& values = {});
    bool executeUpdate(const QString& sql, const QVariantList& values = {});

    // The bound class's table name, or its class name when that is empty.
    QString tableName() const;

    // For which record the next statement is built: a record (its class counts) or a class.
    // Records are held weakly; classes are descriptions that live for the process.
    void setTableObject(const std::shared_ptr<ZEBDBRecord>& record, const ZEBDBRecordClass* recordClass);
    void setTableClass(const ZEBDBRecordClass* recordClass);
    std::shared_ptr<ZEBDBRecord> tableObject() const { return m_tableObject.lock(); }
    const ZEBDBRecordClass* tableClass() const;

    // The record layer's caches of the classes bound to this file (see ZEBDBRecord).
    QVariantMap& mapped() { return m_mapped; }
    QVariantMap& tableBuilt() { return m_tableBuilt; }
    QMap<QString, QMap<QString, QVariantMap>>& properties() { return m_properties; }
    QVariantMap& usingAutoIncrement() { return m_usingAutoIncrement; }
    QVariantMap& usingUnique() { return m_usingUnique; }
    QVariantMap& usingNotNull() { return m_usingNotNull; }
    // A class's own-row statements compiled once (record/detail/ZEBDBRowPlan.h), by class name;
    // the class's mapping drops its plan whenever it changes, and closing the connection drops
    // them all (they hold its prepared statements).
    QHash<QString, std::shared_ptr<ZEBDBRowPlan>>& rowPlans() { return m_rowPlans; }

    // ---- Builder steps (each returns the object and changes nothing without a connection)

    ZEBDatabaseInternal& field(const QString& name, const QString& type, quint64 size = 0);
    ZEBDatabaseInternal& unsignedType();
    ZEBDatabaseInternal& notNull();
    ZEBDatabaseInternal& primaryKey();
    ZEBDatabaseInternal& primaryKeyUnion();
    ZEBDatabaseInternal& autoIncrement();
    ZEBDatabaseInternal& unique();
    // The null QVariant::fromValue(nullptr) means DEFAULT NULL.
    ZEBDatabaseInternal& defaultValue(const QVariant& value);

    ZEBDatabaseInternal& selectDefault(const QString& columns);
    ZEBDatabaseInternal& selectMax(const QString& column, const QString& alias = {});
    ZEBDatabaseInternal& selectMin(const QString& column, const QString& alias = {});
    ZEBDatabaseInternal& selectAvg(const QString& column, const QString& alias = {});
    ZEBDatabaseInternal& selectSum(const QString& column, const QString& alias = {});
    ZEBDatabaseInternal& distinct(bool distinct);

    ZEBDatabaseInternal& where(const QString& column, const QVariant& value);
    ZEBDatabaseInternal& orWhere(const QString& column, const QVariant& value);
    ZEBDatabaseInternal& where(const QString& column, const QString& expr, const QVariant& value);
    ZEBDatabaseInternal& orWhere(const QString& column, const QString& expr, const QVariant& value);
    ZEBDatabaseInternal& whereIn(const QString& column, const QVariantList& values);
    ZEBDatabaseInternal& orWhereIn(const QString& column, const QVariantList& values);
    ZEBDatabaseInternal& whereNotIn(const QString& column, const QVariantList& values);
    ZEBDatabaseInternal& orWhereNotIn(const QString& column, const QVariantList& values);
    // The text matched anywhere in the column, its own "%", "_" and "/" matching themselves.
    ZEBDatabaseInternal& like(const QString& column, const QString& match);
    ZEBDatabaseInternal& notLike(const QString& column, const QString& match);
    ZEBDatabaseInternal& orLike(const QString& column, const QString& match);
    ZEBDatabaseInternal& orNotLike(const QString& column, const QString& match);
    ZEBDatabaseInternal& having(const QString& column, const QVariant& value);
    ZEBDatabaseInternal& orHaving(const QString& column, const QVariant& value);

    ZEBDatabaseInternal& groupBy(const QString& column);
    ZEBDatabaseInternal& orderBy(const QString& column, const QString& direction);
    ZEBDatabaseInternal& orderAscendBy(const QString& column);
    ZEBDatabaseInternal& orderDescendBy(const QString& column);
    // SQLite's random() in place of column and direction.
    ZEBDatabaseInternal& orderRandomBy(const QString& column);
    ZEBDatabaseInternal& limit(quint64 limit);
    ZEBDatabaseInternal& offset(quint64 offset);
    ZEBDatabaseInternal& set(const QString& column, const QVariant& value);

    // The chained forms: db.WHERE(u"uid"_s, 42).UPDATE().
    ZEBDatabaseInternal& FIELD(const QString& name, const QString& type) { return field(name, type, 0); }
    ZEBDatabaseInternal& FIELD_WITH_SIZE(const QString& name, const QString& type, quint64 size) { return field(name, type, size); }
    ZEBDatabaseInternal& UNSIGNED() { return unsignedType(); }
    ZEBDatabaseInternal& NOT_NULL() { return notNull(); }
    ZEBDatabaseInternal& PRIMARY_KEY() { return primaryKey(); }
    ZEBDatabaseInternal& PRIMARY_KEY_UNION() { return primaryKeyUnion(); }
    ZEBDatabaseInternal& AUTO_INREMENT() { return autoIncrement(); }
    ZEBDatabaseInternal& DEFAULT(const QVariant& value) { return defaultValue(value); }
    ZEBDatabaseInternal& UNIQUE() { return unique(); }
    // The object on success, none on failure.
    ZEBDatabaseInternal* CREATE_IF_NOT_EXISTS() { return createTableIfNotExists() ? this : nullptr; }
    bool EXISTS_TABLE() { return existsTable(tableName()); }
    ZEBDatabaseInternal* INDEX_ON(const QStringList& nameAndColumns) { return indexOn(nameAndColumns) ? this : nullptr; }
    ZEBDatabaseInternal& SELECT(const QString& columns) { return selectDefault(columns); }
    ZEBDatabaseInternal& SELECT_MAX(const QString& column) { return selectMax(column); }
    ZEBDatabaseInternal& SELECT_MIN(const QString& column) { return selectMin(column); }
    ZEBDatabaseInternal& SELECT_AVG(const QString& column) { return selectAvg(column); }
    ZEBDatabaseInternal& SELECT_SUM(const QString& column) { return selectSum(column); }
    ZEBDatabaseInternal& SELECT_MAX_ALIAS(const QString& column, const QString& alias) { return selectMax(column, alias); }
    ZEBDatabaseInternal& SELECT_MIN_ALIAS(const QString& column, const QString& alias) { return selectMin(column, alias); }
    ZEBDatabaseInternal& SELECT_AVG_ALIAS(const QString& column, const QString& alias) { return selectAvg(column, alias); }
    ZEBDatabaseInternal& SELECT_SUM_ALIAS(const QString& column, const QString& alias) { return selectSum(column, alias); }
    ZEBDatabaseInternal& DISTINCT() { return distinct(true); }
    ZEBDatabaseInternal& WHERE(const QString& column, const QVariant& value) { return where(column, value); }
    ZEBDatabaseInternal& OR_WHERE(const QString& column, const QVariant& value) { return orWhere(column, value); }
    ZEBDatabaseInternal& WHERE_OPERATOR(const QString& column, const QString& expr, const QVariant& value) { return where(column, expr, value); }
    ZEBDatabaseInternal& OR_WHERE_OPERATOR(const QString& column, const QString& expr, const QVariant& value) { return orWhere(column, expr, value); }
    // A list among the values contributes its elements.
    ZEBDatabaseInternal& WHERE_IN(const QString& column, const QVariantList& values) { return whereIn(column, flattened(values)); }
    ZEBDatabaseInternal& OR_WHERE_IN(const QString& column, const QVariantList& values) { return orWhereIn(column, flattened(values)); }
    ZEBDatabaseInternal& WHERE_NOT_IN(const QString& column, const QVariantList& values) { return whereNotIn(column, flattened(values)); }
    ZEBDatabaseInternal& OR_WHERE_NOT_IN(const QString& column, const QVariantList& values) { return orWhereNotIn(column, flattened(values)); }
    ZEBDatabaseInternal& LIKE(const QString& column, const QString& match) { return like(column, match); }
    ZEBDatabaseInternal& NOT_LIKE(const QString& column, const QString& match) { return notLike(column, match); }
    ZEBDatabaseInternal& OR_LIKE(const QString& column, const QString& match) { return orLike(column, match); }
    ZEBDatabaseInternal& OR_NOT_LIKE(const QString& column, const QString& match) { return orNotLike(column, match); }
    ZEBDatabaseInternal& GROUP_BY(const QString& column) { return groupBy(column); }
    ZEBDatabaseInternal& HAVING(const QString& column, const QVariant& value) { return having(column, value); }
    ZEBDatabaseInternal& OR_HAVING(const QString& column, const QVariant& value) { return orHaving(column, value); }
    ZEBDatabaseInternal& ORDER_ASC_BY(const QString& column) { return orderAscendBy(column); }
    ZEBDatabaseInternal& ORDER_DESC_BY(const QString& column) { return orderDescendBy(column); }
    ZEBDatabaseInternal& ORDER_RAND_BY(const QString& column) { return orderRandomBy(column); }
    ZEBDatabaseInternal& ORDER_BY(const QString& column, const QString& direction) { return orderBy(column, direction); }
    ZEBDatabaseInternal& LIMIT(quint64 value) { return limit(value); }
    ZEBDatabaseInternal& OFFSET(quint64 value) { return offset(value); }
    ZEBDatabaseInternal& SET(const QString& column, const QVariant& value) { return set(column, value); }
    Records GET() { return get(); }
    quint64 COUNT() { return count(); }
    bool EXISTS() { return exists(); }
    bool INSERT() { return insert(); }
    bool UPDATE() { return update(); }
    bool DELETE() { return remove(); }

    // ---- Statements (compile, run, reset what they used)

    bool createTableIfNotExists();
    bool indexOn(const QStringList& nameAndColumns);
    bool existsTable(const QString& table);
    // The rows as records of the bound class.
    Records get();
    Records getWithLimit(quint64 limit, quint64 offset);
    quint64 count();
    bool exists() { return count() != 0; }
    bool insert();
    // Without a condition it changes every row.
    bool update();
    // Refused without a condition. (delete is a C++ keyword.)
    bool remove();

    // Statements compiled once and run many times (the record layer's own-row statements): the
    // text prepared on the connection, kept by the connection until it closes (none
    // without a connection); then run with its values as count() and the writes run theirs,
    // answering the row count of a COUNT query or whether a write ran.
    platform::Result<DbStatement> preparedStatement(const QString& sql);
    quint64 countPrepared(DbStatement& statement, const QVariantList& values);
    bool runPrepared(DbStatement& statement, const QVariantList& values);

    // ---- Compilers (read the builder, change nothing)

    QString internalCompileCreate(const QString& table) const;
    QString internalCompileIndex(const QString& table) const;
    Statement internalCompileExist(const QString& table, const QString& alias) const;
    Statement internalCompileSelect(const QString& head = {}) const;
    // The select as count() runs it.
    Statement internalCompileCount() const;
    Statement internalCompileInsert(const QString& table) const;
    Statement internalCompileUpdate(const QString& table) const;
    Statement internalCompileDelete(const QString& table) const;

    void internalResetCreate();
    void internalResetSelect();
    void internalResetWrite();
    void internalResetResult();

    // Runs `compile` (builder steps, then a compiler) on an empty builder and puts back the
    // statement being built before, so a statement compiled once to be kept never takes in,
    // or drops, steps a caller has begun.
    Statement compileAside(const std::function<Statement()>& compile);

    // ---- State, for tests and the record layer

    const QList<QVariantMap>& fieldList() const { return m_field; }
    const QList<Condition>& whereList() const { return m_where; }
    const QList<Condition>& likeList() const { return m_like; }
    const QStringList& selectList() const { return m_select; }
    const QMap<QString, QVariant>& setMap() const { return m_set; }
    const QList<Order>& orderList() const { return m_orderby; }
    quint64 limitValue() const { return m_limit; }
    quint64 offsetValue() const { return m_offset; }
    const QVariantList& resultArray() const { return m_resultArray; }
    const Records& resultRecords() const { return m_resultRecords; }
    quint64 resultCount() const { return m_resultCount; }

    // Whether a text may stand in SQL as a column, table, index or type name.
    static bool isIdentifier(const QString& text);

private:
    static QVariantList flattened(const QVariantList& values);
    const ZEBDBRecordClass* boundClass() const;
    ZEBDatabaseInternal& addCondition(const QString& joiner, const QString& column, const QString& expr,
                                      const QVariant& value);
    ZEBDatabaseInternal& addMembership(const QString& joiner, const QString& column, bool inverted,
                                       const QVariantList& values);
    ZEBDatabaseInternal& addPattern(const QString& joiner, const QString& column, bool inverted, const QString& match);
    ZEBDatabaseInternal& addHaving(const QString& joiner, const QString& column, const QVariant& value);
    ZEBDatabaseInternal& addAggregate(const QString& function, const QString& column, const QString& alias);
    ZEBDatabaseInternal& markLastField(const QString& mark, const QVariant& value);
    // The WHERE and LIKE part of a query or delete, with its values.
    void appendConditions(Statement& statement, const QString& entryFormat) const;
    void parseDBResult(DbResultSet& rows, bool isToCurrentRecord);
    // The compiled statements run through the statements the connection keeps by their text,
    // so a statement repeated for many rows is prepared once.
    platform::Status runCompiled(const Statement& statement);
    platform::Result<DbResultSet> queryCompiled(const Statement& statement);

    // Whether the calling thread may use the object now (see enterQueueBlock()).
    bool isUsableHere() const;

    std::atomic<Qt::HANDLE> m_queueBlockThread{nullptr};
    QHash<const ZEBDBRecordClass*, std::shared_ptr<ZEBDatabaseInternal>> m_blockClassFiles; // used in the block only
    std::shared_ptr<DbConnection> m_database;

    QList<QVariantMap> m_field;
    QStringList m_index;
    QStringList m_select;
    QList<Condition> m_where;
    QList<Condition> m_like;
    QList<Order> m_orderby;
    QStringList m_groupby;
    QList<Having> m_having;
    QMap<QString, QVariant> m_set;
    bool m_distinct = false;
    quint64 m_limit = 0;
    quint64 m_offset = 0;

    QVariantList m_resultArray;
    Records m_resultRecords;
    quint64 m_resultCount = 0;

    QVariantMap m_mapped;
    QVariantMap m_tableBuilt;
    QMap<QString, QMap<QString, QVariantMap>> m_properties;
    QVariantMap m_usingAutoIncrement;
    QVariantMap m_usingUnique;
    QVariantMap m_usingNotNull;
    QHash<QString, std::shared_ptr<ZEBDBRowPlan>> m_rowPlans; // dropped before the connection closes

    std::weak_ptr<ZEBDBRecord> m_tableObject;
    const ZEBDBRecordClass* m_tableObjectClass = nullptr; // not owned; lives for the process
    const ZEBDBRecordClass* m_tableClass = nullptr;       // not owned; lives for the process
};

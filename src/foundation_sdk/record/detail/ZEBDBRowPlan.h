#pragma once

#include "foundation_sdk/db/ZEBDatabaseInternal.h"
#include "foundation_sdk/record/ZEBDBColumn.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVarLengthArray>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ZEBDBRecord;
class ZEBDBRecordMeta;

// A record class's own-row statements on one file (exists, insert, update and delete by the
// key), compiled once. Every record of a class runs the same few statements, told apart only by
// their values and by which columns a record has a value for; the plan keeps the class's columns
// as its mapping gives them and, per such set of columns, the text the statement builder
// compiled and the order in which its "?" take the values. A row operation then binds the
// record's values into that text, where building and compiling it anew would cost more than
// running it.
//
// Made from the class's mapping on the database object of its file, where it is kept
// (rowPlans()) and used inside the file's queue only; the mapping drops it when it changes.
class ZEBDBRowPlan {
public:
    ZEBDBRowPlan(const ZEBDBRecordMeta& meta, ZEBDatabaseInternal& db);

    // The class's plan on the file's database object, made on first need.
    static std::shared_ptr<ZEBDBRowPlan> of(const ZEBDBRecordMeta& meta, ZEBDatabaseInternal& db);

    // The key columns and the record's values of them in the same order; none when the class
    // has no key or the record has no usable value for one (none, a negative number, blank text).
    using Values = QVarLengthArray<QVariant, 16>;
    const QStringList& keyColumns() const { return m_keyColumns; }
    std::optional<Values> keyValues(const ZEBDBRecord& record) const;

    // The row operations of ZEBDBRecord, on the database object the plan belongs to.
    bool exists(const ZEBDBRecord& record, ZEBDatabaseInternal& db);
    bool insert(const ZEBDBRecord& record, ZEBDatabaseInternal& db);
    bool update(const ZEBDBRecord& record, ZEBDatabaseInternal& db);
    bool remove(const ZEBDBRecord& record, ZEBDatabaseInternal& db);
    // The key's row updated when it exists, else the record inserted.
    bool save(const ZEBDBRecord& record, ZEBDatabaseInternal& db);

private:
    struct Property {
        qsizetype declared; // its index among the class's declared properties; -1 for none
        ZEBDBPropertyKind kind;
        bool autoIncrement; // left out of inserts
    };
    // One column and the properties stored in it (the last one with a value wins, as with the
    // builder's assignments made in the mapping's order).
    struct Column {
        QString field;
        std::vector<Property> properties;
        bool isKey = false; // never assigned by an update
    };
    // A statement's text, prepared on its first run, and for each of its "?" the index of its
    // value: a column's index, or the number of columns plus a key column's index.
    struct Compiled {
        QString sql;
        QList<int> valueIndexes;
        std::optional<DbStatement> prepared;
    };
    enum class Write { Insert, Update };
    // Undecided: not run, or refused for another reason than the key; nothing changed.
    enum class FirstInsert { Inserted, KeyTaken, Undecided };
    // Which columns a record has a value for: a byte each, '1' or '0', the key of the texts
    // compiled for them.
    using Presence = QVarLengthArray<char, 16>;

    // The value the record stores in the column for that write; invalid for none.
    QVariant columnValue(const ZEBDBRecord& record, const Column& column, Write write) const;
    // The record's values by column index (invalid for none); whether it has a value for any
    // column the write assigns.
    bool collectValues(const ZEBDBRecord& record, Write write, Values& values, Presence& present) const;
    // The statement `steps` (builder steps, then a compiler) make on an empty builder, with the
    // key condition first when `keyed`, and indexes in place of the values.
    Compiled compile(ZEBDatabaseInternal& db, bool keyed, const std::function<ZEBDatabaseInternal::Statement()>& steps) const;
    // The statement prepared, and m_values filled for it with the values moved out of the two
    // lists (each is bound once); none without a connection.
    DbStatement* bind(ZEBDatabaseInternal& db, Compiled& compiled, Values&& columnValues, Values&& keyValues);
    // The text of the write of the columns `present` marks, compiled on its first use.
    Compiled& writeText(ZEBDatabaseInternal& db, Write write, const Presence& present);
    // Whether an insert carries the record's key values unchanged into the key columns, so
    // that the table's key refuses a taken key as the look-up would find it: each key column
    // holds one property, that of the key, neither auto-increment nor a date (stored as text).
    bool insertCarriesKey() const;
    // A save's insert tried before any look-up, where the table's key answers for it.
    FirstInsert insertFirst(const ZEBDBRecord& record, ZEBDatabaseInternal& db);
    // The save's first insert of the columns `present` marks, prepared to fail once the schema
    // changes; none when the table does not refuse a taken key by itself.
    Compiled* firstInsert(ZEBDatabaseInternal& db, const Presence& present);

    QString m_table;
    bool m_tableUsable = false; // a name that may stand in SQL
    std::vector<Column> m_columns;
    QStringList m_keyColumns;
    bool m_keyColumnsUsable = false;
    QList<qsizetype> m_keyProperties; // as Property::declared
    // A save inserts first and looks the key up only when the insert is refused (one statement
    // for a new row rather than two) where inserts carry the key's values and the table's
    // primary key and unique indexes are the key's alone. A table made by an older release
    // may declare no key, and a save on it always looks the key up first.
    bool m_insertCarriesKey = false;
    bool m_tableLacksKey = false;
    std::optional<Compiled> m_exists;
    std::optional<Compiled> m_delete;
    QHash<QByteArray, Compiled> m_inserts;
    QHash<QByteArray, Compiled> m_updates;
    QHash<QByteArray, Compiled> m_firstInserts; // emptied when the schema changed under them
    QVariantList m_values; // the values of the statement being run, its capacity kept
};

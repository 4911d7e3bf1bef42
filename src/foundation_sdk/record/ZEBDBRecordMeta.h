#pragma once

#include "foundation_sdk/db/ZEBDBQueue.h"
#include "foundation_sdk/db/ZEBDBRecordClass.h"
#include "foundation_sdk/db/ZEBDatabaseInternal.h"
#include "foundation_sdk/record/ZEBDBColumn.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class ZEBDBOperation;

// The class side of a table-mapped record class: its configuration, the mapping of its
// properties to columns, the building of its table and the turning of rows into records. One
// per record class, made from the class's statics by ZEBDBRecordOf and living for the process.
//
// The mapping state lives on the database object of the class's file, keyed by the class
// name, so it holds once per class per file. Like every use of that object it is not locked:
// set record classes up on one thread, or inside the file's queue, before they are shared.
class ZEBDBRecordMeta final : public ZEBDBRecordClass {
public:
    struct Description {
        QString className;
        std::function<std::optional<ZEBDBConfig>()> databaseConfig;
        QString tableName;
        // The property of a single primary key; empty for none.
        QString primaryKey;
        // The columns that together form the primary key (when no single key applies).
        QStringList primaryKeyUnion;
        // Property to column; when not empty, only the properties it names are columns.
        QMap<QString, QString> tableFieldMapping;
        // Index name to its columns.
        QMap<QString, QStringList> indexFields;
        // Called once the properties are mapped, before the table is declared: marks attributes
        // and adds or changes property entries.
        std::function<void(const ZEBDBRecordMeta&)> setColumnAttribute;
        // The declared properties, in declaration order.
        QList<std::pair<QString, ZEBDBPropertyKind>> properties;
        std::function<std::shared_ptr<ZEBDBRecord>()> make;
    };

    explicit ZEBDBRecordMeta(Description description);

    // ZEBDBRecordClass
    QString className() const override { return m_description.className; }
    std::optional<ZEBDBConfig> databaseConfig() const override;
    QString tableName() const override { return m_description.tableName; }
    std::shared_ptr<ZEBDBRecord> buildWithDictionary(const QVariantMap& row, platform::Error* error) const override;
    std::shared_ptr<ZEBDBRecord> makeRecord() const override;

    const Description& description() const { return m_description; }
    QString primaryKey() const { return m_description.primaryKey; }
    QStringList primaryKeyUnion() const { return m_description.primaryKeyUnion; }
    QMap<QString, QString> tableFieldMapping() const { return m_description.tableFieldMapping; }

    QString getDBPath() const;
    // The file's database object, unbound. Inside a block of a file's queue the class is asked
    // for its file once for the whole block.
    std::shared_ptr<ZEBDatabaseInternal> fileDatabase() const;
    // The file's database object bound to this class, and the file's queue.
    std::shared_ptr<ZEBDatabaseInternal> DB() const;
    std::shared_ptr<ZEBDBQueue> dbQueue() const;
    // The table's name: tableName, or the class name when that is empty.
    QString resolvedTableName() const;

    bool isTableBuilt() const;
    // Maps the class and creates its table and indexes, once per process.
    void buildTable() const;
    void mapRelation() const;
    bool isRelationMapped() const;
    // Adds or updates the property's entry; a kind already entered stays. No default: none.
    void mapProperty(const QString& name, ZEBDBPropertyKind kind, const QVariant& defaultValue = {}) const;
    void useDefaultValue(const QVariant& value, const QString& property) const;
    void useAutoIncrementForProperty(const QString& name) const;
    void useUniqueForProperty(const QString& name) const;
    void notNullForProperty(const QString& name) const;
    bool usingAutoIncrementForProperty(const QString& name) const;
    bool usingUniqueForProperty(const QString& name) const;
    bool usingNotNullForProperty(const QString& name) const;

    // Property name to its entry: "name", "field" (the column), "type" (the kind), "value"
    // (the column default, or the null marker).
    QMap<QString, QVariantMap> recordProperties() const;
    // The key columns: the single key's, else those of the union that are properties or
    // mapped columns.
    QStringList recordPrimaryKeys() const;
    QString tableFieldNameByPropertyName(const QString& property) const;
    QString propertyNameByTableFielName(const QString& field) const;
    // The row's values under the property names.
    QVariantMap configureDictionary(const QVariantMap& row) const;
    // The names of the declared properties, without those ending in "_".
    QSet<QString> propertyKeys() const;

    // Adds the mapped property's column to the existing table; false for a property the
    // mapping does not name, one not declared, or a column already there.
    bool addProperty(const QString& property) const;

    // A query operation bound to this class's table.
    std::shared_ptr<ZEBDBOperation> operation() const;

    // The column type word of a kind.
    static QString typeWord(ZEBDBPropertyKind kind);

private:
    QString markKey(const QString& name) const;
    // Sets the name's mark in one of the file's mark tables.
    void mark(QVariantMap& (ZEBDatabaseInternal::*marks)(), const QString& name) const;
    // Drops what was worked out from the class's mapping on the file.
    void mappingChanged(ZEBDatabaseInternal& db) const;
    // Marks are looked up under the column and the property name alike.
    bool marked(const QVariantMap& marks, const QString& property, const QString& field) const;

    const Description m_description;
};

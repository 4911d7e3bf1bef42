#pragma once

#include "foundation_sdk/record/ZEBDBRecordOf.h"

#include <QDateTime>
#include <QDir>
#include <QString>
#include <QVariant>

#include <vector>

namespace sdktest {

// Where the test records keep their tables; set by each test before its first record.
struct RecordFiles {
    static inline QString folder;
    static inline bool encrypted = false;

    static std::optional<ZEBDBConfig> config(const QString& file)
    {
        return ZEBDBConfig{QDir(folder).filePath(file), encrypted, QStringLiteral("record-key")};
    }
};

// Every property a column of its own name; a single key.
class Person final : public ZEBDBRecordOf<Person> {
public:
    QVariant uid;
    QString name;
    QDateTime born;
    qint64 score = 0;
    QString scratch_; // never a column

    static QString className() { return QStringLiteral("Person"); }
    static std::optional<ZEBDBConfig> databaseConfig() { return RecordFiles::config(QStringLiteral("people.db")); }
    static QString tableName() { return QStringLiteral("person"); }
    static QString primaryKey() { return QStringLiteral("uid"); }
    static QMap<QString, QStringList> indexFields() { return {{QStringLiteral("name"), {QStringLiteral("name")}}}; }
    static std::vector<ZEBDBColumn<Person>> recordColumns()
    {
        return {ZEBDBColumn<Person>::member(QStringLiteral("uid"), &Person::uid),
                ZEBDBColumn<Person>::member(QStringLiteral("name"), &Person::name),
                ZEBDBColumn<Person>::member(QStringLiteral("born"), &Person::born),
                ZEBDBColumn<Person>::member(QStringLiteral("score"), &Person::score),
                ZEBDBColumn<Person>::member(QStringLiteral("scratch_"), &Person::scratch_)};
    }
};

// Properties mapped to other column names; an unmapped property; an auto-increment key.
class Member final : public ZEBDBRecordOf<Member> {
public:
    QVariant uid;
    QString name;
    QString note;

    static QString className() { return QStringLiteral("Member"); }
    static std::optional<ZEBDBConfig> databaseConfig() { return RecordFiles::config(QStringLiteral("people.db")); }
    static QString primaryKey() { return QStringLiteral("uid"); }
    static QMap<QString, QString> tableFieldMapping()
    {
        return {{QStringLiteral("uid"), QStringLiteral("user_id")}, {QStringLiteral("name"), QStringLiteral("name")}};
    }
    static void setColumnAttribute(const ZEBDBRecordMeta& meta) { meta.useAutoIncrementForProperty(QStringLiteral("user_id")); }
    static std::vector<ZEBDBColumn<Member>> recordColumns()
    {
        return {ZEBDBColumn<Member>::member(QStringLiteral("uid"), &Member::uid),
                ZEBDBColumn<Member>::member(QStringLiteral("name"), &Member::name),
                ZEBDBColumn<Member>::member(QStringLiteral("note"), &Member::note)};
    }
};

// A key of two columns.
class Pair final : public ZEBDBRecordOf<Pair> {
public:
    QVariant a;
    QString b;
    QString value;

    static QString className() { return QStringLiteral("Pair"); }
    static std::optional<ZEBDBConfig> databaseConfig() { return RecordFiles::config(QStringLiteral("pairs.db")); }
    static QStringList primaryKeyUnion() { return {QStringLiteral("a"), QStringLiteral("b")}; }
    static std::vector<ZEBDBColumn<Pair>> recordColumns()
    {
        return {ZEBDBColumn<Pair>::member(QStringLiteral("a"), &Pair::a), ZEBDBColumn<Pair>::member(QStringLiteral("b"), &Pair::b),
                ZEBDBColumn<Pair>::member(QStringLiteral("value"), &Pair::value)};
    }
};

} // namespace sdktest

#pragma once

#include "foundation_sdk/record/ZEBDBRecord.h"

#include <vector>

// The base of a record class. The class names itself and its file, and lists its properties;
// the other statics are optional:
//
//     class Person final : public ZEBDBRecordOf<Person> {
//     public:
//         QVariant uid;   // a number object (INTEGER)
//         QString name;   // TEXT
//         static QString className() { return u"Person"_s; }
//         static std::optional<ZEBDBConfig> databaseConfig();
//         static std::vector<ZEBDBColumn<Person>> recordColumns();
//         // optional: tableName(), primaryKey(), primaryKeyUnion(), tableFieldMapping(),
//         // indexFields(), setColumnAttribute(const ZEBDBRecordMeta&)
//     };
//
// Make records with std::make_shared: a record not owned by a shared_ptr still works, but
// its blocks hold it by pointer. The first record of a class builds its table.
template<typename Derived>
class ZEBDBRecordOf : public ZEBDBRecord {
public:
    static const ZEBDBRecordMeta& meta()
    {
        static const ZEBDBRecordMeta made(describe());
        return made;
    }

    const ZEBDBRecordMeta& recordMeta() const override { return meta(); }

    QVariant valueForKey(const QString& property) const override
    {
        for (const ZEBDBColumn<Derived>& column : columns()) {
            if (column.property == property)
                return column.get(static_cast<const Derived&>(*this));
        }
        return {};
    }

    QVariant valueOfDeclaredProperty(qsizetype index) const override
    {
        const std::vector<ZEBDBColumn<Derived>>& table = columns();
        if (index < 0 || size_t(index) >= table.size())
            return {};
        return table[size_t(index)].get(static_cast<const Derived&>(*this));
    }

    bool setValueForKey(const QString& property, const QVariant& value) override
    {
        for (const ZEBDBColumn<Derived>& column : columns()) {
            if (column.property == property)
                return column.set(static_cast<Derived&>(*this), value);
        }
        return false;
    }

protected:
    ZEBDBRecordOf() { meta().buildTable(); }

private:
    static const std::vector<ZEBDBColumn<Derived>>& columns()
    {
        static const std::vector<ZEBDBColumn<Derived>> table = Derived::recordColumns();
        return table;
    }

    static ZEBDBRecordMeta::Description describe()
    {
        ZEBDBRecordMeta::Description description;
        description.className = Derived::className();
        description.databaseConfig = [] { return Derived::databaseConfig(); };
        if constexpr (requires { Derived::tableName(); })
            description.tableName = Derived::tableName();
        if constexpr (requires { Derived::primaryKey(); })
            description.primaryKey = Derived::primaryKey();
        if constexpr (requires { Derived::primaryKeyUnion(); })
            description.primaryKeyUnion = Derived::primaryKeyUnion();
        if constexpr (requires { Derived::tableFieldMapping(); })
            description.tableFieldMapping = Derived::tableFieldMapping();
        if constexpr (requires { Derived::indexFields(); })
            description.indexFields = Derived::indexFields();
        if constexpr (requires(const ZEBDBRecordMeta& m) { Derived::setColumnAttribute(m); })
            description.setColumnAttribute = [](const ZEBDBRecordMeta& m) { Derived::setColumnAttribute(m); };
        for (const ZEBDBColumn<Derived>& column : Derived::recordColumns())
            description.properties.append({column.property, column.kind});
        description.make = [] { return std::make_shared<Derived>(); };
        return description;
    }
};

#pragma once

#include "foundation_sdk/db/ZEBDBConfig.h"

#include "platform/Error.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class ZEBDBRecord;

// What the database object of a file needs of a record class: its file, its table and how to
// turn a row into a record. Each record class has one description object that lives for the
// process (record/ZEBDBRecordClassOf.h makes it from the class's statics).
class ZEBDBRecordClass {
public:
    virtual ~ZEBDBRecordClass() = default;

    // The class's name: the table's name when tableName() is empty, and the key of its
    // per-file mapping state.
    virtual QString className() const = 0;
    // The class's file; none for a class without one (it gets no connection).
    virtual std::optional<ZEBDBConfig> databaseConfig() const = 0;
    // The table's name as the class gives it; may be empty.
    virtual QString tableName() const { return {}; }

    // A record of the class built from a row; none with `error` set when it cannot be.
    virtual std::shared_ptr<ZEBDBRecord> buildWithDictionary(const QVariantMap&, platform::Error*) const
    {
        return nullptr;
    }
    // An empty record of the class (what a row that cannot be built yields).
    virtual std::shared_ptr<ZEBDBRecord> makeRecord() const { return nullptr; }
};

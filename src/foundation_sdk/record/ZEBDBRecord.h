#pragma once

#include "foundation_sdk/record/ZEBDBRecordMeta.h"

#include "platform/Error.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// A table-mapped record: its declared properties are the columns of one table in one file
// (see ZEBDBRecordOf for declaring a record class). The row operations run directly on the
// file's database object on the calling thread: run them inside a block of the record's
// dbQueue() (the query operation's single-record forms do).
//
// A key matches on all its columns: a record of a union key finds, updates and deletes its own
// row only. The row operations run their class's statements, compiled once per class and file
// (record/detail/ZEBDBRowPlan.h) with each record's values bound, so they neither take in nor
// drop a statement a caller is building on the database object.
class ZEBDBRecord : public std::enable_shared_from_this<ZEBDBRecord> {
public:
    using Operate = std::function<bool()>;

    virtual ~ZEBDBRecord() = default;

    virtual const ZEBDBRecordMeta& recordMeta() const = 0;
    // A property's value; an invalid QVariant for none.
    virtual QVariant valueForKey(const QString& property) const = 0;
    // The value of the declared property at `index` of the class's description (its
    // `properties`, in declaration order); an invalid QVariant for none. The row operations read
    // a record's values this way, without looking each property up by its name.
    virtual QVariant valueOfDeclaredProperty(qsizetype index) const = 0;
    // False when the value does not fit the property.
    virtual bool setValueForKey(const QString& property, const QVariant& value) = 0;
    // Validation of a value about to be set from a row (may change it); false with `error`
    // refuses the row. Accepts everything unless a record class overrides it.
    virtual bool validateValue(QVariant& value, const QString& property, platform::Error* error);

    // The file's database object bound to this record, and the file's queue.
    std::shared_ptr<ZEBDatabaseInternal> DB();
    std::shared_ptr<ZEBDBQueue> dbQueue() const { return recordMeta().dbQueue(); }

    bool exists();
    // Writes every set property (auto-increment ones left out) as a new row.
    bool insert();
    // Writes every set property but the key to the key's row.
    bool update();
    bool remove();
    // Puts the key condition on the database object; false when the record has no usable key
    // value (none, a negative number, blank text).
    bool processPrimaryKeyCondition();

    Operate EXISTS();
    Operate INSERT();
    Operate UPDATE();
    Operate DELETE();
    // Updates the key's row when it exists, inserts otherwise.
    Operate SAVE();

private:
    // The record as the blocks hold it: shared when owned by a shared_ptr, else a pointer that
    // owns nothing.
    std::shared_ptr<ZEBDBRecord> holder();
};

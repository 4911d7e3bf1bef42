#include "foundation_sdk/record/ZEBDBRecord.h"

#include "foundation_sdk/db/ZEBDBQueueManager.h"
#include "foundation_sdk/record/detail/ZEBDBRowPlan.h"

bool ZEBDBRecord::validateValue(QVariant&, const QString&, platform::Error*)
{
    return true;
}

std::shared_ptr<ZEBDBRecord> ZEBDBRecord::holder()
{
    return weak_from_this().lock();
}

std::shared_ptr<ZEBDatabaseInternal> ZEBDBRecord::DB()
{
    const ZEBDBRecordMeta& meta = recordMeta();
    const auto db = ZEBDBQueueManager::singleton().dbByFilePath(meta.getDBPath());
    if (const std::shared_ptr<ZEBDBRecord> owned = holder())
        db->setTableObject(owned, &meta);
    else
        db->setTableClass(&meta); // a record not owned by a shared_ptr: its class counts alike
    return db;
}

bool ZEBDBRecord::processPrimaryKeyCondition()
{
    const auto db = DB();
    const auto plan = ZEBDBRowPlan::of(recordMeta(), *db);
    const std::optional<ZEBDBRowPlan::Values> values = plan->keyValues(*this);
    if (!values)
        return false;
    for (qsizetype i = 0; i < values->size(); ++i)
        db->WHERE(plan->keyColumns().at(i), values->at(i));
    return true;
}

// The row operations run the class's statements compiled once (ZEBDBRowPlan) with this
// record's values, which are the builder's statements for them.
bool ZEBDBRecord::exists()
{
    const auto db = DB();
    return ZEBDBRowPlan::of(recordMeta(), *db)->exists(*this, *db);
}

bool ZEBDBRecord::insert()
{
    const auto db = DB();
    return ZEBDBRowPlan::of(recordMeta(), *db)->insert(*this, *db);
}

bool ZEBDBRecord::update()
{
    const auto db = DB();
    return ZEBDBRowPlan::of(recordMeta(), *db)->update(*this, *db);
}

bool ZEBDBRecord::remove()
{
    const auto db = DB();
    return ZEBDBRowPlan::of(recordMeta(), *db)->remove(*this, *db);
}

ZEBDBRecord::Operate ZEBDBRecord::EXISTS()
{
    return [self = holder(), raw = this] { return (self ? self.get() : raw)->exists(); };
}

ZEBDBRecord::Operate ZEBDBRecord::INSERT()
{
    return [self = holder(), raw = this] { return (self ? self.get() : raw)->insert(); };
}

ZEBDBRecord::Operate ZEBDBRecord::UPDATE()
{
    return [self = holder(), raw = this] { return (self ? self.get() : raw)->update(); };
}

ZEBDBRecord::Operate ZEBDBRecord::DELETE()
{
    return [self = holder(), raw = this] { return (self ? self.get() : raw)->remove(); };
}

ZEBDBRecord::Operate ZEBDBRecord::SAVE()
{
    return [self = holder(), raw = this] {
        ZEBDBRecord* record = self ? self.get() : raw;
        // One look-up of the file's object for both statements.
        const auto db = record->DB();
        const auto plan = ZEBDBRowPlan::of(record->recordMeta(), *db);
        return plan->exists(*record, *db) ? plan->update(*record, *db) : plan->insert(*record, *db);
    };
}

#include "foundation_sdk/record/ZEBDBRecord.h"

#include "foundation_sdk/record/detail/ZEBDBRowPlan.h"

bool ZEBDBRecord::validateValue(QVariant&, const QString&, platform::Error*)
{
    return true;
}

std::shared_ptr<ZEBDBRecord> ZEBDBRecord::holder()
{
    if (std::shared_ptr<ZEBDBRecord> owned = weak_from_this().lock())
        return owned;
    // A record not owned by a shared_ptr: a pointer that owns nothing.
    return std::shared_ptr<ZEBDBRecord>(std::shared_ptr<ZEBDBRecord>(), this);
}

std::shared_ptr<ZEBDatabaseInternal> ZEBDBRecord::DB()
{
    const ZEBDBRecordMeta& meta = recordMeta();
    const auto db = meta.fileDatabase();
    if (const std::shared_ptr<ZEBDBRecord> owned = weak_from_this().lock())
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
    return [self = holder()] { return self->exists(); };
}

ZEBDBRecord::Operate ZEBDBRecord::INSERT()
{
    return [self = holder()] { return self->insert(); };
}

ZEBDBRecord::Operate ZEBDBRecord::UPDATE()
{
    return [self = holder()] { return self->update(); };
}

ZEBDBRecord::Operate ZEBDBRecord::DELETE()
{
    return [self = holder()] { return self->remove(); };
}

ZEBDBRecord::Operate ZEBDBRecord::SAVE()
{
    return [self = holder()] {
        const auto db = self->DB();
        return ZEBDBRowPlan::of(self->recordMeta(), *db)->save(*self, *db);
    };
}

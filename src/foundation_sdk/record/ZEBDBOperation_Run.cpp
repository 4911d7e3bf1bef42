// Running a query operation's statements on the file's queue, synchronously or in the
// background.
#include "foundation_sdk/record/ZEBDBOperation.h"

#include "foundation_sdk/log/ZEBLog.h"
#include "foundation_sdk/record/ZEBDBRecord.h"

#include "platform/DispatchQueue.h"

namespace {

// Binds the operation's record class to the file's object inside the queue block about to use it.
void bindClass(ZEBDatabaseInternal& db, const ZEBDBRecordClass* recordClass)
{
    if (recordClass)
        db.setTableClass(recordClass);
}

} // namespace

ZEBDBOperation::Rows ZEBDBOperation::runQuery(const Sql& sql) const
{
    Rows rows;
    if (!m_queue || !m_dataBase || sql.text.isEmpty())
        return rows;
    // A copy: the database object's own list is emptied by the next query on the file.
    m_queue->inDatabase([&] {
        bindClass(*m_dataBase, m_recordClass);
        rows = m_dataBase->executeQuery(sql.text, sql.values);
    });
    return rows;
}

bool ZEBDBOperation::runUpdate(const Sql& sql) const
{
    bool succeeded = false;
    if (!m_queue || !m_dataBase || sql.text.isEmpty())
        return false;
    m_queue->inDatabase([&] {
        bindClass(*m_dataBase, m_recordClass);
        succeeded = m_dataBase->executeUpdate(sql.text, sql.values);
    });
    return succeeded;
}

qint64 ZEBDBOperation::countOf(const Rows& rows)
{
    return rows.isEmpty() ? 0 : rows.first().toMap().value(QStringLiteral("numrows")).toLongLong();
}

ZEBDBOperation::Rows ZEBDBOperation::findObjects()
{
    const Sql sql = assembleQuerySql();
    ZEB_LOG_DEBUG(u"sql:\n%@", sql.text);
    return runQuery(sql);
}

QVariant ZEBDBOperation::getFirstObject()
{
    const Rows rows = findObjects();
    return rows.isEmpty() ? QVariant() : rows.first();
}

QVariant ZEBDBOperation::getLastObject()
{
    const Rows rows = findObjects();
    return rows.isEmpty() ? QVariant() : rows.last();
}

qint64 ZEBDBOperation::countObjects()
{
    return countOf(runQuery(assembleCountSql()));
}

bool ZEBDBOperation::isObjectExist()
{
    return countObjects() != 0;
}

bool ZEBDBOperation::updateObjects()
{
    return runUpdate(assembleUpdateSql());
}

bool ZEBDBOperation::deleteObjects()
{
    return runUpdate(assembleDeleteSql());
}

namespace {

bool runRecordBlock(const std::shared_ptr<ZEBDBRecord>& record, ZEBDBRecord::Operate (ZEBDBRecord::*block)())
{
    if (!record)
        return false;
    bool result = false;
    record->dbQueue()->inDatabase([&] { result = ((*record).*block)()(); });
    return result;
}

} // namespace

bool ZEBDBOperation::saveObject(const std::shared_ptr<ZEBDBRecord>& record) { return runRecordBlock(record, &ZEBDBRecord::SAVE); }
bool ZEBDBOperation::updateObject(const std::shared_ptr<ZEBDBRecord>& record) { return runRecordBlock(record, &ZEBDBRecord::UPDATE); }
bool ZEBDBOperation::deleteObject(const std::shared_ptr<ZEBDBRecord>& record) { return runRecordBlock(record, &ZEBDBRecord::DELETE); }

void ZEBDBOperation::inBackground(std::function<void()> work) const
{
    platform::DispatchQueue::global()->async(std::move(work));
}

void ZEBDBOperation::findObjectsInBackgroundWithBlock(RowsBlock block)
{
    const Sql sql = assembleQuerySql();
    ZEB_LOG_DEBUG(u"sql:\n%@", sql.text);
    runInBackgroundWithBlock(std::move(block), sql.text, sql.values);
}

void ZEBDBOperation::runInBackgroundWithBlock(RowsBlock block, const QString& sql, const QVariantList& values)
{
    // The operation's parts are copied: the caller may change or drop it meanwhile.
    inBackground([db = m_dataBase, recordClass = m_recordClass, queue = m_queue, block = std::move(block), sql, values] {
        if (!db || !queue) {
            block({});
            return;
        }
        queue->inDatabase([&] {
            bindClass(*db, recordClass);
            block(Rows(db->executeQuery(sql, values)));
        });
    });
}

void ZEBDBOperation::getFirstObjectInBackgroundWithBlock(RowBlock block)
{
    findObjectsInBackgroundWithBlock(
        [block = std::move(block)](const Rows& rows) { block(rows.isEmpty() ? QVariant() : rows.first()); });
}

void ZEBDBOperation::getLastObjectInBackgroundWithBlock(RowBlock block)
{
    findObjectsInBackgroundWithBlock(
        [block = std::move(block)](const Rows& rows) { block(rows.isEmpty() ? QVariant() : rows.last()); });
}

void ZEBDBOperation::countObjectsInBackgroundWithBlock(CountBlock block)
{
    const Sql sql = assembleCountSql();
    runInBackgroundWithBlock([block = std::move(block)](const Rows& rows) { block(countOf(rows)); }, sql.text,
                             sql.values);
}

void ZEBDBOperation::isObjectExistInBackgroundWithBlock(BoolBlock block)
{
    countObjectsInBackgroundWithBlock([block = std::move(block)](qint64 count) { block(count != 0); });
}

namespace {

void updateInBackground(const std::shared_ptr<ZEBDatabaseInternal>& db, const ZEBDBRecordClass* recordClass,
                        const std::shared_ptr<ZEBDBQueue>& queue, const ZEBDBOperation::Sql& sql,
                        ZEBDBOperation::BoolBlock block)
{
    platform::DispatchQueue::global()->async([db, recordClass, queue, sql, block = std::move(block)] {
        if (!db || !queue || sql.text.isEmpty()) {
            block(false);
            return;
        }
        queue->inDatabase([&] {
            bindClass(*db, recordClass);
            block(db->executeUpdate(sql.text, sql.values));
        });
    });
}

void recordInBackground(const std::shared_ptr<ZEBDBRecord>& record, ZEBDBRecord::Operate (ZEBDBRecord::*operate)(),
                        ZEBDBOperation::BoolBlock block)
{
    platform::DispatchQueue::global()->async([record, operate, block = std::move(block)] {
        if (!record) {
            block(false);
            return;
        }
        record->dbQueue()->inDatabase([&] { block(((*record).*operate)()()); });
    });
}

} // namespace

void ZEBDBOperation::updateObjectsInBackgroundWithBlock(BoolBlock block) { updateInBackground(m_dataBase, m_recordClass, m_queue, assembleUpdateSql(), std::move(block)); }
void ZEBDBOperation::deleteObjectsInBackgroundWithBlock(BoolBlock block) { updateInBackground(m_dataBase, m_recordClass, m_queue, assembleDeleteSql(), std::move(block)); }
void ZEBDBOperation::saveObjectInBackground(const std::shared_ptr<ZEBDBRecord>& record, BoolBlock block) { recordInBackground(record, &ZEBDBRecord::SAVE, std::move(block)); }
void ZEBDBOperation::updateObjectInBackground(const std::shared_ptr<ZEBDBRecord>& record, BoolBlock block) { recordInBackground(record, &ZEBDBRecord::UPDATE, std::move(block)); }
void ZEBDBOperation::deleteObjectInBackground(const std::shared_ptr<ZEBDBRecord>& record, BoolBlock block) { recordInBackground(record, &ZEBDBRecord::DELETE, std::move(block)); }

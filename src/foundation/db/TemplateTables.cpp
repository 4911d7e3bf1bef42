#include "foundation/db/TemplateTables.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbError.h"

#include "platform/Log.h"

#include <QList>

#include <algorithm>

namespace template_tables {

namespace {

constexpr int kOpenReadOnly = 0x1;

// One schema object of the template: a table or an index, with its statement.
struct SchemaObject {
    QString type;
    QString name;
    QString table;
    QString sql;
};

platform::Result<QList<SchemaObject>> readTemplateSchema(const QString& templatePath, const QStringList& tables)
{
    DbConnection templateDb(templatePath);
    if (platform::Status opened = templateDb.open(kOpenReadOnly); !opened)
        return opened.error();
    // rowid order is the order the template's script created them in.
    auto rows = templateDb.executeQuery(QStringLiteral(
        "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type IN ('table','index') AND sql IS NOT NULL "
        "ORDER BY rowid"));
    if (!rows)
        return rows.error();
    QList<SchemaObject> objects;
    while (rows.value().next()) {
        SchemaObject object{rows.value().text(0), rows.value().text(1), rows.value().text(2), rows.value().text(3)};
        if (tables.contains(object.table, Qt::CaseInsensitive))
            objects.append(object);
    }
    if (platform::Status read = rows.value().status(); !read)
        return read.error();
    for (const QString& table : tables) {
        const bool known = std::any_of(objects.cbegin(), objects.cend(), [&](const SchemaObject& object) {
            return object.type == QLatin1String("table") && object.name.compare(table, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            return dberror::make(1 /* SQLITE_ERROR */, QStringLiteral("the template has no table %1").arg(table));
    }
    return objects;
}

platform::Result<bool> exists(DbConnection& db, const SchemaObject& object)
{
    auto rows = db.executeQuery(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"),
                                {object.type, object.name});
    if (!rows)
        return rows.error();
    const bool found = rows.value().next();
    if (platform::Status read = rows.value().status(); !read)
        return read.error();
    return found;
}

} // namespace

platform::Result<QStringList> createMissingTemplateTables(DbConnection& db, const QString& templatePath,
                                                          const QStringList& tables)
{
    auto schema = readTemplateSchema(templatePath, tables);
    if (!schema)
        return schema.error();
    QStringList made;
    // Tables first, so that every index finds its table.
    for (const QString& type : {QStringLiteral("table"), QStringLiteral("index")}) {
        for (const SchemaObject& object : schema.value()) {
            if (object.type != type)
                continue;
            auto present = exists(db, object);
            if (!present)
                return present.error();
            if (present.value())
                continue;
            if (platform::Status created = db.executeUpdate(object.sql); !created)
                return created.error();
            if (type == QLatin1String("table"))
                made.append(object.name);
        }
    }
    return made;
}

bool upgradeTablesFromTemplate(const QString& databasePath, const QString& templatePath, const QStringList& tables,
                               const QStringList& dropAndCreate, const char* module)
{
    DbConnection db(databasePath);
    if (platform::Status opened = db.open(); !opened) {
        LOG_ERROR("%s upgrade cannot open its database: %@", module, opened.error().localizedDescription());
        return false;
    }
    if (!db.beginTransaction())
        return false;
    const platform::Result<QStringList> made = createMissingTemplateTables(db, templatePath, tables);
    if (!made) {
        LOG_ERROR("%s upgrade cannot create its tables: %@", module, made.error().localizedDescription());
        (void)db.rollback();
        return false;
    }
    bool succeeded = true;
    for (qsizetype i = 0; i + 1 < dropAndCreate.size() && i / 2 < tables.size(); i += 2) {
        // A table made just now is the template's: its step would only drop it again.
        if (made.value().contains(tables.at(i / 2)))
            continue;
        for (const QString& statement : {dropAndCreate.at(i), dropAndCreate.at(i + 1)}) {
            if (platform::Status done = db.executeUpdate(statement); !done) {
                LOG_ERROR("%s upgrade statement failed: %@", module, done.error().localizedDescription());
                succeeded = false;
            }
        }
    }
    if (succeeded && db.commit())
        return true;
    (void)db.rollback();
    return false;
}

} // namespace template_tables

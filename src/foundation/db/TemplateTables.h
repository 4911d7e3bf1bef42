#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>

class DbConnection;

// Brings tables that a module added to a template into databases made before it had them.
//
// A database copied from an older template lacks the tables added since; the module's upgrade
// steps may assume them. createMissingTemplateTables() creates each named table the database
// lacks with the template's own CREATE statement, then every index of the template on the named
// tables that the database lacks, so the result has the template's schema for them. A table it
// made is as current as one copied from the template: the module's steps for it are skipped.
namespace template_tables {

// Reads the named tables' statements from the template file (opened plain, read only) and runs
// those the database lacks on `db`, in the template's order. Answers the tables it made (none
// when every one was there); an error when the template cannot be read, names a table it does
// not hold, or a statement fails.
platform::Result<QStringList> createMissingTemplateTables(DbConnection& db, const QString& templatePath,
                                                          const QStringList& tables);

// A module's upgrade of its tables in the database at `databasePath`, in one transaction: first
// the tables it lacks made from the template, then the module's step for each table that was
// already there. `dropAndCreate` holds two statements per table, in the order of `tables` (empty
// when the stored version needs no step). `module` names the module in the log. Answers whether
// all of it was committed; on any failure nothing is.
bool upgradeTablesFromTemplate(const QString& databasePath, const QString& templatePath, const QStringList& tables,
                               const QStringList& dropAndCreate, const char* module);

} // namespace template_tables

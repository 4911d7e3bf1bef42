#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>

// File operations on database files, none of which leaves a half-written file behind.
namespace dbfiles {

// The database file followed by its write-ahead log and shared-memory files.
QStringList withCompanions(const QString& path);

// Succeeds when nothing is at the path or it was removed.
platform::Status removeIfPresent(const QString& path);

// Copies `from` over `to` through a temporary file and a rename, so `to` is either the old
// file or the whole copy.
platform::Status copyReplacing(const QString& from, const QString& to);

// Copies a template database to a path that holds no database: first removes companions a
// lost database left (they would be read against the new file), then makes the copy writable
// whatever the template's own permissions.
platform::Status copyTemplate(const QString& templatePath, const QString& path);

// Flushes a file or folder to the disk, so a rename that follows cannot outrun its contents.
bool syncToDisk(const QString& path);

// Renames in one step, replacing what is at `to`.
platform::Status renameReplacing(const QString& from, const QString& to);

} // namespace dbfiles

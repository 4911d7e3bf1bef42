#pragma once

#include "platform/Result.h"

#include <QString>

#include <functional>

// The database files this process has open. A file replaced by a rename under an open
// connection is gone for that connection only in part: it keeps reading and writing the old
// file while its log and shared memory are looked up by name, which ends in I/O errors or in
// writes nobody reads again. Replacing a file therefore waits for a moment when no connection
// of this process has it open.
namespace dbfiles {

// Every DbConnection reports its opening and closing.
void connectionOpened(const QString& path);
void connectionClosed(const QString& path);

// Runs `replace` only while no connection of this process has the file at `path` open, and
// keeps any from opening it until `replace` returns; otherwise fails with SQLITE_BUSY without
// running it.
platform::Status replaceWhileUnused(const QString& path, const std::function<platform::Status()>& replace);

} // namespace dbfiles

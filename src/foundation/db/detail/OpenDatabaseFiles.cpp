#include "foundation/db/detail/OpenDatabaseFiles.h"

#include "foundation/db/DbError.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <mutex>

namespace dbfiles {
namespace {

std::mutex g_openFilesMutex;
QHash<QString, int> g_openConnections; // absolute path -> open connections; guarded by g_openFilesMutex

QString fileKey(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

void connectionOpened(const QString& path)
{
    const QString key = fileKey(path);
    std::lock_guard lock(g_openFilesMutex);
    ++g_openConnections[key];
}

void connectionClosed(const QString& path)
{
    const QString key = fileKey(path);
    std::lock_guard lock(g_openFilesMutex);
    const auto found = g_openConnections.find(key);
    if (found == g_openConnections.end())
        return;
    if (--found.value() <= 0)
        g_openConnections.erase(found);
}

platform::Status replaceWhileUnused(const QString& path, const std::function<platform::Status()>& replace)
{
    const QString key = fileKey(path);
    std::lock_guard lock(g_openFilesMutex);
    if (g_openConnections.contains(key))
        return dberror::make(SQLITE_BUSY, QStringLiteral("the database is open on another connection"));
    return replace();
}

} // namespace dbfiles

#include "foundation/db/SqlitePageCaches.h"

#include <sqlite3.h>

#include <mutex>
#include <set>

namespace {

std::mutex g_openMutex;
std::set<sqlite3*> g_open; // guarded by g_openMutex

} // namespace

void configureSqlitePageCaches()
{
    // No memory of its own and no pages: no slab at a cache's first read.
    (void)sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
}

void sqliteConnectionOpened(sqlite3* db)
{
    std::lock_guard lock(g_openMutex);
    g_open.insert(db);
}

void sqliteConnectionClosed(sqlite3* db)
{
    // Waits for a release under way, which may be using this connection.
    std::lock_guard lock(g_openMutex);
    g_open.erase(db);
}

void releaseSqlitePageCaches()
{
    // The connections are serialized (SQLite's default threading mode, which no connection here
    // turns off): each call takes the connection's own mutex, so it is safe from any thread.
    std::lock_guard lock(g_openMutex);
    for (sqlite3* db : g_open)
        (void)sqlite3_db_release_memory(db);
}

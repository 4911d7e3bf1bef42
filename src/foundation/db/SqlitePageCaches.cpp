#include "foundation/db/SqlitePageCaches.h"

#include <sqlite3.h>

void configureSqlitePageCaches()
{
    // No memory of its own and no pages: no slab at a cache's first read.
    (void)sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
}

#pragma once

// Makes every SQLite page cache of the process take its pages one at a time. By default each
// connection's cache takes a slab of 20 pages (some 88 KB with 4,096-byte pages) at its first
// read and keeps it until the connection closes; the program keeps its connections open for
// its life, and many of them read only a few pages. A cache that grows past 20 pages costs what
// it did.
// Call it first thing in main(), before any database opens: SQLite takes the setting only before
// it initialises, and refuses it afterwards (then nothing changes).
void configureSqlitePageCaches();

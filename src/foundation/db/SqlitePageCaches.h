#pragma once

struct sqlite3;

// Makes every SQLite page cache of the process take its pages one at a time. By default each
// connection's cache takes a slab of 20 pages (some 88 KB with 4,096-byte pages) at its first
// read and keeps it until the connection closes; the program keeps its connections open for
// its life, and many of them read only a few pages. A cache that grows past 20 pages costs what
// it did.
// Call it first thing in main(), before any database opens: SQLite takes the setting only before
// it initialises, and refuses it afterwards (then nothing changes).
void configureSqlitePageCaches();

// Every DbConnection reports its handle from its opening to its closing.
void sqliteConnectionOpened(sqlite3* db);
void sqliteConnectionClosed(sqlite3* db);

// Gives back the pages that the open connections' caches hold and no statement is reading (the
// program's quiet moments call it): with pages taken one at a time, each goes back to the heap.
// A page read again comes from the file, through the system's cache, and is decrypted again.
// Any thread; a connection busy on its own queue is waited for.
void releaseSqlitePageCaches();

#pragma once

#include <QString>

#include <functional>

// The database files by path: their version number, and closing them all once their queued
// work is done.
class ZEBDBUtil {
public:
    // The path's database object must be bound to a record class with that file (its
    // connection opens with the class's configuration).
    static void setDatabaseVersionWithPath(const QString& path, quint32 version);
    // The version as decimal text.
    static QString databaseVersionWithPath(const QString& path);
    // Queues a close behind the work already queued on every file's queue, waits for each,
    // then calls the completion (when given) on the calling thread.
    static void waitUntilAllDBOperationsAreFinished(const std::function<void()>& completion);
};

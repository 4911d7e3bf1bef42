#pragma once

#include "foundation_sdk/log/LogFileInfo.h"

#include "platform/DispatchQueue.h"

#include <QString>

#include <atomic>
#include <memory>
#include <vector>

// The files of one log folder: names new files, lists them newest first, keeps at most a
// given number of them, and hears when a file is archived. The notices run on the manager's
// logging queue, one at a time; everything else may be called from any thread.
class LogFileManager : public std::enable_shared_from_this<LogFileManager> {
public:
    // Files are named "<prefix> <start time>.log"; the prefix is the process's name by default.
    explicit LogFileManager(QString logsDirectory, QString fileNamePrefix = {});
    virtual ~LogFileManager();
    LogFileManager(const LogFileManager&) = delete;
    LogFileManager& operator=(const LogFileManager&) = delete;

    const QString& logsDirectory() const { return m_logsDirectory; }
    const QString& fileNamePrefix() const { return m_fileNamePrefix; }

    // How many files the folder keeps, archives included; the oldest archived ones go first.
    int maximumNumberOfLogFiles() const { return m_maximumNumberOfLogFiles; }
    void setMaximumNumberOfLogFiles(int count) { m_maximumNumberOfLogFiles = count; }

    // The folder's log files, newest first.
    std::vector<LogFileInfo> sortedLogFileInfos() const;

    // Creates an empty log file named after its start time and removes the oldest archived
    // files beyond the maximum. Answers its path; empty when the file could not be made.
    QString createNewLogFile(const QDateTime& startTime);

    // The queue the notices run on.
    const platform::DispatchQueuePtr& loggingQueue() const { return m_loggingQueue; }

    // A log file was archived without rolling (found finished when the logger started).
    virtual void didArchiveLogFile(const QString& path);
    // The logger finished the file it was writing and archived it.
    virtual void didRollAndArchiveLogFile(const QString& path);

private:
    // "<prefix> <start time>..." : the files being written, the archived ones and their
    // compressed archives; not the unfinished output of a compression ("temp-...").
    bool isLogFile(const QString& fileName) const;
    void deleteOldLogFiles();

    const QString m_logsDirectory;
    const QString m_fileNamePrefix;
    std::atomic<int> m_maximumNumberOfLogFiles{5};
    const platform::DispatchQueuePtr m_loggingQueue;
};

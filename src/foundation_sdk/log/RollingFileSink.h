#pragma once

#include "foundation_sdk/log/LogFileManager.h"

#include <spdlog/sinks/base_sink.h>

#include <QDateTime>
#include <QString>

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>

// When a RollingFileSink finishes a file.
struct RollingFileLimits {
    qint64 maximumFileSize = 1024 * 1024;
    std::chrono::milliseconds rollingFrequency = std::chrono::hours(24);
};

// Writes log lines into the files of a LogFileManager's folder. A file is finished (closed,
// marked archived, and the manager told) once it reaches the size limit or when a line comes
// after its rolling period; the next line starts a new file. Every line is written through at
// once, so a crash loses none.
//
// When it starts, the sink continues the newest unarchived file of the folder if reuse is
// allowed and that file is still within its limits; otherwise it archives that file and starts
// a new one.
class RollingFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit RollingFileSink(std::shared_ptr<LogFileManager> manager, RollingFileLimits limits = {});
    ~RollingFileSink() override;

    // On by default: each process starts a file of its own.
    void setDoNotReuseLogFiles(bool refuse);
    bool doNotReuseLogFiles();

    const std::shared_ptr<LogFileManager>& logFileManager() const { return m_manager; }

    // The file being written; empty before the first line and after a roll.
    QString currentLogFilePath();

    // Finishes the current file now.
    void rollLogFile();

protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override;

private:
    // The methods below run under the sink's mutex.
    bool openLogFile(spdlog::log_clock::time_point firstLineTime);
    bool canReuse(const LogFileInfo& newest, spdlog::log_clock::time_point now) const;
    void closeAndArchive();
    void notify(void (LogFileManager::*notice)(const QString&), const QString& path);

    const std::shared_ptr<LogFileManager> m_manager;
    const RollingFileLimits m_limits;
    bool m_doNotReuseLogFiles = true;
    std::FILE* m_file = nullptr; // owned
    QString m_path;
    spdlog::log_clock::time_point m_fileStart;
    qint64 m_fileSize = 0;
};

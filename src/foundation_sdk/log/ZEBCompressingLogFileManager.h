#pragma once

#include "foundation_sdk/log/LogFileManager.h"

#include "platform/Timer.h"

#include <atomic>
#include <chrono>
#include <memory>

// A log-file manager that gzips archived log files, one at a time and oldest first, each on a
// background thread: "N" becomes "N.gz", or "N.crash.gz" when its text holds a crash report.
// While a compression runs, the archive written goes to "temp-N.gz" in the same folder. It
// keeps at most 30 files.
//
// Its state is kept on the logging queue: scans, notices and the endings of a compression run
// there. The first scan comes 5 seconds after creation; after a failed compression the next
// one waits 15 minutes. Logging never waits for a compression.
class ZEBCompressingLogFileManager final : public LogFileManager {
public:
    static constexpr int kMaximumNumberOfLogFiles = 30;
    static constexpr std::chrono::seconds kFirstScanDelay{5};
    static constexpr std::chrono::seconds kRetryDelay{900};
    // The text by which a log file is known to hold a crash report.
    static inline const QByteArray kCrashMarker = QByteArrayLiteral("UncaughtExceptionHandler");

    static std::shared_ptr<ZEBCompressingLogFileManager> create(QString logsDirectory, QString fileNamePrefix = {});

    // The methods below run on the logging queue.

    // One scan of the folder: starts compressing the oldest archived plain file, if any.
    void compressNextLogFile();
    // Marks a compression running and starts it on a background thread.
    void compressLogFile(const LogFileInfo& logFile);

    void didArchiveLogFile(const QString& path) override;
    void didRollAndArchiveLogFile(const QString& path) override;

    // Readable from any thread.
    bool isCompressing() const { return m_isCompressing; }
    void setIsCompressing(bool compressing) { m_isCompressing = compressing; }
    // Whether a scan has seen the folder since the last compression ended.
    bool isUpToDate() const { return m_upToDate; }

private:
    ZEBCompressingLogFileManager(QString logsDirectory, QString fileNamePrefix);

    // Runs on a background thread; reports to the logging queue while the manager lives.
    static void backgroundThread_CompressLogFile(const std::weak_ptr<ZEBCompressingLogFileManager>& manager,
                                                 LogFileInfo logFile);
    void compressionDidSucceed(const LogFileInfo& archive);
    void compressionDidFail(const LogFileInfo& logFile);
    void startCompressionOnNotice(const QString& path);
    void scheduleScan(std::chrono::milliseconds delay);

    std::atomic<bool> m_upToDate{false};
    std::atomic<bool> m_isCompressing{false};
    platform::Timer m_scanTimer; // stopped with the manager
};

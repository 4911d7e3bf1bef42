#include "foundation_sdk/log/ZEBCompressingLogFileManager.h"

#include "foundation_sdk/log/detail/GzipLogFile.h"

#include <QFile>

std::shared_ptr<ZEBCompressingLogFileManager> ZEBCompressingLogFileManager::create(QString logsDirectory,
                                                                                   QString fileNamePrefix)
{
    std::shared_ptr<ZEBCompressingLogFileManager> manager(
        new ZEBCompressingLogFileManager(std::move(logsDirectory), std::move(fileNamePrefix)));
    manager->scheduleScan(kFirstScanDelay);
    return manager;
}

ZEBCompressingLogFileManager::ZEBCompressingLogFileManager(QString logsDirectory, QString fileNamePrefix)
    : LogFileManager(std::move(logsDirectory), std::move(fileNamePrefix))
{
    setMaximumNumberOfLogFiles(kMaximumNumberOfLogFiles);
}

void ZEBCompressingLogFileManager::scheduleScan(std::chrono::milliseconds delay)
{
    std::weak_ptr<ZEBCompressingLogFileManager> weakSelf =
        std::static_pointer_cast<ZEBCompressingLogFileManager>(shared_from_this());
    m_scanTimer.start(loggingQueue(), delay, false, [weakSelf] {
        if (const auto self = weakSelf.lock())
            self->compressNextLogFile();
    });
}

void ZEBCompressingLogFileManager::compressNextLogFile()
{
    if (m_isCompressing)
        return;
    m_upToDate = false;
    const std::vector<LogFileInfo> files = sortedLogFileInfos();
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        if (it->isArchived() && !it->isCompressed()) {
            compressLogFile(*it);
            break;
        }
    }
    if (!files.empty())
        m_upToDate = true;
}

void ZEBCompressingLogFileManager::compressLogFile(const LogFileInfo& logFile)
{
    m_isCompressing = true;
    std::weak_ptr<ZEBCompressingLogFileManager> weakSelf =
        std::static_pointer_cast<ZEBCompressingLogFileManager>(shared_from_this());
    platform::DispatchQueue::global(platform::QueuePriority::Background)->async([weakSelf, logFile] {
        backgroundThread_CompressLogFile(weakSelf, logFile);
    });
}

void ZEBCompressingLogFileManager::didArchiveLogFile(const QString& path)
{
    startCompressionOnNotice(path);
}

void ZEBCompressingLogFileManager::didRollAndArchiveLogFile(const QString& path)
{
    startCompressionOnNotice(path);
}

void ZEBCompressingLogFileManager::startCompressionOnNotice(const QString& path)
{
    // While a compression runs, the notice is left to the scan that follows it: two
    // compressions at once could write the same archive.
    if (m_upToDate && !m_isCompressing)
        compressLogFile(LogFileInfo(path));
}

void ZEBCompressingLogFileManager::backgroundThread_CompressLogFile(
    const std::weak_ptr<ZEBCompressingLogFileManager>& manager, LogFileInfo logFile)
{
    const QString outputPath = logFile.tempFilePathByAppendingPathExtension(QStringLiteral("gz"));
    const zeb::detail::GzipLogFileResult result = zeb::detail::gzipLogFile(logFile.filePath(), outputPath, kCrashMarker);

    bool archived = false;
    LogFileInfo archive(outputPath);
    if (result.ok) {
        archive.markArchived();
        const QString extension = result.containsMarker ? QStringLiteral("crash.gz") : QStringLiteral("gz");
        // The archive takes its name before the plain file goes, so the text is never only in
        // the temporary file.
        archived = archive.renameFile(logFile.fileNameByAppendingPathExtension(extension));
        if (archived)
            QFile::remove(logFile.filePath());
        else
            QFile::remove(archive.filePath());
    }

    const auto self = manager.lock();
    if (!self)
        return;
    self->loggingQueue()->async([manager, archived, archive, logFile] {
        if (const auto owner = manager.lock())
            archived ? owner->compressionDidSucceed(archive) : owner->compressionDidFail(logFile);
    });
}

void ZEBCompressingLogFileManager::compressionDidSucceed(const LogFileInfo&)
{
    m_isCompressing = false;
    compressNextLogFile();
}

void ZEBCompressingLogFileManager::compressionDidFail(const LogFileInfo&)
{
    m_isCompressing = false;
    scheduleScan(kRetryDelay);
}

#include "foundation_sdk/log/RollingFileSink.h"

#include <QFile>

RollingFileSink::RollingFileSink(std::shared_ptr<LogFileManager> manager, RollingFileLimits limits)
    : m_manager(std::move(manager))
    , m_limits(limits)
{
}

RollingFileSink::~RollingFileSink()
{
    if (m_file)
        std::fclose(m_file);
}

void RollingFileSink::setDoNotReuseLogFiles(bool refuse)
{
    std::lock_guard lock(mutex_);
    m_doNotReuseLogFiles = refuse;
}

bool RollingFileSink::doNotReuseLogFiles()
{
    std::lock_guard lock(mutex_);
    return m_doNotReuseLogFiles;
}

QString RollingFileSink::currentLogFilePath()
{
    std::lock_guard lock(mutex_);
    return m_path;
}

void RollingFileSink::rollLogFile()
{
    std::lock_guard lock(mutex_);
    closeAndArchive();
}

namespace {

QDateTime toDateTime(spdlog::log_clock::time_point time)
{
    return QDateTime::fromMSecsSinceEpoch(std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count());
}

spdlog::log_clock::time_point toTimePoint(const QDateTime& time)
{
    return spdlog::log_clock::time_point(
        std::chrono::duration_cast<spdlog::log_clock::duration>(std::chrono::milliseconds(time.toMSecsSinceEpoch())));
}

} // namespace

void RollingFileSink::sink_it_(const spdlog::details::log_msg& message)
{
    if (m_file && message.time - m_fileStart >= m_limits.rollingFrequency)
        closeAndArchive();
    if (!m_file && !openLogFile(message.time))
        return; // Nowhere to write; the next line tries again.

    spdlog::memory_buf_t line;
    formatter_->format(message, line);
    const bool written = std::fwrite(line.data(), 1, line.size(), m_file) == line.size() && std::fflush(m_file) == 0;
    if (!written) {
        // A full disk or a removed folder: give the file up, the next line starts another.
        std::fclose(m_file);
        m_file = nullptr;
        m_path.clear();
        return;
    }
    m_fileSize += qint64(line.size());
    if (m_fileSize >= m_limits.maximumFileSize)
        closeAndArchive();
}

void RollingFileSink::flush_()
{
    if (m_file)
        std::fflush(m_file);
}

bool RollingFileSink::canReuse(const LogFileInfo& newest, spdlog::log_clock::time_point now) const
{
    return !m_doNotReuseLogFiles && newest.fileSize() < m_limits.maximumFileSize
        && now - toTimePoint(newest.creationDate()) < m_limits.rollingFrequency;
}

bool RollingFileSink::openLogFile(spdlog::log_clock::time_point firstLineTime)
{
    const std::vector<LogFileInfo> files = m_manager->sortedLogFileInfos();
    if (!files.empty() && !files.front().isArchived()) {
        LogFileInfo newest = files.front();
        if (canReuse(newest, firstLineTime)) {
            m_file = std::fopen(QFile::encodeName(newest.filePath()).constData(), "ab");
            if (m_file) {
                m_path = newest.filePath();
                m_fileStart = toTimePoint(newest.creationDate());
                m_fileSize = newest.fileSize();
                return true;
            }
        }
        if (newest.markArchived())
            notify(&LogFileManager::didArchiveLogFile, newest.filePath());
    }
    const QString path = m_manager->createNewLogFile(toDateTime(firstLineTime));
    if (path.isEmpty())
        return false;
    m_file = std::fopen(QFile::encodeName(path).constData(), "ab");
    if (!m_file)
        return false;
    m_path = path;
    m_fileStart = firstLineTime;
    m_fileSize = 0;
    return true;
}

void RollingFileSink::closeAndArchive()
{
    if (!m_file)
        return;
    std::fclose(m_file);
    m_file = nullptr;
    LogFileInfo finished(m_path);
    m_path.clear();
    if (finished.markArchived())
        notify(&LogFileManager::didRollAndArchiveLogFile, finished.filePath());
}

void RollingFileSink::notify(void (LogFileManager::*notice)(const QString&), const QString& path)
{
    std::weak_ptr<LogFileManager> weakManager = m_manager;
    m_manager->loggingQueue()->async([weakManager, notice, path] {
        if (const auto manager = weakManager.lock())
            (manager.get()->*notice)(path);
    });
}

#include "foundation_sdk/log/LogFileManager.h"

#include "foundation_sdk/log/detail/ProcessName.h"

#include <QDir>
#include <QFile>

#include <algorithm>

LogFileManager::LogFileManager(QString logsDirectory, QString fileNamePrefix)
    : m_logsDirectory(std::move(logsDirectory))
    , m_fileNamePrefix(fileNamePrefix.isEmpty() ? zeb::detail::processName() : std::move(fileNamePrefix))
    , m_loggingQueue(platform::DispatchQueue::createSerial(QStringLiteral("log.file-manager")))
{
}

LogFileManager::~LogFileManager() = default;

bool LogFileManager::isLogFile(const QString& fileName) const
{
    return fileName.startsWith(m_fileNamePrefix + u' ') && LogFileInfo::dateFromFileName(fileName).isValid();
}

std::vector<LogFileInfo> LogFileManager::sortedLogFileInfos() const
{
    std::vector<std::pair<QDateTime, LogFileInfo>> dated;
    const QDir folder(m_logsDirectory);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (!isLogFile(name))
            continue;
        LogFileInfo info(folder.filePath(name));
        dated.emplace_back(info.creationDate(), std::move(info));
    }
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<LogFileInfo> sorted;
    sorted.reserve(dated.size());
    for (auto& entry : dated)
        sorted.push_back(std::move(entry.second));
    return sorted;
}

QString LogFileManager::createNewLogFile(const QDateTime& startTime)
{
    if (!QDir().mkpath(m_logsDirectory))
        return {};
    const QDir folder(m_logsDirectory);
    QDateTime time = startTime;
    QString path = folder.filePath(LogFileInfo::newLogFileName(m_fileNamePrefix, time));
    // Two files started within one millisecond get the next free stamp.
    while (QFile::exists(path)) {
        time = time.addMSecs(1);
        path = folder.filePath(LogFileInfo::newLogFileName(m_fileNamePrefix, time));
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {};
    file.close();
    deleteOldLogFiles();
    return path;
}

void LogFileManager::deleteOldLogFiles()
{
    const int maximum = m_maximumNumberOfLogFiles;
    if (maximum <= 0)
        return;
    const std::vector<LogFileInfo> files = sortedLogFileInfos();
    for (std::size_t i = std::size_t(maximum); i < files.size(); ++i) {
        // A file still being written is never removed.
        if (files[i].isArchived())
            QFile::remove(files[i].filePath());
    }
}

void LogFileManager::didArchiveLogFile(const QString&) {}

void LogFileManager::didRollAndArchiveLogFile(const QString&) {}

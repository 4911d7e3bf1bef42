#include "support/LogFolder.h"

#include "foundation_sdk/log/LogFileInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <zlib.h>

namespace sdktest {

QString writeLogFile(const QString& folder, const QDateTime& time, const QByteArray& text, bool archived)
{
    QDir().mkpath(folder);
    LogFileInfo info(QDir(folder).filePath(LogFileInfo::newLogFileName(kLogPrefix, time)));
    QFile file(info.filePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    file.close();
    if (archived && !info.markArchived())
        return {};
    return info.filePath();
}

QStringList fileNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

std::optional<QByteArray> gunzip(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray packed = file.readAll();
    z_stream stream{};
    if (inflateInit2(&stream, 31) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_in = uInt(packed.size());
    QByteArray text;
    char buffer[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        text.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    }
    const bool complete = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return complete ? std::optional(text) : std::nullopt;
}

bool gzipAccepts(const QString& path)
{
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-t"), path});
    return gzip.waitForFinished(30000) && gzip.exitStatus() == QProcess::NormalExit && gzip.exitCode() == 0;
}

void RecordingLogFileManager::didArchiveLogFile(const QString& path)
{
    std::lock_guard lock(m_mutex);
    m_notices.append(QStringLiteral("archive ") + QFileInfo(path).fileName());
}

void RecordingLogFileManager::didRollAndArchiveLogFile(const QString& path)
{
    std::lock_guard lock(m_mutex);
    m_notices.append(QStringLiteral("roll ") + QFileInfo(path).fileName());
}

QStringList RecordingLogFileManager::notices() const
{
    std::lock_guard lock(m_mutex);
    return m_notices;
}

} // namespace sdktest

#pragma once

#include "foundation_sdk/log/LogFileManager.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

namespace sdktest {

// The test prefix of log file names.
inline const QString kLogPrefix = QStringLiteral("unit");

// Writes a log file of the test prefix started at `time`, archived or still open.
QString writeLogFile(const QString& folder, const QDateTime& time, const QByteArray& text, bool archived);

// The names in the folder, sorted.
QStringList fileNames(const QString& folder);

// The text of a gzip file, unpacked with zlib; none when it is no complete gzip file.
std::optional<QByteArray> gunzip(const QString& path);

// Whether the gzip tool accepts the file (gzip -t).
bool gzipAccepts(const QString& path);

// A log-file manager that records the notices it hears.
class RecordingLogFileManager final : public LogFileManager {
public:
    explicit RecordingLogFileManager(const QString& folder) : LogFileManager(folder, kLogPrefix) {}

    void didArchiveLogFile(const QString& path) override;
    void didRollAndArchiveLogFile(const QString& path) override;

    // "archive <name>" and "roll <name>", in the order heard.
    QStringList notices() const;

private:
    mutable std::mutex m_mutex;
    QStringList m_notices; // guarded by m_mutex
};

} // namespace sdktest

#pragma once

#include <QDateTime>
#include <QString>

// One file of a log folder. Whether a file is archived (finished, no longer written) is kept in
// its name, as the attribute "archived" before the extension ("app 2015-06-01--09-30-15-123.log"
// becomes "app 2015-06-01--09-30-15-123.archived.log"), so the mark survives the process and
// needs no extended attributes from the file system.
class LogFileInfo {
public:
    LogFileInfo() = default;
    explicit LogFileInfo(QString filePath);

    const QString& filePath() const { return m_filePath; }
    QString fileName() const;
    // The part of the name after its last dot ("gz" of "x.log.gz"); empty without a dot.
    QString fileExtension() const;
    qint64 fileSize() const;
    // When the file was started: the time stamp in its name, else its modification time.
    QDateTime creationDate() const;

    bool isArchived() const;
    // Marks the file archived by renaming it; answers whether the file now carries the mark.
    bool markArchived();
    // Renames the file inside its folder; answers whether it worked. The record follows it.
    bool renameFile(const QString& newFileName);

    // Whether the file is a compressed archive (its extension is "gz").
    bool isCompressed() const;
    // "temp-" plus the file name, with the extension appended after a dot, in the same folder:
    // where a compression writes before the archive gets its name.
    QString tempFilePathByAppendingPathExtension(const QString& extension) const;
    // The file name with the extension appended after a dot, unless it already ends in it.
    QString fileNameByAppendingPathExtension(const QString& extension) const;

    // The name a log file started at the given time gets: "<prefix> yyyy-MM-dd--HH-mm-ss-zzz.log".
    static QString newLogFileName(const QString& prefix, const QDateTime& time);
    // The start time written in such a name; invalid when the name holds none.
    static QDateTime dateFromFileName(const QString& fileName);

private:
    QString m_filePath;
};

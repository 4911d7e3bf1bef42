#include "foundation_sdk/log/LogFileInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace {

const QString kArchivedAttribute = QStringLiteral("archived");
const QString kNameDateFormat = QStringLiteral("yyyy-MM-dd--HH-mm-ss-zzz");

} // namespace

LogFileInfo::LogFileInfo(QString filePath)
    : m_filePath(std::move(filePath))
{
}

QString LogFileInfo::fileName() const
{
    return QFileInfo(m_filePath).fileName();
}

QString LogFileInfo::fileExtension() const
{
    const QString name = fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

qint64 LogFileInfo::fileSize() const
{
    return QFileInfo(m_filePath).size();
}

QDateTime LogFileInfo::creationDate() const
{
    const QDateTime named = dateFromFileName(fileName());
    return named.isValid() ? named : QFileInfo(m_filePath).lastModified();
}

bool LogFileInfo::isArchived() const
{
    // The first piece is the name itself; the attribute is one of the pieces after it.
    const QStringList pieces = fileName().split(u'.');
    return pieces.indexOf(kArchivedAttribute, 1) > 0;
}

bool LogFileInfo::markArchived()
{
    if (isArchived())
        return true;
    const QString name = fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString archivedName = dot <= 0 ? QString(name + u'.' + kArchivedAttribute)
                                          : QString(name.left(dot) + u'.' + kArchivedAttribute + name.mid(dot));
    return renameFile(archivedName);
}

bool LogFileInfo::renameFile(const QString& newFileName)
{
    const QString target = QFileInfo(m_filePath).dir().filePath(newFileName);
    if (target == m_filePath)
        return true;
    // A rename over an existing file replaces it, as the system call does.
    if (::rename(QFile::encodeName(m_filePath).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    m_filePath = target;
    return true;
}

bool LogFileInfo::isCompressed() const
{
    return fileExtension() == u"gz";
}

QString LogFileInfo::tempFilePathByAppendingPathExtension(const QString& extension) const
{
    const QString tempName = QStringLiteral("temp-") + fileName() + u'.' + extension;
    return QFileInfo(m_filePath).dir().filePath(tempName);
}

QString LogFileInfo::fileNameByAppendingPathExtension(const QString& extension) const
{
    const QString name = fileName();
    return fileExtension() == extension ? name : name + u'.' + extension;
}

QString LogFileInfo::newLogFileName(const QString& prefix, const QDateTime& time)
{
    return prefix + u' ' + time.toString(kNameDateFormat) + QStringLiteral(".log");
}

QDateTime LogFileInfo::dateFromFileName(const QString& fileName)
{
    static const QRegularExpression stamp(QStringLiteral(R"( (\d{4}-\d\d-\d\d--\d\d-\d\d-\d\d-\d{3})\.)"));
    const QRegularExpressionMatch match = stamp.match(fileName);
    return match.hasMatch() ? QDateTime::fromString(match.captured(1), kNameDateFormat) : QDateTime();
}

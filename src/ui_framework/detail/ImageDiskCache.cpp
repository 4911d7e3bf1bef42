#include "ui_framework/detail/ImageDiskCache.h"

#include "platform/Log.h"
#include "platform/Sandbox.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace uiframework::detail {

ImageDiskCache::ImageDiskCache(QString folder, qint64 capacity) : m_fixedFolder(std::move(folder)), m_capacity(capacity) {}

QString ImageDiskCache::folder() const
{
    return m_fixedFolder.isEmpty() ? platform::Sandbox::cachesDirectory() + QStringLiteral("/ImageCache") : m_fixedFolder;
}

QString ImageDiskCache::filePathForKey(const QString& key) const
{
    return fileIn(folder(), key);
}

QString ImageDiskCache::fileIn(const QString& folder, const QString& key)
{
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex();
    return QDir(folder).filePath(QString::fromLatin1(digest));
}

QByteArray ImageDiskCache::read(const QString& key)
{
    QFile file(filePathForKey(key));
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return {};
    const QByteArray data = file.readAll();
    file.close();
    // The modification time orders the files for trimming: a hit is a use.
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    return data;
}

bool ImageDiskCache::write(const QString& key, const QByteArray& data)
{
    if (!m_writing)
        return false;
    const QString folder = this->folder();
    scanIfNeeded(folder);
    if (!QDir().mkpath(folder)) {
        LOG_ERROR("image cache: cannot create the folder %@", folder);
        return false;
    }
    const QString path = fileIn(folder, key);
    const qint64 previous = QFileInfo(path).exists() ? QFileInfo(path).size() : 0;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        LOG_ERROR("image cache: cannot write %@", path);
        return false;
    }
    m_size += data.size() - previous;
    trim(folder);
    return true;
}

void ImageDiskCache::stopWriting()
{
    m_writing = false;
}

void ImageDiskCache::remove(const QString& key)
{
    const QString folder = this->folder();
    scanIfNeeded(folder);
    const QFileInfo info(fileIn(folder, key));
    if (info.exists() && QFile::remove(info.filePath()))
        m_size -= info.size();
}

void ImageDiskCache::clear()
{
    const QString folder = this->folder();
    QDir(folder).removeRecursively();
    m_size = 0;
    m_scannedFolder = folder;
}

qint64 ImageDiskCache::size()
{
    scanIfNeeded(folder());
    return m_size;
}

void ImageDiskCache::scanIfNeeded(const QString& folder)
{
    if (m_scannedFolder == folder)
        return;
    m_scannedFolder = folder;
    m_size = 0;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files))
        m_size += info.size();
}

void ImageDiskCache::trim(const QString& folder)
{
    if (m_size <= m_capacity)
        return;
    // Oldest first; trimmed to half the capacity so a full cache does not trim on every write.
    const qint64 target = m_capacity / 2;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& info : files) {
        if (m_size <= target)
            break;
        if (QFile::remove(info.filePath()))
            m_size -= info.size();
    }
}

} // namespace uiframework::detail

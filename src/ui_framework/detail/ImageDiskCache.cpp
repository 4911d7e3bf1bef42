#include "ui_framework/detail/ImageDiskCache.h"

#include "platform/Log.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace uiframework::detail {

ImageDiskCache::ImageDiskCache(QString folder, qint64 capacity) : m_folder(std::move(folder)), m_capacity(capacity) {}

QString ImageDiskCache::filePathForKey(const QString& key) const
{
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex();
    return QDir(m_folder).filePath(QString::fromLatin1(digest));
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
    scanIfNeeded();
    if (!QDir().mkpath(m_folder)) {
        LOG_ERROR("image cache: cannot create the folder %@", m_folder);
        return false;
    }
    const QString path = filePathForKey(key);
    const qint64 previous = QFileInfo(path).exists() ? QFileInfo(path).size() : 0;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        LOG_ERROR("image cache: cannot write %@", path);
        return false;
    }
    m_size += data.size() - previous;
    trim();
    return true;
}

void ImageDiskCache::remove(const QString& key)
{
    scanIfNeeded();
    const QFileInfo info(filePathForKey(key));
    if (info.exists() && QFile::remove(info.filePath()))
        m_size -= info.size();
}

void ImageDiskCache::clear()
{
    QDir(m_folder).removeRecursively();
    m_size = 0;
    m_scanned = true;
}

qint64 ImageDiskCache::size()
{
    scanIfNeeded();
    return m_size;
}

void ImageDiskCache::scanIfNeeded()
{
    if (m_scanned)
        return;
    m_scanned = true;
    m_size = 0;
    for (const QFileInfo& info : QDir(m_folder).entryInfoList(QDir::Files))
        m_size += info.size();
}

void ImageDiskCache::trim()
{
    if (m_size <= m_capacity)
        return;
    // Oldest first; trimmed to half the capacity so a full cache does not trim on every write.
    const qint64 target = m_capacity / 2;
    const QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& info : files) {
        if (m_size <= target)
            break;
        if (QFile::remove(info.filePath()))
            m_size -= info.size();
    }
}

} // namespace uiframework::detail

#pragma once

#include <QByteArray>
#include <QString>

namespace uiframework::detail {

// Downloaded image bytes in a folder, one file per URL (named by the URL's digest, so nothing
// from a server becomes a path), limited in size: when a write takes it past the capacity,
// the least recently used files go first. Not thread-safe: the loader uses it on one serial
// queue; only filePathForKey(), which reads nothing but the fixed folder, serves any thread.
class ImageDiskCache {
public:
    ImageDiskCache(QString folder, qint64 capacity);

    // The bytes stored for the key; empty when none. A hit counts as a use.
    QByteArray read(const QString& key);
    // Stores the bytes (replacing what was there), then trims the folder to the capacity.
    bool write(const QString& key, const QByteArray& data);
    // Drops the bytes stored for the key, if any.
    void remove(const QString& key);
    void clear();
    qint64 size();

    QString filePathForKey(const QString& key) const;

private:
    void scanIfNeeded();
    void trim();

    QString m_folder;
    qint64 m_capacity;
    qint64 m_size = 0;
    bool m_scanned = false;
};

} // namespace uiframework::detail

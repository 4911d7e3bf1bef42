#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

namespace uiframework::detail {

// Downloaded image bytes in a folder, one file per URL (named by the URL's digest, so nothing
// from a server becomes a path), limited in size: when a write takes it past the capacity,
// the least recently used files go first. Not thread-safe: the loader uses it on one serial
// queue; only filePathForKey() and folder(), which read nothing but the folder's name, and
// stopWriting() serve any thread.
class ImageDiskCache {
public:
    // An empty folder is Library/Caches/ImageCache of the sandbox's root at each use, so the
    // cache moves with the root and never writes into, and so recreates, a root left behind.
    ImageDiskCache(QString folder, qint64 capacity);

    // The bytes stored for the key; empty when none. A hit counts as a use.
    QByteArray read(const QString& key);
    // Stores the bytes (replacing what was there), then trims the folder to the capacity.
    // Fails once writing stopped.
    bool write(const QString& key, const QByteArray& data);
    // Later writes are dropped: the loader stops them as it closes, since the bytes of a
    // download decoded afterwards would land in a folder its owner may already have removed.
    // A write already running finishes.
    void stopWriting();
    // Drops the bytes stored for the key, if any.
    void remove(const QString& key);
    void clear();
    qint64 size();

    QString folder() const;
    QString filePathForKey(const QString& key) const;

private:
    static QString fileIn(const QString& folder, const QString& key);
    void scanIfNeeded(const QString& folder);
    void trim(const QString& folder);

    QString m_fixedFolder; // empty: the sandbox's
    qint64 m_capacity;
    qint64 m_size = 0;
    QString m_scannedFolder; // the folder m_size counts; null before the first scan
    std::atomic<bool> m_writing = true;
};

} // namespace uiframework::detail

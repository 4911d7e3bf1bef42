#include "foundation_sdk/cache/ZEBFileCache.h"

#include "foundation_sdk/cache/ZEBCacheContent.h"
#include "foundation_sdk/category/ZEBDataDigest.h"

#include "platform/Clock.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace {

constexpr quint32 kMagic = 0x5A454243; // "ZEBC"
constexpr quint32 kFormatVersion = 1;
constexpr auto kStreamVersion = QDataStream::Qt_6_0;

platform::Error fileError(qint64 code, const QString& description, const QString& path)
{
    return platform::Error::make(kZEBCacheErrorDomain, code, description + u": " + path);
}

enum class ReadOutcome { Missing, Read, Unreadable };

// Reads one entry file; a file that is not the cache's own (another magic) is unreadable.
ReadOutcome readEntryFile(const QString& path, ZEBCacheContent& entry)
{
    QFile file(path);
    if (!file.exists())
        return ReadOutcome::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return ReadOutcome::Unreadable;
    QDataStream stream(&file);
    stream.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint32 version = 0;
    stream >> magic >> version;
    if (magic != kMagic || version != kFormatVersion)
        return ReadOutcome::Unreadable;
    stream >> entry;
    return stream.status() == QDataStream::Ok ? ReadOutcome::Read : ReadOutcome::Unreadable;
}

bool isEntryFileName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}$"));
    return pattern.match(name).hasMatch();
}

} // namespace

QString ZEBFileCache::filePathForKey(const QString& key) const
{
    return diskCachePath() + u'/' + zeb_md5String(key.toUtf8());
}

std::optional<ZEBCacheContent> ZEBFileCache::liveEntryForKey(const QString& key, platform::Error* error)
{
    const QString fileName = zeb_md5String(key.toUtf8());
    const QDateTime now = platform::Clock::shared().now();
    QStringList folders{diskCachePath()};
    folders += customPaths();
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString path = folders[i] + u'/' + fileName;
        ZEBCacheContent entry;
        switch (readEntryFile(path, entry)) {
        case ReadOutcome::Missing:
            continue;
        case ReadOutcome::Unreadable:
            if (error)
                *error = fileError(kZEBFileCacheReadFailed, QStringLiteral("Cannot read the cache entry"), path);
            return std::nullopt;
        case ReadOutcome::Read:
            if (!entry.isExpiredAt(now))
                return entry;
            if (i == 0)
                QFile::remove(path);
            continue;
        }
    }
    return std::nullopt;
}

bool ZEBFileCache::hasObjectForKey(const QString& key)
{
    return liveEntryForKey(key, nullptr).has_value();
}

QVariant ZEBFileCache::objectForKey(const QString& key, platform::Error* error)
{
    const std::optional<ZEBCacheContent> entry = liveEntryForKey(key, error);
    return entry ? entry->object() : QVariant();
}

bool ZEBFileCache::writeEntry(const ZEBCacheContent& entry, const QString& key, platform::Error* error)
{
    const QString path = filePathForKey(key);
    if (!QDir().mkpath(diskCachePath())) {
        if (error)
            *error = fileError(kZEBFileCacheWriteFailed, QStringLiteral("Cannot create the cache folder"), diskCachePath());
        return false;
    }
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QDataStream stream(&file);
        stream.setVersion(kStreamVersion);
        stream << kMagic << kFormatVersion << entry;
        // An object of a type that cannot be streamed fails the stream.
        written = stream.status() == QDataStream::Ok && file.commit();
    }
    if (!written) {
        file.cancelWriting();
        if (error)
            *error = fileError(kZEBFileCacheWriteFailed, QStringLiteral("Cannot write the cache entry"), path);
    }
    return written;
}

bool ZEBFileCache::setObject(const QVariant& object, const QString& key, platform::Error* error)
{
    if (object.metaType() == QMetaType::fromType<ZEBCacheContent>())
        return writeEntry(object.value<ZEBCacheContent>(), key, error);
    return writeEntry(ZEBCacheContent(object, {}, {}), key, error);
}

bool ZEBFileCache::setObjectExpiresIn(const QVariant& object, const QString& key, double expiresIn,
                                      platform::Error* error)
{
    const QDateTime expires =
        platform::Clock::shared().now().addMSecs(static_cast<qint64>(std::llround(expiresIn * 1000.0)));
    return setObjectExpires(object, key, expires, error);
}

bool ZEBFileCache::setObjectExpires(const QVariant& object, const QString& key, const QDateTime& expires,
                                    platform::Error* error)
{
    return writeEntry(ZEBCacheContent(object, {}, expires), key, error);
}

bool ZEBFileCache::removeObjectForKey(const QString& key, platform::Error* error)
{
    const QString path = filePathForKey(key);
    if (!QFile::exists(path) || QFile::remove(path))
        return true;
    if (error)
        *error = fileError(kZEBFileCacheRemoveFailed, QStringLiteral("Cannot remove the cache entry"), path);
    return false;
}

bool ZEBFileCache::removeEntryFiles(bool expiredOnly, platform::Error* error)
{
    const QDateTime now = platform::Clock::shared().now();
    const QDir folder(diskCachePath());
    bool removedAll = true;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (!isEntryFileName(name))
            continue;
        const QString path = folder.filePath(name);
        ZEBCacheContent entry;
        if (readEntryFile(path, entry) != ReadOutcome::Read || (expiredOnly && !entry.isExpiredAt(now)))
            continue;
        if (!QFile::remove(path)) {
            removedAll = false;
            if (error)
                *error = fileError(kZEBFileCacheRemoveFailed, QStringLiteral("Cannot remove the cache entry"), path);
        }
    }
    return removedAll;
}

bool ZEBFileCache::removeAllObjectsWithError(platform::Error* error)
{
    return removeEntryFiles(false, error);
}

bool ZEBFileCache::removeExpiredObjectsWithError(platform::Error* error)
{
    return removeEntryFiles(true, error);
}

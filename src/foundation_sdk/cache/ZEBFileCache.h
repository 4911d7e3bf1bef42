#pragma once

#include "foundation_sdk/cache/ZEBLocalCache.h"

class ZEBCacheContent;

// Write and read failures of the file cache, in kZEBCacheErrorDomain.
constexpr qint64 kZEBFileCacheWriteFailed = -2;
constexpr qint64 kZEBFileCacheReadFailed = -3;
constexpr qint64 kZEBFileCacheRemoveFailed = -4;

// Entries kept as files in the disk path, each named by the MD5 of its key (so no key becomes a
// path) and holding the archived ZEBCacheContent with its expiry. Reads look in the disk path,
// then in the read-only paths in the order added. An entry without an expiry never expires; an
// expired one in the disk path is removed when met, one in a read-only path is only skipped.
// Removing all entries removes the cache's own files only, as the disk path may be a folder
// others write to too. Writes replace a file in one step; any thread.
class ZEBFileCache : public ZEBLocalCache {
public:
    using ZEBLocalCache::ZEBLocalCache;
    QString className() const override { return QStringLiteral("ZEBFileCache"); }

    bool hasObjectForKey(const QString& key) override;
    QVariant objectForKey(const QString& key, platform::Error* error = nullptr) override;
    // A ZEBCacheContent is stored as it is, any other object as an entry without an expiry.
    bool setObject(const QVariant& object, const QString& key, platform::Error* error = nullptr) override;
    bool setObjectExpiresIn(const QVariant& object, const QString& key, double expiresIn,
                            platform::Error* error = nullptr) override;
    bool setObjectExpires(const QVariant& object, const QString& key, const QDateTime& expires,
                          platform::Error* error = nullptr) override;
    // Removing a key with no entry succeeds.
    bool removeObjectForKey(const QString& key, platform::Error* error = nullptr) override;
    bool removeAllObjectsWithError(platform::Error* error = nullptr) override;
    bool removeExpiredObjectsWithError(platform::Error* error = nullptr) override;

    // The file of the key's entry in the disk path.
    QString filePathForKey(const QString& key) const;

private:
    std::optional<ZEBCacheContent> liveEntryForKey(const QString& key, platform::Error* error);
    bool writeEntry(const ZEBCacheContent& entry, const QString& key, platform::Error* error);
    bool removeEntryFiles(bool expiredOnly, platform::Error* error);
};

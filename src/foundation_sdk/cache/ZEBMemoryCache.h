#pragma once

#include "foundation_sdk/cache/ZEBBaseCache.h"

// Entries (ZEBCacheContent) in the in-memory cache, at most 200 of them. Storing an entry,
// reading it and removing entries are provided: the other writing operations answer false and
// change nothing. Any thread.
class ZEBMemoryCache : public ZEBBaseCache {
public:
    static constexpr qsizetype kCountLimit = 200;

    explicit ZEBMemoryCache(const QString& nameSpace = {});
    QString className() const override { return QStringLiteral("ZEBMemoryCache"); }

    // An entry held whose expiry lies after now; false for an entry without an expiry.
    bool hasObjectForKey(const QString& key) override;
    // The entry's object, also without an expiry; an expired entry is removed and answers
    // nothing. The error is left as it is.
    QVariant objectForKey(const QString& key, platform::Error* error = nullptr) override;
    // Stores a ZEBCacheContent as it is; any other object as an entry without an expiry.
    bool setObject(const QVariant& object, const QString& key, platform::Error* error = nullptr) override;

    // Removing a key with no entry succeeds too; the error is left as it is.
    bool removeObjectForKey(const QString& key, platform::Error* error = nullptr) override;
    bool removeAllObjectsWithError(platform::Error* error = nullptr) override;

    // Answer false and store or remove nothing; `error`, when given, is cleared (but by the
    // first).
    bool setObjectExpiresIn(const QVariant& object, const QString& key, double expiresIn,
                            platform::Error* error = nullptr) override;
    bool setObjectExpires(const QVariant& object, const QString& key, const QDateTime& expires,
                          platform::Error* error = nullptr) override;
    bool removeExpiredObjectsWithError(platform::Error* error = nullptr) override;
};

#pragma once

#include "platform/Error.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// What every cache kind answers. Keys are texts, objects are values a QVariant can hold (and
// stream, for the caches that keep them on disk). An operation that fails answers false or an
// invalid QVariant and, when `error` is given, says why there.
class ZEBCacheProtocol {
public:
    virtual ~ZEBCacheProtocol() = default;

    virtual bool hasObjectForKey(const QString& key) = 0;
    virtual QVariant objectForKey(const QString& key, platform::Error* error = nullptr) = 0;
    virtual bool setObject(const QVariant& object, const QString& key, platform::Error* error = nullptr) = 0;
    // The entry lives for `expiresIn` seconds from now (the shared clock's).
    virtual bool setObjectExpiresIn(const QVariant& object, const QString& key, double expiresIn,
                                    platform::Error* error = nullptr) = 0;
    virtual bool setObjectExpires(const QVariant& object, const QString& key, const QDateTime& expires,
                                  platform::Error* error = nullptr) = 0;
    virtual bool removeObjectForKey(const QString& key, platform::Error* error = nullptr) = 0;
    virtual bool removeAllObjectsWithError(platform::Error* error = nullptr) = 0;
    virtual bool removeExpiredObjectsWithError(platform::Error* error = nullptr) = 0;
};

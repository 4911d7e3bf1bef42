#pragma once

#include "foundation_sdk/cache/ZEBLocalCache.h"

// Cache kinds named for later stores. None provides an operation of its own yet: each answers
// as the base does (a soft assertion, false or nothing with an error).

class ZEBUserDefaultsCache : public ZEBLocalCache {
public:
    using ZEBLocalCache::ZEBLocalCache;
    QString className() const override { return QStringLiteral("ZEBUserDefaultsCache"); }
};

class ZEBSQLiteCache : public ZEBLocalCache {
public:
    using ZEBLocalCache::ZEBLocalCache;
    QString className() const override { return QStringLiteral("ZEBSQLiteCache"); }
};

class ZEBKeychainCache : public ZEBLocalCache {
public:
    using ZEBLocalCache::ZEBLocalCache;
    QString className() const override { return QStringLiteral("ZEBKeychainCache"); }
};

class ZEBNetworkCache : public ZEBBaseCache {
public:
    using ZEBBaseCache::ZEBBaseCache;
    QString className() const override { return QStringLiteral("ZEBNetworkCache"); }
};

class ZEBNullCache : public ZEBBaseCache {
public:
    using ZEBBaseCache::ZEBBaseCache;
    QString className() const override { return QStringLiteral("ZEBNullCache"); }
};

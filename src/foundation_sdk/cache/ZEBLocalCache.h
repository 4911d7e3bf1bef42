#pragma once

#include "foundation_sdk/cache/ZEBBaseCache.h"

#include <QStringList>

// The base of the persistent cache kinds: the folder they write to and the folders they only
// read from. It stores nothing itself. Set up from one thread.
class ZEBLocalCache : public ZEBBaseCache {
public:
    // An empty root path is the folder "zeb.foundation.LocalCache.<name>" in the caches
    // directory (not created here).
    explicit ZEBLocalCache(const QString& nameSpace = {}, const QString& rootPath = {});
    QString className() const override { return QStringLiteral("ZEBLocalCache"); }

    const QString& diskCachePath() const { return m_diskCachePath; }
    void setDiskCachePath(const QString& path) { m_diskCachePath = path; }
    const QStringList& customPaths() const { return m_customPaths; }

    // Adds a folder to read from after the disk path; an empty or listed one is skipped.
    void addReadOnlyCachePath(const QString& path);

private:
    QString m_diskCachePath;
    QStringList m_customPaths;
};

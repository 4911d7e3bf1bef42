#include "foundation_sdk/cache/ZEBLocalCache.h"

#include "foundation_sdk/system/ZEBSandbox.h"

#include "platform/Format.h"

ZEBLocalCache::ZEBLocalCache(const QString& nameSpace, const QString& rootPath)
    : ZEBBaseCache(nameSpace)
    , m_diskCachePath(rootPath.isEmpty()
                          ? zeb_cachesDirectory() + u'/'
                                + platform::format(u"%@.%@", QStringLiteral("zeb.foundation.LocalCache"), name())
                          : rootPath)
{
}

void ZEBLocalCache::addReadOnlyCachePath(const QString& path)
{
    if (!path.isEmpty() && !m_customPaths.contains(path))
        m_customPaths.append(path);
}

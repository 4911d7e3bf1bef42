#include "foundation/category/FileManagerExt.h"

#include "platform/Sandbox.h"

#include <QFileInfo>

#include <sys/xattr.h>

bool addSkipBackupAttributeToItemAtURL(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    return platform::Sandbox::excludeFromBackup(path).ok();
}

std::int32_t getSkipBackupAttributeToItemAtURL(const QString& path)
{
    if (!QFileInfo::exists(path))
        return 0;
    const QByteArray encoded = QFileInfo(path).absoluteFilePath().toUtf8();
    return std::int32_t(::getxattr(encoded.constData(), "user.com.apple.MobileBackup", nullptr, 0));
}

bool isItemSkipBackup(const QString& path)
{
    return getSkipBackupAttributeToItemAtURL(path) == 1;
}

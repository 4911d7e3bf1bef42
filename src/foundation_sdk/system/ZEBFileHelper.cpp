#include "foundation_sdk/system/ZEBFileHelper.h"

#include "platform/Bundle.h"
#include "platform/Sandbox.h"

#include <QFileInfo>

namespace {

constexpr qint64 kLargestEmptyFile = 10;
const QString kRetinaSuffix = QStringLiteral("@2x");

QString withoutRetinaSuffix(QString name)
{
    const qsizetype at = name.indexOf(kRetinaSuffix, 0, Qt::CaseInsensitive);
    if (at >= 0)
        name.remove(at, kRetinaSuffix.size());
    return name;
}

} // namespace

void zeb_addDoNotBackupAttribute(const QString& path)
{
    (void)platform::Sandbox::excludeFromBackup(path);
}

bool zeb_addSkipBackupAttributeToItemAtURL(const QString& path)
{
    return QFileInfo::exists(path) && platform::Sandbox::excludeFromBackup(path).ok();
}

std::int32_t zeb_getSkipBackupAttributeToItemAtURL(const QString& path)
{
    if (!QFileInfo::exists(path))
        return 0;
    return platform::Sandbox::isExcludedFromBackup(path) ? 1 : -1;
}

bool zeb_isItemSkipBackup(const QString& path)
{
    return zeb_getSkipBackupAttributeToItemAtURL(path) == 1;
}

bool zeb_isFileExistInPath(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.size() > kLargestEmptyFile;
}

bool zeb_isRetinaFilePath(const QString& path)
{
    return QFileInfo(path).fileName().contains(kRetinaSuffix, Qt::CaseInsensitive);
}

std::optional<QString> zeb_imageFilePathByFileName(const QString& name, const QString& extension, bool isRetina)
{
    if (name.isEmpty() || extension.isEmpty())
        return std::nullopt;
    return platform::Bundle::mainBundle().resourcePath() + u'/' + withoutRetinaSuffix(name)
        + (isRetina ? kRetinaSuffix : QString()) + u'.' + extension;
}

std::optional<QString> zeb_imageFilePathByName(const QString& fileName, bool isRetina)
{
    if (fileName.isEmpty())
        return std::nullopt;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot <= 0)
        return zeb_imageFilePathByFileName(fileName, {}, isRetina);
    return zeb_imageFilePathByFileName(fileName.left(dot), fileName.mid(dot + 1), isRetina);
}

bool zeb_isRetinaImageFileOnly(const QString& fileName)
{
    const auto retina = zeb_imageFilePathByName(fileName, true);
    const auto plain = zeb_imageFilePathByName(fileName, false);
    return retina && plain && QFileInfo::exists(*retina) && !QFileInfo::exists(*plain);
}

bool zeb_isImageFilePath(const QString&, std::uint16_t)
{
    return false;
}

bool zeb_isImageFileOnly(const QString&, std::uint16_t)
{
    return false;
}

std::optional<QString> zeb_imageFilePathByFileName(const QString&, const QString&, std::uint16_t)
{
    return std::nullopt;
}

std::optional<QString> zeb_imageFilePathByName(const QString&, std::uint16_t)
{
    return std::nullopt;
}

#include "foundation/category/FileManagerExt.h"

#include "platform/Bundle.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kRetinaMark = QStringLiteral("@2x");
constexpr qint64 kSmallestRealFile = 10;

} // namespace

bool isRetinaFilePath(const QString& path)
{
    return QFileInfo(path).fileName().contains(kRetinaMark, Qt::CaseInsensitive);
}

std::optional<QString> imageFilePathByFileName(const QString& name, const QString& extension, bool isRetina)
{
    if (name.isEmpty() || extension.isEmpty())
        return std::nullopt;
    QString plainName = name;
    const qsizetype mark = plainName.indexOf(kRetinaMark, 0, Qt::CaseInsensitive);
    if (mark >= 0)
        plainName.remove(mark, kRetinaMark.size());
    const QString fileName = plainName + (isRetina ? kRetinaMark : QString()) + QLatin1Char('.') + extension;
    return QDir(platform::Bundle::mainBundle().resourcePath()).filePath(fileName);
}

std::optional<QString> imageFilePathByName(const QString& fileName, bool isRetina)
{
    if (fileName.isEmpty())
        return std::nullopt;
    const QFileInfo info(fileName);
    return imageFilePathByFileName(info.completeBaseName(), info.suffix(), isRetina);
}

bool isRetinaImageFileOnly(const QString& fileName)
{
    const auto retina = imageFilePathByName(fileName, true);
    const auto plain = imageFilePathByName(fileName, false);
    return retina && plain && QFileInfo::exists(*retina) && !QFileInfo::exists(*plain);
}

bool isFileExistInPath(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > kSmallestRealFile;
}

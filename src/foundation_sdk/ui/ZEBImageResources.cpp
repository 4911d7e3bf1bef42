#include "foundation_sdk/ui/ZEBImageResources.h"

#include "foundation_sdk/system/ZEBFileHelper.h"
#include "foundation_sdk/ui/ZEBImageGeometry.h"

#include "platform/Bundle.h"
#include "uikit/UIScreen.h"

#include <QFileInfo>

namespace {

UIImage decoded(const QString& path)
{
    QImage bitmap(path);
    return bitmap.isNull() ? UIImage() : UIImage(std::move(bitmap), 1);
}

QString resourcePath(const QString& name)
{
    return platform::Bundle::mainBundle().resourcePath() + u'/' + name;
}

} // namespace

UIImage zeb_imageFileNamed(const QString& fileName)
{
    if (zeb_isRetinaImageFileOnly(fileName)) {
        const std::optional<QString> retina = zeb_imageFilePathByName(fileName, true);
        return retina ? zeb_scaleImage(decoded(*retina), 0.5F) : UIImage();
    }
    QString path = resourcePath(fileName);
    bool halve = false;
    if (UIScreen::mainScreen()->scale() > 1) {
        const std::optional<QString> retina = zeb_imageFilePathByName(fileName, true);
        if (retina && QFileInfo::exists(*retina)) {
            path = *retina;
            halve = true;
        }
    }
    if (!QFileInfo(path).isFile())
        return {};
    return halve ? zeb_scaleImage(decoded(path), 0.5F) : decoded(path);
}

UIImage zeb_imageWithFile(const QString& nameOrPath)
{
    if (nameOrPath.isEmpty())
        return {};
    const UIScreen* screen = UIScreen::mainScreen();
    const QSizeF points = screen->bounds().size();
    const QString suffix = points == QSizeF(320, 568) ? QStringLiteral("-568h@2x")
                         : points == QSizeF(320, 480) ? QStringLiteral("@2x")
                                                      : QString();
    QString path;
    if (screen->scale() == 0 || (!suffix.isEmpty() && nameOrPath.contains(suffix))) {
        path = nameOrPath;
    } else {
        const QFileInfo name(nameOrPath);
        const QString suffixed = resourcePath(name.completeBaseName() + suffix + u'.' + name.suffix());
        path = QFileInfo::exists(suffixed) ? suffixed : resourcePath(nameOrPath);
    }
    return QFileInfo(path).isFile() ? decoded(path) : UIImage();
}

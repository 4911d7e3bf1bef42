#include "foundation_sdk/ui/ZEBImageResources.h"

#include "foundation_sdk/ui/ImageDrawing.h"

#include "platform/Bundle.h"
#include "uikit/UIScreen.h"

#include <QFile>
#include <QFileInfo>

namespace {

// "name.png" + "@2x" -> "name@2x.png"; a name without extension gets none.
QString variantFileName(const QString& name, const QString& suffix)
{
    const QFileInfo info(name);
    if (info.suffix().isEmpty())
        return {};
    QString base = name.left(name.size() - info.suffix().size() - 1);
    if (base.endsWith(QStringLiteral("@2x"), Qt::CaseInsensitive))
        base.chop(3);
    return base + suffix + QLatin1Char('.') + info.suffix();
}

// Reads the file's bytes itself, so no image cache sees it.
UIImage readImageFile(const QString& path, qreal scale)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return UIImage::imageWithData(file.readAll(), scale);
}

} // namespace

UIImage zeb_imageFileNamed(const QString& name)
{
    const platform::Bundle& bundle = platform::Bundle::mainBundle();
    const QString retinaName = variantFileName(name, QStringLiteral("@2x"));
    const QString retinaPath = retinaName.isEmpty() ? QString() : bundle.pathForResource(retinaName);
    const QString plainPath = bundle.pathForResource(variantFileName(name, QString()));
    // The "@2x" pixels at scale 2 give the plain file's point size; they are taken on the
    // scale-2 screen, and on any screen when there is no plain file.
    if (!retinaPath.isEmpty() && (plainPath.isEmpty() || imagedrawing::screenScale() > 1))
        return readImageFile(retinaPath, 2.0);
    return readImageFile(plainPath, 1.0);
}

UIImage zeb_imageWithFile(const QString& name)
{
    if (name.isEmpty())
        return {};
    const QSizeF screen = UIScreen::mainScreen()->bounds().size();
    QString suffix;
    if (screen == QSizeF(320, 568))
        suffix = QStringLiteral("-568h@2x");
    else if (screen == QSizeF(320, 480))
        suffix = QStringLiteral("@2x");
    const platform::Bundle& bundle = platform::Bundle::mainBundle();
    QString path;
    if (!suffix.isEmpty() && !name.contains(suffix))
        path = bundle.pathForResource(variantFileName(name, suffix));
    if (path.isEmpty())
        path = bundle.pathForResource(name);
    return readImageFile(path, QFileInfo(path).completeBaseName().endsWith(QStringLiteral("@2x")) ? 2.0 : 1.0);
}

#include "login/view/LoginImages.h"

#include "uikit/UIScreen.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace login_images {

namespace {

// The background is kept here rather than in the picture cache of UIImage::imageNamed, which
// never lets go of what it holds. Main thread only, as the views that show it.
UIImage& heldBackground()
{
    static UIImage held;
    return held;
}

// The background from the image folders, found as UIImage::imageNamed finds a picture.
UIImage loadBackground()
{
    QStringList files{QStringLiteral("common_bkg.png")};
    if (UIScreen::mainScreen()->scale() >= 2.0)
        files.prepend(QStringLiteral("common_bkg@2x.png"));
    for (const QString& folder : UIImage::searchPaths()) {
        for (const QString& file : files) {
            const QString path = QDir(folder).filePath(file);
            if (QFileInfo::exists(path))
                return UIImage::imageWithContentsOfFile(path);
        }
    }
    return {};
}

} // namespace

UIImage named(const QString& name)
{
    return UIImage::imageNamed(name);
}

UIImage namedAtDisplayDensity(const QString& name)
{
    return UIImage::imageNamedAtDisplayDensity(name);
}

UIImage stretchable(const QString& name, const UIEdgeInsets& capInsets)
{
    return named(name).resizableImageWithCapInsets(capInsets, UIImageResizingMode::Stretch);
}

UIImage background()
{
    UIImage& held = heldBackground();
    if (held.isNull())
        held = loadBackground();
    return held;
}

void releaseBackground()
{
    heldBackground() = UIImage();
}

UIImage sysAvatar(qint64 number)
{
    return named(QStringLiteral("SystemAvatar/") + QString::number(std::max<qint64>(number, 1)) + QStringLiteral(".png"));
}

} // namespace login_images

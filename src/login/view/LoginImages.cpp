#include "login/view/LoginImages.h"

#include <algorithm>

namespace login_images {

UIImage named(const QString& name)
{
    return UIImage::imageNamed(name);
}

UIImage stretchable(const QString& name, const UIEdgeInsets& capInsets)
{
    return named(name).resizableImageWithCapInsets(capInsets, UIImageResizingMode::Stretch);
}

UIImage sysAvatar(qint64 number)
{
    return named(QStringLiteral("SystemAvatar/") + QString::number(std::max<qint64>(number, 1)) + QStringLiteral(".png"));
}

} // namespace login_images

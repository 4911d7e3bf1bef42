#include "ui_framework/image/UIImage_FixOrientation.h"

#include <QTransform>

UIImage fixAsOrientation(const UIImage& image, UIImageOrientation orientation)
{
    if (image.isNull() || orientation == UIImageOrientation::Up)
        return image;
    // Screen coordinates (y down): a positive angle turns clockwise.
    QImage bitmap = image.image();
    switch (orientation) {
    case UIImageOrientation::Up:
        break;
    case UIImageOrientation::Down:
        bitmap = bitmap.transformed(QTransform().rotate(180));
        break;
    case UIImageOrientation::Left:
        bitmap = bitmap.transformed(QTransform().rotate(-90));
        break;
    case UIImageOrientation::Right:
        bitmap = bitmap.transformed(QTransform().rotate(90));
        break;
    case UIImageOrientation::UpMirrored:
        bitmap = bitmap.mirrored(true, false);
        break;
    case UIImageOrientation::DownMirrored:
        bitmap = bitmap.mirrored(false, true);
        break;
    case UIImageOrientation::LeftMirrored:
        bitmap = bitmap.mirrored(true, false).transformed(QTransform().rotate(-90));
        break;
    case UIImageOrientation::RightMirrored:
        bitmap = bitmap.mirrored(true, false).transformed(QTransform().rotate(90));
        break;
    }
    return UIImage(std::move(bitmap), image.scale());
}

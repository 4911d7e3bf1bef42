#include "ui_framework/photo_picker/ZqImagePickerControllerDefines.h"

#include "ui_framework/image/UIImage_RoundCorner.h"
#include "ui_framework/image/UIImage_Tint.h"

namespace {

constexpr double kCameraIconSide = 77.5;

} // namespace

ZqImagePickerControllerDefines& ZqImagePickerControllerDefines::shareDefines()
{
    static ZqImagePickerControllerDefines defines;
    return defines;
}

ZqImagePickerControllerDefines::ZqImagePickerControllerDefines()
    : m_defaultBackgroundColor(Qt::white)
    , m_defaultComfirmBackgroundColor(QColor::fromRgbF(0, 0.4f, 1.0f, 0.8f))
    , m_maximumRecentPhots(7)
    , m_imageIconForCamera(roundedCornerImage(
          imageWithColor(m_defaultComfirmBackgroundColor, QSizeF(kCameraIconSide, kCameraIconSide)), 3, 0))
{
}

#include "ui_framework/detail/SkinImage.h"

#include "platform/Log.h"

namespace ui_framework::detail {

UIImage skinImageNamed(const QString& name)
{
    UIImage image = UIImage::imageNamed(name);
    if (image.isNull())
        LOG_WARN("skin image %@ not found", name);
    return image;
}

} // namespace ui_framework::detail

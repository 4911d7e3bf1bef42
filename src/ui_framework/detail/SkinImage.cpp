#include "ui_framework/detail/SkinImage.h"

#include "platform/Log.h"

namespace ui_framework::detail {

namespace {

UIImage warnedWhenMissing(UIImage image, const QString& name)
{
    if (image.isNull())
        LOG_WARN("skin image %@ not found", name);
    return image;
}

} // namespace

UIImage skinImageNamed(const QString& name)
{
    return warnedWhenMissing(UIImage::imageNamed(name), name);
}

UIImage skinImageNamedAtDisplayDensity(const QString& name)
{
    return warnedWhenMissing(UIImage::imageNamedAtDisplayDensity(name), name);
}

} // namespace ui_framework::detail

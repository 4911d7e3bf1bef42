#include "ui_framework/detail/SkinImage.h"

#include "platform/Log.h"

namespace ui_framework::detail {

namespace {

UIImage reportedIfMissing(UIImage image, const QString& name)
{
    if (image.isNull())
        LOG_WARN("skin image %@ not found", name);
    return image;
}

} // namespace

UIImage skinImageNamed(const QString& name)
{
    return reportedIfMissing(UIImage::imageNamed(name), name);
}

UIImage skinImageNamedAtDisplayDensity(const QString& name)
{
    return reportedIfMissing(UIImage::imageNamedAtDisplayDensity(name), name);
}

} // namespace ui_framework::detail

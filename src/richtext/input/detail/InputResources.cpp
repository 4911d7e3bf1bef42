#include "richtext/input/detail/InputResources.h"

#include "ui_framework/image/UIImage_MethodExt.h"
#include "uikit/UIFont.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

namespace richtext_input::detail {

UIImage inputImage(const QString& name)
{
    UIImage image = UIImage::imageNamed(name);
    if (image.isNull())
        LOG_WARN("input image %@ not found", name);
    return image;
}

UIImage stretchableInputImage(const QString& name, const UIEdgeInsets& capInsets)
{
    const UIImage image = inputImage(name);
    return image.isNull() ? image : image.resizableImageWithCapInsets(capInsets, UIImageResizingMode::Stretch);
}

UIImage resizedInputImage(const QString& name, const QSizeF& size)
{
    const UIImage image = inputImage(name);
    return image.isNull() ? image : reSizeImage(image, size);
}

QString inputText(const QString& key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, kStringTable);
}

QColor hexColor(const QString& hex)
{
    return QColor(hex.startsWith(u'#') ? hex : QStringLiteral("#") + hex);
}

QFont emojiFont(qreal size)
{
    QFont font = UIFont::systemFontOfSize(size);
    // The emoji family first; the system family covers whatever it lacks.
    font.setFamilies({QStringLiteral("Noto Color Emoji"), UIFont::systemFontFamily()});
    return font;
}

} // namespace richtext_input::detail

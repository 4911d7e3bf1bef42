#include "register/register_kiv/viewcontroller/InputTextField.h"

#include "uikit/UIImage.h"

namespace {

QRectF insetFromTheBorder(const QRectF& bounds)
{
    return bounds.adjusted(10, 0, -10, 0);
}

} // namespace

InputTextField::InputTextField(const QRectF& frame)
    : UITextField(frame)
{
    setBackgroundColor(Qt::transparent);
    setTextColor(Qt::black);
    setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    setBackground(UIImage::imageNamed(QStringLiteral("loginInputText_bg.png")).resizableImageWithCapInsets(UIEdgeInsets{1, 1, 1, 1}));
}

QRectF InputTextField::textRectForBounds(const QRectF& bounds) const
{
    return insetFromTheBorder(bounds);
}

QRectF InputTextField::placeholderRectForBounds(const QRectF& bounds) const
{
    return insetFromTheBorder(bounds);
}

QRectF InputTextField::editingRectForBounds(const QRectF& bounds) const
{
    return insetFromTheBorder(bounds);
}

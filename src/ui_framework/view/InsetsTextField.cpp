#include "ui_framework/view/InsetsTextField.h"

QRectF InsetsTextField::textRectForBounds(const QRectF& bounds) const
{
    return QRectF(bounds.x() + 5, bounds.y(), bounds.width() - 28, bounds.height());
}

QRectF InsetsTextField::editingRectForBounds(const QRectF& bounds) const
{
    return textRectForBounds(bounds);
}

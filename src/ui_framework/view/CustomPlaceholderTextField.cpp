#include "ui_framework/view/CustomPlaceholderTextField.h"

#include "uikit/NSStringDrawing.h"

QRectF CustomPlaceholderTextField::placeholderRectForBounds(const QRectF& bounds) const
{
    if (m_facade) {
        if (auto rect = m_facade->placeholderRectForBounds(bounds, const_cast<CustomPlaceholderTextField*>(this)))
            return *rect;
    }
    return UITextField::placeholderRectForBounds(bounds);
}

void CustomPlaceholderTextField::drawPlaceholderInRect(QPainter& painter, const QRectF& rect)
{
    const QColor color = m_facade ? m_facade->placeholderTextColorOfCustomPlaceholderTextField(this).value_or(textColor())
                                  : textColor();
    NSTextLayout::Options options;
    options.font = m_facade ? m_facade->placeholderFontOfCustomPlaceholderTextField(this).value_or(font()) : font();
    options.alignment = textAlignment();
    options.numberOfLines = 1;
    options.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
    options.width = rect.width();
    const NSTextLayout layout(placeholder(), options);
    layout.draw(painter, QPointF(rect.left(), rect.top() + (rect.height() - layout.size().height()) / 2), color);
}

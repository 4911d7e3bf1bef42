#include "ui_framework/view/UIPanddingLabel.h"

UIPanddingLabel::UIPanddingLabel(const QRectF& frame, const UIEdgeInsets& textInsets)
    : UILabel(frame), m_textInsets(textInsets)
{
}

void UIPanddingLabel::drawTextInRect(QPainter& painter, const QRectF& rect)
{
    UILabel::drawTextInRect(painter, m_textInsets.inset(rect));
}

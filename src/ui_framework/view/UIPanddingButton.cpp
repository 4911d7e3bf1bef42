#include "ui_framework/view/UIPanddingButton.h"

UIPanddingButton::UIPanddingButton(const QRectF& frame, const UIEdgeInsets& backgroundImageInsets)
    : UIButton(UIButtonType::Custom, frame), m_backgroundImageInsets(backgroundImageInsets)
{
}

QRectF UIPanddingButton::backgroundRectForBounds(const QRectF& bounds) const
{
    return m_backgroundImageInsets.inset(UIButton::backgroundRectForBounds(bounds));
}

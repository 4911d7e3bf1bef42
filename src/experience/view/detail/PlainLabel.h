#pragma once

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include <QColor>
#include <QRectF>

namespace experience_detail {

// A label of the system font at that size and colour over a clear background.
inline UILabel* plainLabel(const QRectF& frame, qreal fontSize, const QColor& colour)
{
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(colour);
    return label;
}

} // namespace experience_detail

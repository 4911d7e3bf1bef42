#pragma once

#include "ui_framework/view/BadgeView.h"

// A badge sized by its text alone (text width + 9 by 16, plus the stroke margin) and placed by
// its own rule: the top-right badge sits wholly inside the reference corner, the other corners
// straddle the edges.
class BadgeViewEx : public BadgeView {
public:
    using BadgeView::BadgeView;

    qreal marginToDrawInside() const override;
    QSizeF sizeOfTextForCurrentSettings() const override;
    void layoutSubviews() override;
};

#pragma once

#include "uikit/UITextField.h"

// A text field whose text starts 5 points in from the left and ends 23 points before the right.
class InsetsTextField : public UITextField {
public:
    using UITextField::UITextField;

    QRectF textRectForBounds(const QRectF& bounds) const override;
    QRectF editingRectForBounds(const QRectF& bounds) const override;
};

#pragma once

#include "uikit/UITextField.h"

// The bordered one-line field of the registration screens: clear background, black text,
// vertically centred, the stretched "loginInputText_bg.png" behind it, and text, placeholder
// and caret kept 10 points clear of the border on the left and right.
class InputTextField : public UITextField {
public:
    explicit InputTextField(const QRectF& frame = QRectF());

    QRectF textRectForBounds(const QRectF& bounds) const override;
    QRectF placeholderRectForBounds(const QRectF& bounds) const override;
    QRectF editingRectForBounds(const QRectF& bounds) const override;
};

#pragma once

#include "uikit/UIButton.h"

// A button whose background picture is drawn inset from its bounds.
class UIPanddingButton : public UIButton {
public:
    explicit UIPanddingButton(const QRectF& frame = QRectF(), const UIEdgeInsets& backgroundImageInsets = {});

    UIEdgeInsets backgroundImageInsets() const { return m_backgroundImageInsets; }
    // Only stores: the next layout applies it.
    void setBackgroundImageInsets(const UIEdgeInsets& insets) { m_backgroundImageInsets = insets; }

    QRectF backgroundRectForBounds(const QRectF& bounds) const override;

private:
    UIEdgeInsets m_backgroundImageInsets;
};

#pragma once

#include "uikit/UILabel.h"

// A label whose text is drawn inset from its bounds.
class UIPanddingLabel : public UILabel {
public:
    explicit UIPanddingLabel(const QRectF& frame = QRectF(), const UIEdgeInsets& textInsets = {});

    UIEdgeInsets textInsets() const { return m_textInsets; }
    // Only stores: the next drawing applies it.
    void set_textInsets(const UIEdgeInsets& insets) { m_textInsets = insets; }

    void drawTextInRect(QPainter& painter, const QRectF& rect) override;

private:
    UIEdgeInsets m_textInsets;
};

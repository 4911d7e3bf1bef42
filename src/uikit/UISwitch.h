#pragma once

#include "uikit/UIControl.h"

// The on/off switch, 51 x 31 points: a tap toggles it and sends value-changed; the knob
// slides over 0.25 s.
class UISwitch : public UIControl {
public:
    explicit UISwitch(const QRectF& frame = QRectF());

    bool isOn() const { return m_on; }
    void setOn(bool on, bool animated = false);
    QColor onTintColor() const { return m_onTint; }
    void setOnTintColor(const QColor& color);
    QColor thumbTintColor() const { return m_thumbTint; }
    void setThumbTintColor(const QColor& color);

    QSizeF sizeThatFits(const QSizeF& size) const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void layoutSubviews() override;
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;

private:
    QRectF knobFrame(bool on) const;

    bool m_on = false;
    QColor m_onTint{76, 217, 100};
    QColor m_thumbTint{Qt::white};
    UIView* m_knob; // owned as a subview
};

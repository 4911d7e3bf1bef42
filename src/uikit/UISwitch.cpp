#include "uikit/UISwitch.h"

#include "uikit/UITouch.h"

#include <QPainter>

namespace {

const QSizeF kSwitchSize(51, 31);
constexpr qreal kKnobInset = 2;

} // namespace

UISwitch::UISwitch(const QRectF& frame) : UIControl(QRectF(frame.topLeft(), kSwitchSize)), m_knob(new UIView)
{
    m_knob->setUserInteractionEnabled(false);
    m_knob->setBackgroundColor(m_thumbTint);
    m_knob->layer()->setCornerRadius((kSwitchSize.height() - 2 * kKnobInset) / 2);
    m_knob->layer()->setShadowOpacity(0.25f);
    m_knob->layer()->setShadowOffset(QSizeF(0, 2));
    m_knob->layer()->setShadowRadius(2);
    addSubview(m_knob);
    m_knob->setFrame(knobFrame(false));
}

QRectF UISwitch::knobFrame(bool on) const
{
    const qreal d = bounds().height() - 2 * kKnobInset;
    return QRectF(on ? bounds().width() - kKnobInset - d : kKnobInset, kKnobInset, d, d);
}

void UISwitch::setOn(bool on, bool animated)
{
    if (on == m_on)
        return;
    m_on = on;
    update();
    if (animated)
        UIView::animate(0.25, [this] { m_knob->setFrame(knobFrame(m_on)); });
    else
        m_knob->setFrame(knobFrame(m_on));
}

void UISwitch::setOnTintColor(const QColor& color)
{
    m_onTint = color;
    update();
}

void UISwitch::setThumbTintColor(const QColor& color)
{
    m_thumbTint = color;
    m_knob->setBackgroundColor(color);
}

QSizeF UISwitch::sizeThatFits(const QSizeF&) const
{
    return kSwitchSize;
}

void UISwitch::layoutSubviews()
{
    m_knob->setFrame(knobFrame(m_on));
}

void UISwitch::drawRect(QPainter& painter, const QRectF& rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = rect.height() / 2;
    if (m_on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isEnabled() ? m_onTint : m_onTint.lighter(140));
    } else {
        painter.setPen(QPen(QColor(229, 229, 229), 1.5));
        painter.setBrush(Qt::white);
    }
    painter.drawRoundedRect(rect.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
}

void UISwitch::endTrackingWithTouch(UITouch* touch, UIEvent*)
{
    if (!bounds().adjusted(-70, -70, 70, 70).contains(touch->locationInView(this)))
        return;
    setOn(!m_on, true);
    sendActionsForControlEvents(UIControlEvent::ValueChanged);
}

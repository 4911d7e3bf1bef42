#include "uikit/UIPickerView.h"

#include "uikit/UIFont.h"
#include "uikit/UITouch.h"
#include "uikit/detail/Wheel.h"

#include "platform/DispatchQueue.h"

#include <QPainter>

#include <cmath>

namespace {

// Finger movement below this is a tap, not a drag.
constexpr qreal kDragThreshold = 4;
constexpr double kSettleDuration = 0.25;

} // namespace

UIPickerView::UIPickerView(const QRectF& frame) : UIView(frame)
{
    setBackgroundColor(Qt::white);
    setClipsToBounds(true);
}

void UIPickerView::setDataSource(UIPickerViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    reloadAllComponents();
}

void UIPickerView::setDelegate(UIPickerViewDelegate* delegate)
{
    m_delegate = delegate;
    update();
}

void UIPickerView::setShowsSelectionIndicator(bool shows)
{
    m_showsSelectionIndicator = shows;
    update();
}

int UIPickerView::numberOfComponents() const
{
    return m_dataSource ? m_dataSource->numberOfComponentsInPickerView(const_cast<UIPickerView*>(this)) : 0;
}

int UIPickerView::numberOfRowsInComponent(int component) const
{
    if (!m_dataSource || component < 0 || component >= numberOfComponents())
        return 0;
    return m_dataSource->numberOfRowsInComponent(const_cast<UIPickerView*>(this), component);
}

qreal UIPickerView::rowHeight(int component) const
{
    const qreal h = m_delegate ? m_delegate->rowHeightForComponent(const_cast<UIPickerView*>(this), component) : 32;
    return h > 0 ? h : 32;
}

QString UIPickerView::offsetKey(int component) const
{
    return QStringLiteral("wheel.%1").arg(component);
}

qreal UIPickerView::offset(int component) const
{
    return layer()->presentationValue(offsetKey(component)).toDouble();
}

void UIPickerView::setOffset(int component, qreal value, bool animated)
{
    const QString key = offsetKey(component);
    if (animated) {
        auto animation = std::make_shared<CABasicAnimation>(key);
        animation->fromValue = layer()->presentationValue(key).toDouble();
        animation->toValue = value;
        animation->duration = kSettleDuration;
        animation->timingFunction = CAMediaTimingFunction(CAMediaTimingFunction::EaseOut);
        layer()->setValue(key, value);
        layer()->addAnimation(animation, key);
    } else {
        layer()->removeAnimationForKey(key);
        layer()->setValue(key, value);
    }
    update();
}

void UIPickerView::reloadAllComponents()
{
    const int components = numberOfComponents();
    m_selected.resize(components);
    for (int c = 0; c < components; ++c)
        reloadComponent(c);
    update();
}

void UIPickerView::reloadComponent(int component)
{
    if (component < 0 || component >= m_selected.size())
        return;
    const int rows = numberOfRowsInComponent(component);
    const int row = rows == 0 ? -1 : std::clamp(m_selected[component], 0, rows - 1);
    m_selected[component] = row;
    setOffset(component, std::max(0, row) * rowHeight(component), false);
}

void UIPickerView::selectRow(int row, int component, bool animated)
{
    if (component < 0 || component >= m_selected.size())
        return;
    const int rows = numberOfRowsInComponent(component);
    if (rows == 0)
        return;
    m_selected[component] = std::clamp(row, 0, rows - 1);
    setOffset(component, m_selected[component] * rowHeight(component), animated);
}

int UIPickerView::selectedRowInComponent(int component) const
{
    return component >= 0 && component < m_selected.size() ? m_selected[component] : -1;
}

QRectF UIPickerView::componentRect(int component) const
{
    const int components = numberOfComponents();
    const QRectF b = bounds().adjusted(10, 0, -10, 0);
    qreal fixed = 0;
    int flexible = 0;
    QList<qreal> widths;
    for (int c = 0; c < components; ++c) {
        const qreal w = m_delegate ? m_delegate->widthForComponent(const_cast<UIPickerView*>(this), c) : 0;
        widths << w;
        fixed += w;
        flexible += w <= 0 ? 1 : 0;
    }
    const qreal share = flexible ? std::max<qreal>(0, b.width() - fixed) / flexible : 0;
    qreal x = b.left();
    for (int c = 0; c < components; ++c) {
        const qreal w = widths[c] > 0 ? widths[c] : share;
        if (c == component)
            return QRectF(x, b.top(), w, b.height());
        x += w;
    }
    return QRectF();
}

void UIPickerView::drawRect(QPainter& painter, const QRectF& rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal middle = rect.center().y();
    for (int c = 0; c < numberOfComponents(); ++c) {
        const QRectF column = componentRect(c);
        const qreal h = rowHeight(c);
        const int rows = numberOfRowsInComponent(c);
        const qreal shown = offset(c);
        const int first = std::max(0, int(std::floor((shown - rect.height() / 2) / h)));
        const int last = std::min(rows - 1, int(std::ceil((shown + rect.height() / 2) / h)));
        for (int row = first; row <= last; ++row) {
            const qreal y = middle + row * h - shown;
            const qreal distance = std::abs(y - middle) / (rect.height() / 2);
            const qreal emphasis = std::clamp(1.0 - distance, 0.0, 1.0);
            QColor ink(Qt::black);
            ink.setAlphaF(float(0.25 + 0.75 * emphasis * emphasis));
            painter.setPen(ink);
            painter.setFont(UIFont::systemFontOfSize(distance < 0.15 ? 21 : 18));
            const QString title = m_delegate ? m_delegate->titleForRow(this, row, c) : QString();
            painter.drawText(QRectF(column.left(), y - h / 2, column.width(), h), Qt::AlignCenter, title);
        }
        if (m_showsSelectionIndicator) {
            painter.setPen(QPen(QColor(200, 199, 204), 0.5));
            painter.drawLine(QPointF(rect.left(), middle - h / 2), QPointF(rect.right(), middle - h / 2));
            painter.drawLine(QPointF(rect.left(), middle + h / 2), QPointF(rect.right(), middle + h / 2));
        }
    }
}

int UIPickerView::componentAt(const QPointF& point) const
{
    for (int c = 0; c < numberOfComponents(); ++c) {
        if (componentRect(c).contains(point))
            return c;
    }
    return -1;
}

void UIPickerView::touchesBegan(const QList<UITouch*>& touches, UIEvent*)
{
    const QPointF p = touches.first()->locationInView(this);
    m_dragComponent = componentAt(p);
    m_dragStartY = p.y();
    m_dragStartOffset = m_dragComponent >= 0 ? offset(m_dragComponent) : 0;
    m_dragged = false;
}

void UIPickerView::touchesMoved(const QList<UITouch*>& touches, UIEvent*)
{
    if (m_dragComponent < 0)
        return;
    const qreal dy = touches.first()->locationInView(this).y() - m_dragStartY;
    m_dragged = m_dragged || std::abs(dy) > kDragThreshold;
    if (!m_dragged)
        return;
    const qreal maxOffset = std::max(0, numberOfRowsInComponent(m_dragComponent) - 1) * rowHeight(m_dragComponent);
    setOffset(m_dragComponent, std::clamp(m_dragStartOffset - dy, 0.0, maxOffset), false);
}

void UIPickerView::touchesEnded(const QList<UITouch*>& touches, UIEvent*)
{
    const int component = m_dragComponent;
    m_dragComponent = -1;
    if (component < 0 || numberOfRowsInComponent(component) == 0)
        return;
    const qreal h = rowHeight(component);
    int row;
    if (m_dragged) {
        row = int(std::lround(offset(component) / h));
    } else {
        // A tap: the row under the finger.
        const qreal y = touches.first()->locationInView(this).y() - bounds().center().y();
        row = m_selected[component] + int(std::lround(y / h));
    }
    settle(component, std::clamp(row, 0, numberOfRowsInComponent(component) - 1));
}

void UIPickerView::touchesCancelled(const QList<UITouch*>&, UIEvent*)
{
    if (m_dragComponent >= 0)
        settle(m_dragComponent, m_selected[m_dragComponent]);
    m_dragComponent = -1;
}

void UIPickerView::settle(int component, int row)
{
    const bool changed = row != m_selected[component];
    selectRow(row, component, true);
    if (changed && m_delegate)
        m_delegate->didSelectRow(this, row, component);
}

bool UIPickerView::canScrollByWheel(const QPointF& at, const QPointF& delta) const
{
    if (isWheelScrolling())
        return true;
    const int component = componentAt(at);
    if (component < 0 || m_dragComponent >= 0 || delta.y() == 0)
        return false;
    const int row = m_selected.value(component, -1);
    return delta.y() < 0 ? row > 0 : row >= 0 && row < numberOfRowsInComponent(component) - 1;
}

void UIPickerView::scrollByWheel(const QPointF& at, const QPointF& delta)
{
    if (!isWheelScrolling()) {
        if (!canScrollByWheel(at, delta))
            return;
        const int component = componentAt(at);
        // Part of a notch left over from another column turns nothing here.
        if (component != m_wheelNotchesComponent)
            m_wheelNotches.reset();
        m_wheelComponent = m_wheelNotchesComponent = component;
    }
    m_wheelRestTimer.start(platform::DispatchQueue::main(), detail::kWheelBurstRest, false, [this] { m_wheelComponent = -1; });
    // A notch is one row whatever the rows' height, so a notch picks the next row.
    const int steps = m_wheelNotches.add(delta.y());
    const int rows = numberOfRowsInComponent(m_wheelComponent);
    if (steps == 0 || rows == 0)
        return;
    settle(m_wheelComponent, std::clamp(m_selected[m_wheelComponent] + steps, 0, rows - 1));
}

#include "uikit/UISegmentedControl.h"

#include "uikit/UIFont.h"
#include "uikit/UITouch.h"

#include <QFontMetricsF>
#include <QPainter>

UISegmentedControl::UISegmentedControl(const QStringList& titles, const QRectF& frame) : UIControl(frame)
{
    for (const QString& title : titles)
        m_segments.append({title, {}, 0, true});
    if (frame.isEmpty())
        setFrame(QRectF(frame.topLeft(), sizeThatFits(QSizeF())));
}

void UISegmentedControl::insertSegmentWithTitle(const QString& title, int index)
{
    m_segments.insert(std::clamp(index, 0, numberOfSegments()), Segment{title, {}, 0, true});
    if (m_selected >= index && m_selected != NoSegment)
        ++m_selected;
    update();
}

void UISegmentedControl::insertSegmentWithImage(const UIImage& image, int index)
{
    m_segments.insert(std::clamp(index, 0, numberOfSegments()), Segment{{}, image, 0, true});
    if (m_selected >= index && m_selected != NoSegment)
        ++m_selected;
    update();
}

void UISegmentedControl::removeSegmentAtIndex(int index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    m_segments.removeAt(index);
    if (m_selected == index)
        m_selected = NoSegment;
    else if (m_selected > index)
        --m_selected;
    update();
}

void UISegmentedControl::removeAllSegments()
{
    m_segments.clear();
    m_selected = NoSegment;
    update();
}

void UISegmentedControl::setTitle(const QString& title, int segment)
{
    if (segment >= 0 && segment < numberOfSegments()) {
        m_segments[segment].title = title;
        m_segments[segment].image = UIImage();
        update();
    }
}

QString UISegmentedControl::titleForSegmentAtIndex(int segment) const
{
    return segment >= 0 && segment < numberOfSegments() ? m_segments[segment].title : QString();
}

void UISegmentedControl::setImage(const UIImage& image, int segment)
{
    if (segment >= 0 && segment < numberOfSegments()) {
        m_segments[segment].image = image;
        m_segments[segment].title.clear();
        update();
    }
}

UIImage UISegmentedControl::imageForSegmentAtIndex(int segment) const
{
    return segment >= 0 && segment < numberOfSegments() ? m_segments[segment].image : UIImage();
}

void UISegmentedControl::setWidth(qreal width, int segment)
{
    if (segment >= 0 && segment < numberOfSegments()) {
        m_segments[segment].width = std::max<qreal>(0, width);
        update();
    }
}

qreal UISegmentedControl::widthForSegmentAtIndex(int segment) const
{
    return segment >= 0 && segment < numberOfSegments() ? m_segments[segment].width : 0;
}

void UISegmentedControl::setEnabled(bool enabled, int segment)
{
    if (segment >= 0 && segment < numberOfSegments()) {
        m_segments[segment].enabled = enabled;
        update();
    }
}

bool UISegmentedControl::isEnabledForSegmentAtIndex(int segment) const
{
    return segment >= 0 && segment < numberOfSegments() && m_segments[segment].enabled;
}

void UISegmentedControl::setSelectedSegmentIndex(int index)
{
    m_selected = (index >= 0 && index < numberOfSegments()) ? index : NoSegment;
    update();
}

void UISegmentedControl::setTitleTextAttributes(const TextAttributes& attributes, UIControlState state)
{
    m_textAttributes.set(state, attributes);
    update();
}

void UISegmentedControl::setBackgroundImage(const UIImage& image, UIControlState state)
{
    m_backgroundImages.set(state, image);
    update();
}

UISegmentedControl::TextAttributes UISegmentedControl::attributesFor(UIControlState state) const
{
    if (const TextAttributes* own = m_textAttributes.find(state))
        return *own;
    if (const TextAttributes* normal = m_textAttributes.find(UIControlStateFlag::Normal)) {
        TextAttributes a = *normal;
        if (state.testFlag(UIControlStateFlag::Selected))
            a.color = QColor();
        return a;
    }
    return {UIFont::systemFontOfSize(13), QColor()};
}

QRectF UISegmentedControl::segmentRect(int segment) const
{
    const QRectF b = bounds();
    qreal fixed = 0;
    int flexible = 0;
    for (const Segment& s : m_segments) {
        fixed += s.width;
        flexible += s.width <= 0 ? 1 : 0;
    }
    const qreal share = flexible ? std::max<qreal>(0, b.width() - fixed) / flexible : 0;
    qreal x = b.left();
    for (int i = 0; i < numberOfSegments(); ++i) {
        const qreal w = m_segments[i].width > 0 ? m_segments[i].width : share;
        if (i == segment)
            return QRectF(x, b.top(), w, b.height());
        x += w;
    }
    return QRectF();
}

int UISegmentedControl::segmentAtPoint(const QPointF& point) const
{
    for (int i = 0; i < numberOfSegments(); ++i) {
        if (segmentRect(i).contains(point))
            return i;
    }
    return NoSegment;
}

QSizeF UISegmentedControl::sizeThatFits(const QSizeF&) const
{
    const QFontMetricsF metrics(attributesFor(UIControlStateFlag::Normal).font);
    qreal widest = 0;
    for (const Segment& s : m_segments)
        widest = std::max(widest, s.image.isNull() ? metrics.horizontalAdvance(s.title) : s.image.size().width());
    return QSizeF(std::ceil(std::max<qreal>(widest + 20, 44) * numberOfSegments()), 29);
}

void UISegmentedControl::drawRect(QPainter& painter, const QRectF& rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = isEnabled() ? tintColor() : QColor(Qt::gray);
    const UIImage background = m_backgroundImages.value(UIControlStateFlag::Normal);
    if (!background.isNull())
        background.drawInRect(painter, rect);
    for (int i = 0; i < numberOfSegments(); ++i) {
        UIControlState state = UIControlStateFlag::Normal;
        if (i == m_selected && !m_momentary)
            state |= UIControlStateFlag::Selected;
        if (i == m_pressed)
            state |= UIControlStateFlag::Highlighted;
        if (!m_segments[i].enabled || !isEnabled())
            state |= UIControlStateFlag::Disabled;
        drawSegment(painter, i, segmentRect(i), state);
    }
    if (background.isNull()) {
        painter.setPen(QPen(tint, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        for (int i = 1; i < numberOfSegments(); ++i) {
            const qreal x = segmentRect(i).left();
            painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
        }
    }
}

void UISegmentedControl::drawSegment(QPainter& painter, int segment, const QRectF& rect, UIControlState state)
{
    const QColor tint = isEnabled() ? tintColor() : QColor(Qt::gray);
    const Segment& s = m_segments[segment];
    const bool selected = state.testFlag(UIControlStateFlag::Selected);
    const UIImage background = m_backgroundImages.value(state);
    if (!background.isNull()) {
        background.drawInRect(painter, rect);
    } else if (selected || state.testFlag(UIControlStateFlag::Highlighted)) {
        QColor fill = tint;
        if (!selected)
            fill.setAlphaF(0.2f);
        QPainterPath path;
        path.addRoundedRect(bounds().adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        QPainterPath cell;
        cell.addRect(rect);
        painter.fillPath(path.intersected(cell), fill);
    }
    const TextAttributes attributes = attributesFor(state);
    QColor ink = attributes.color.isValid() ? attributes.color : (selected ? QColor(Qt::white) : tint);
    if (state.testFlag(UIControlStateFlag::Disabled))
        ink.setAlphaF(0.4f);
    if (!s.image.isNull()) {
        s.image.drawInRect(painter, UIContentModeRect(UIViewContentMode::Center, s.image.size(), rect));
        return;
    }
    painter.setPen(ink);
    painter.setFont(attributes.font);
    painter.drawText(rect, Qt::AlignCenter, QFontMetricsF(attributes.font).elidedText(s.title, Qt::ElideRight, rect.width() - 4));
}

bool UISegmentedControl::beginTrackingWithTouch(UITouch* touch, UIEvent*)
{
    const int segment = segmentAtPoint(touch->locationInView(this));
    m_pressed = isEnabledForSegmentAtIndex(segment) ? segment : NoSegment;
    update();
    return true;
}

bool UISegmentedControl::continueTrackingWithTouch(UITouch* touch, UIEvent*)
{
    const int segment = segmentAtPoint(touch->locationInView(this));
    const int pressed = isEnabledForSegmentAtIndex(segment) ? segment : NoSegment;
    if (pressed != m_pressed) {
        m_pressed = pressed;
        update();
    }
    return true;
}

void UISegmentedControl::endTrackingWithTouch(UITouch* touch, UIEvent*)
{
    const int segment = segmentAtPoint(touch->locationInView(this));
    m_pressed = NoSegment;
    update();
    if (!isEnabledForSegmentAtIndex(segment))
        return;
    if (m_momentary || segment != m_selected) {
        m_selected = segment;
        sendActionsForControlEvents(UIControlEvent::ValueChanged);
    }
}

void UISegmentedControl::cancelTrackingWithEvent(UIEvent*)
{
    m_pressed = NoSegment;
    update();
}

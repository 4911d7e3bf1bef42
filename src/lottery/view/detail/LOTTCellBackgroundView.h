#pragma once

#include "uikit/UIView.h"

#include <QColor>
#include <QList>

namespace lottery_detail {

// A lottery cell's background: an optional gradient over the whole view and a separator
// along its bottom edge, drawn in dashes (a gap of 0 draws a solid line). Main thread.
class LOTTCellBackgroundView : public UIView {
public:
    // The gradient direction that runs from the top edge to the bottom one; other codes run
    // from the left edge to the right one.
    static constexpr int kTopToBottom = 3;

    LOTTCellBackgroundView();

    void setDashWidth(int width);
    void setDashGap(int gap);
    void setDashStroke(int stroke);
    int dashWidth() const { return m_dashWidth; }
    int dashGap() const { return m_dashGap; }
    int dashStroke() const { return m_dashStroke; }

    // No colours: no gradient; one colour: a plain fill.
    void setGradientColors(const QList<QColor>& colors);
    void setGradientDirection(int direction);
    const QList<QColor>& gradientColors() const { return m_gradientColors; }
    int gradientDirection() const { return m_gradientDirection; }

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void drawGradient(QPainter& painter) const;
    void drawSeparator(QPainter& painter) const;

    int m_dashWidth = 1;
    int m_dashGap = 0;
    int m_dashStroke = 1;
    QList<QColor> m_gradientColors;
    int m_gradientDirection = kTopToBottom;
};

} // namespace lottery_detail

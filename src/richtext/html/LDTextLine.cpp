#include "richtext/html/LDTextLine.h"

#include <QPainter>

#include <cmath>

void LDTextLine::addNode(std::unique_ptr<LDNode> node, qreal nodeHeight)
{
    pos += node->width();
    storedHeight = std::max(storedHeight, nodeHeight);
    stack.push_back(std::move(node));
}

void LDTextLine::drawAtPoint(QPainter& painter, const QPointF& point, const QColor& textColor, const QColor& linkColor) const
{
    const qreal start = point.x() + (indented ? kIndent : 0);
    qreal pen = 0;
    for (const auto& node : stack) {
        if (dynamic_cast<const LDTextNode*>(node.get()))
            painter.setPen(node->link ? linkColor : textColor);
        node->drawAtPoint(painter, QPointF(start + pen, point.y() + height() / 2 - node->height() / 2));
        pen = std::floor(pen + node->width());
    }
}

void LDBlockBorder::drawAtPoint(QPainter& painter, const QPointF& point, const QColor&, const QColor&) const
{
    painter.fillRect(QRectF(point.x() + kIndent, point.y() + kBorderHeight / 2, width() - 2 * kIndent, 1), QColor(85, 85, 85));
}

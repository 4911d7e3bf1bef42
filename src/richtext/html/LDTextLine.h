#pragma once

#include "richtext/html/LDNode.h"

#include <QColor>
#include <QList>

#include <memory>

// One line of an HTML text frame: its pieces left to right, a pen position and the height of
// its tallest piece. An indented line (inside a block quote) is 20 points narrower and drawn
// 10 points in.
class LDTextLine {
public:
    static constexpr qreal kIndent = 10;

    explicit LDTextLine(qreal width) : m_width(width) { stack.reserve(25); }
    virtual ~LDTextLine() = default;

    // The full width given at creation, less 20 when indented.
    qreal width() const { return indented ? m_width - 2 * kIndent : m_width; }
    qreal widthRemaining() const { return width() - pos; }
    qreal getHeight() const { return storedHeight; }
    virtual qreal height() const { return storedHeight; }

    void addNode(std::unique_ptr<LDNode> node, qreal nodeHeight);
    virtual void drawAtPoint(QPainter& painter, const QPointF& point, const QColor& textColor, const QColor& linkColor) const;

    qreal pos = 0;
    qreal storedHeight = 0;
    std::vector<std::unique_ptr<LDNode>> stack;
    bool indented = false;
    qreal y = 0;

protected:
    qreal m_width;
};

// The rule above and below a block quote: 17 points high to the layout, nothing stored.
class LDBlockBorder : public LDTextLine {
public:
    static constexpr qreal kBorderHeight = 17;

    using LDTextLine::LDTextLine;
    qreal height() const override { return kBorderHeight; }
    void drawAtPoint(QPainter& painter, const QPointF& point, const QColor& textColor, const QColor& linkColor) const override;
};

#pragma once

// The baseline the row benchmarks hold their screens against: a text laid out with QTextLayout
// alone, in lines of one width, as a row would lay it out with nothing of the screen around it.

#include <QFont>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <limits>

struct BareTextLines {
    qreal width = 0;
    qreal spacing = 6; // points added below every line
    int maxLines = std::numeric_limits<int>::max();
    QTextOption::WrapMode wrap = QTextOption::WordWrap;
};

// Lays the text out; draws it at `at` when given a painter. Answers its height.
inline qreal layOutBareText(const QString& text, const QFont& font, const BareTextLines& lines, QPainter* painter = nullptr,
                            QPointF at = {})
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(lines.wrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (int n = 0; n < lines.maxLines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lines.width);
        line.setPosition(QPointF(0, height));
        height += line.height() + lines.spacing;
    }
    layout.endLayout();
    if (painter)
        layout.draw(painter, at);
    return height;
}

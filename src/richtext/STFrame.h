#pragma once

#include "richtext/STLine.h"

#include "uikit/NSAttributedString.h"

#include <QList>
#include <QSizeF>

#include <memory>

class QTextDocument;

// A text laid out in a box: at most `numberOfLines` lines (0: all), the last shown line ending
// in "…" when more would follow. Lines and runs use bottom-up coordinates: the last shown
// line's origin lies at y = 0 and the lines above it higher up.
class STFrame {
public:
    STFrame(NSAttributedString attributedString, QSizeF size, quint64 numberOfLines);
    ~STFrame();
    STFrame(const STFrame&) = delete;
    STFrame& operator=(const STFrame&) = delete;

    const NSAttributedString& attributedString() const { return m_attributedString; }
    // The width the truncated last line may take: the box width.
    qreal truncatingWidth() const { return m_truncatingWidth; }
    quint64 numberOfLines() const { return m_numberOfLines; }
    // The shown lines, top to bottom.
    const QList<std::shared_ptr<STLine>>& lines() const { return m_lines; }
    // The widest shown line (measured before truncation) by the height of the shown lines.
    QSizeF size() const { return m_size; }

private:
    void buildLines();
    // The line cut to leave room for "…" in the last character's attributes; null when the
    // line holds nothing to show.
    std::shared_ptr<STLine> truncatedLine(const STLine& line, const QPointF& origin);

    NSAttributedString m_attributedString;
    qreal m_truncatingWidth;
    QSizeF m_boxSize;
    quint64 m_numberOfLines;
    std::unique_ptr<QTextDocument> m_layout;    // the whole text
    std::unique_ptr<QTextDocument> m_truncated; // the truncated last line, when there is one
    QList<std::shared_ptr<STLine>> m_lines;
    QSizeF m_size{0, 0};
};

#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QTextBlock>
#include <QTextLine>

#include <memory>

class STFrame;
class STGlyphRun;

// One laid-out line of a frame and its runs, each run one stretch of equal attributes from
// one element. `origin` is the line's bottom-left corner in the frame's bottom-up coordinates.
class STLine {
public:
    // The line `lineIndex` of `block`'s layout, placed at `origin`.
    STLine(STFrame* frame, QTextBlock block, int lineIndex, QPointF origin);
    ~STLine();
    STLine(const STLine&) = delete;
    STLine& operator=(const STLine&) = delete;

    STFrame* frame() const { return m_frame; }
    QPointF origin() const { return m_origin; }
    qreal ascent() const { return m_ascent; }
    qreal descent() const { return m_descent; }
    qreal leading() const { return m_leading; }
    // Typographic width by ascent + descent + leading.
    QSizeF size() const { return m_size; }
    const QList<std::shared_ptr<STGlyphRun>>& glyphRuns() const { return m_glyphRuns; }

    // The Qt line and the text positions it covers.
    QTextLine textLine() const;
    const QTextBlock& block() const { return m_block; }
    int textStart() const;
    int textLength() const;

private:
    void buildGlyphRuns();

    STFrame* m_frame; // not owned: the frame owns its lines
    QTextBlock m_block;
    int m_lineIndex;
    QPointF m_origin;
    qreal m_ascent = 0;
    qreal m_descent = 0;
    qreal m_leading = 0;
    QSizeF m_size;
    QList<std::shared_ptr<STGlyphRun>> m_glyphRuns;
};

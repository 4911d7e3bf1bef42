#include "richtext/STLine.h"

#include "richtext/STElementAttribute.h"
#include "richtext/STGlyphRun.h"

#include <QTextLayout>

#include <algorithm>

STLine::STLine(STFrame* frame, QTextBlock block, int lineIndex, QPointF origin)
    : m_frame(frame), m_block(std::move(block)), m_lineIndex(lineIndex), m_origin(origin)
{
    buildGlyphRuns();
}

STLine::~STLine() = default;

QTextLine STLine::textLine() const
{
    return m_block.layout()->lineAt(m_lineIndex);
}

int STLine::textStart() const
{
    return m_block.position() + textLine().textStart();
}

int STLine::textLength() const
{
    return textLine().textLength();
}

void STLine::buildGlyphRuns()
{
    const QTextLine line = textLine();
    m_ascent = line.ascent();
    m_descent = line.descent();
    // Some fonts give a negative leading; lines never overlap.
    m_leading = std::max<qreal>(0, line.leading());
    m_size = {line.naturalTextWidth(), m_ascent + m_descent + m_leading};
    const int lineStart = textStart();
    const int lineEnd = lineStart + textLength();
    // A run is every stretch of equal attributes, however the document split it in fragments.
    int runStart = lineStart;
    int runEnd = lineStart;
    QTextCharFormat runFormat;
    auto finishRun = [&] {
        if (runEnd > runStart) {
            if (auto run = STGlyphRun::make(this, runStart, runEnd - runStart, runFormat))
                m_glyphRuns.append(std::move(run));
        }
    };
    for (auto it = m_block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = std::max(fragment.position(), lineStart);
        const int end = std::min(fragment.position() + fragment.length(), lineEnd);
        if (end <= start)
            continue;
        const QTextCharFormat format = fragment.charFormat();
        // Each object character is a run of its own.
        if (runEnd == start && format == runFormat && !format.isImageFormat() &&
            format.objectType() != st::kInlineObjectType) {
            runEnd = end;
            continue;
        }
        finishRun();
        runStart = start;
        runEnd = end;
        runFormat = format;
    }
    finishRun();
}

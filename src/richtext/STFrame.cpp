#include "richtext/STFrame.h"

#include "richtext/detail/STTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

const QString kEllipsis = QString(QChar(0x2026));

struct PlacedLine {
    QTextBlock block;
    int index;
    qreal baseline; // top-down, in the document
};

} // namespace

STFrame::STFrame(NSAttributedString attributedString, QSizeF size, quint64 numberOfLines)
    : m_attributedString(std::move(attributedString)), m_truncatingWidth(size.width()), m_boxSize(size),
      m_numberOfLines(numberOfLines)
{
    buildLines();
}

STFrame::~STFrame()
{
    m_lines.clear(); // before the documents they point into
}

void STFrame::buildLines()
{
    m_layout = richtext::detail::layOutText(m_attributedString, m_boxSize.width());
    QList<PlacedLine> all;
    for (QTextBlock block = m_layout->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const qreal top = layout->position().y();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Text past the bottom of the box is not laid out.
            if (top + line.y() + line.height() > m_boxSize.height() && !all.isEmpty())
                break;
            all.append({block, i, top + line.y() + line.ascent()});
        }
    }
    // An empty text has no line at all.
    if (m_attributedString.isEmpty())
        all.clear();
    const qsizetype count = all.size();
    const qsizetype shown = m_numberOfLines == 0 ? count : std::min<qsizetype>(count, qsizetype(m_numberOfLines));
    if (shown == 0) {
        m_size = {0, 0};
        return;
    }
    const qreal lastBaseline = all[shown - 1].baseline;
    qreal width = 0;
    for (qsizetype i = 0; i < shown; ++i) {
        const QTextLine qtLine = all[i].block.layout()->lineAt(all[i].index);
        const QPointF origin(qtLine.x(), lastBaseline - all[i].baseline);
        auto line = std::make_shared<STLine>(this, all[i].block, all[i].index, origin);
        width = std::max(width, line->size().width());
        if (i == shown - 1 && shown < count) {
            if (auto truncated = truncatedLine(*line, origin))
                line = std::move(truncated);
        }
        m_lines.append(std::move(line));
    }
    m_size = {width, m_lines.first()->origin().y() + m_lines.first()->size().height()};
}

std::shared_ptr<STLine> STFrame::truncatedLine(const STLine& line, const QPointF& origin)
{
    const NSRange range{line.textStart(), line.textLength()};
    if (range.length <= 0)
        return nullptr;
    QTextCharFormat ellipsisFormat = m_attributedString.attributesAtIndex(range.end() - 1);
    // The ellipsis is text even after a picture.
    ellipsisFormat.clearProperty(QTextFormat::ObjectType);
    const QFont font = ellipsisFormat.font().resolve(m_layout->defaultFont());
    const QRectF ellipsisBounds = QFontMetricsF(font).boundingRect(kEllipsis);
    const qreal width = std::max<qreal>(0, m_truncatingWidth - ellipsisBounds.width() - ellipsisBounds.x());

    const NSAttributedString content = richtext::detail::attributedSubstring(m_attributedString, range);
    const auto fitting = richtext::detail::layOutText(content, width);
    const QTextLayout* fittingLayout = fitting->begin().layout();
    qsizetype kept = fittingLayout->lineCount() > 0 ? fittingLayout->lineAt(0).textLength() : 0;
    // Blanks before the ellipsis only push it away.
    while (kept > 0 && content.string().at(kept - 1).isSpace())
        --kept;
    NSAttributedString truncated = richtext::detail::attributedSubstring(content, {0, kept});
    truncated.append(NSAttributedString(kEllipsis, ellipsisFormat));
    m_truncated = richtext::detail::layOutText(truncated, -1);
    return std::make_shared<STLine>(this, m_truncated->begin(), 0, origin);
}

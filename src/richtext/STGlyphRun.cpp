#include "richtext/STGlyphRun.h"

#include "richtext/STDocumentView.h"
#include "richtext/STLine.h"
#include "richtext/detail/STTextDocument.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace {

bool isLinkKind(STElement::Kind kind)
{
    return kind == STElement::Kind::Link || kind == STElement::Kind::Topic || kind == STElement::Kind::AtFriend;
}

QRectF roundedOutwards(const QRectF& box)
{
    const qreal left = std::floor(box.left());
    const qreal top = std::floor(box.top());
    return {left, top, std::ceil(box.right()) - left, std::ceil(box.bottom()) - top};
}

QRectF rounded(const QRectF& box)
{
    return {std::round(box.x()), std::round(box.y()), std::round(box.width()), std::round(box.height())};
}

} // namespace

std::shared_ptr<STGlyphRun> STGlyphRun::make(STLine* line, int start, int length, const QTextCharFormat& format)
{
    STElementAttachmentPtr attachment = richtext::detail::attachmentOf(format);
    const STElementPtr element = attachment ? attachment->originElement() : nullptr;
    if (!element)
        return nullptr;
    const bool object = format.objectType() == st::kInlineObjectType;
    switch (element->glyphRunClass()) {
    case STGlyphRunClass::STTextGlyphRun:
        return std::make_shared<STTextGlyphRun>(line, start, length, format, std::move(attachment));
    case STGlyphRunClass::STLinkGlyphRun:
        return std::make_shared<STLinkGlyphRun>(line, start, length, format, std::move(attachment));
    case STGlyphRunClass::STTopicGlyghRun:
    case STGlyphRunClass::STAtFriendGlyphRun:
        return std::make_shared<STTopicGlyghRun>(line, start, length, format, std::move(attachment));
    // A picture's attributes under text (the ellipsis after it) make a text run.
    case STGlyphRunClass::STFaceGlyphRun:
        if (object)
            return std::make_shared<STFaceGlyphRun>(line, start, length, format, std::move(attachment));
        break;
    case STGlyphRunClass::STImageGlyphRun:
        if (object)
            return std::make_shared<STImageGlyphRun>(line, start, length, format, std::move(attachment));
        break;
    case STGlyphRunClass::STGlyphRun:
    case STGlyphRunClass::STWeiboTextGlyphRun:
        break;
    }
    return std::make_shared<STGlyphRun>(line, start, length, format, std::move(attachment));
}

STGlyphRun::STGlyphRun(STLine* line, int start, int length, const QTextCharFormat& format, STElementAttachmentPtr attachment)
    : m_line(line), m_start(start), m_length(length), m_format(format), m_attachment(std::move(attachment))
{
    const QTextLine textLine = line->textLine();
    const int inBlock = start - line->block().position();
    const qreal x = textLine.cursorToX(inBlock);
    const qreal width = textLine.cursorToX(inBlock + length) - x;
    if (format.objectType() == st::kInlineObjectType) {
        m_ascent = richtext::detail::inlineObjectSize(format).height();
    } else {
        const QFontMetricsF metrics(format.font().resolve(line->block().document()->defaultFont()));
        m_ascent = metrics.ascent();
        m_descent = metrics.descent();
        m_leading = std::max<qreal>(0, metrics.leading());
    }
    m_origin = {line->origin().x() + x - textLine.x(), line->origin().y()};
    m_size = {width, m_ascent + m_descent + m_leading};
}

QRectF STGlyphRun::boxInView(qreal viewHeight) const
{
    return {m_origin.x(), viewHeight - m_origin.y() - m_size.height(), m_size.width(), m_size.height()};
}

void STGlyphRun::drawGlyphs(STDocumentView* view, QPainter& painter) const
{
    const QTextLine textLine = m_line->textLine();
    const int inBlock = m_start - m_line->block().position();
    // The line's descent and the run's leading sit below the baseline inside the line box.
    const qreal baseline = view->bounds().height() - m_line->origin().y() - m_line->descent() - m_leading;
    // Glyph positions are in the block layout's own coordinates, baseline included.
    const QPointF offset(m_line->origin().x() - textLine.x(), baseline - (textLine.y() + textLine.ascent()));
    const QBrush foreground = m_format.foreground();
    const QColor color = foreground.style() == Qt::NoBrush ? QColor(Qt::black) : foreground.color();
    painter.save();
    painter.setPen(color);
    for (const QGlyphRun& glyphs : textLine.glyphRuns(inBlock, m_length))
        painter.drawGlyphRun(offset, glyphs);
    painter.restore();
    // Glyph runs carry no decorations: the underline is drawn here, under the run's width.
    if (m_format.underlineStyle() != QTextCharFormat::NoUnderline) {
        const QFontMetricsF metrics(m_format.font().resolve(m_line->block().document()->defaultFont()));
        const QRectF rule(m_origin.x(), baseline + metrics.underlinePos(), m_size.width(), std::max<qreal>(1, metrics.lineWidth()));
        painter.fillRect(rule, color);
    }
}

void STGlyphRun::renderInView(STDocumentView* view, QPainter& painter)
{
    drawGlyphs(view, painter);
}

void STTextGlyphRun::renderInView(STDocumentView* view, QPainter& painter)
{
    drawGlyphs(view, painter);
    if (!attachment()->hasExtraElement)
        return;
    const STElementPtr link = richtext::detail::extraElementOf(format());
    if (link && isLinkKind(link->kind()))
        view->placeViewForElement(link, roundedOutwards(boxInView(view->bounds().height())), false);
}

void STLinkGlyphRun::renderInView(STDocumentView* view, QPainter&)
{
    const STElementPtr link = element();
    if (link && isLinkKind(link->kind()))
        view->placeViewForElement(link, rounded(boxInView(view->bounds().height())), false);
}

void STTopicGlyghRun::renderInView(STDocumentView* view, QPainter& painter)
{
    drawGlyphs(view, painter);
    const STElementPtr link = element();
    if (link && (link->kind() == STElement::Kind::Topic || link->kind() == STElement::Kind::AtFriend))
        view->placeViewForElement(link, rounded(boxInView(view->bounds().height())), false);
}

void STFaceGlyphRun::renderInView(STDocumentView* view, QPainter& painter)
{
    const auto face = std::static_pointer_cast<STFaceElement>(element());
    if (!face)
        return;
    const QRectF box = boxInView(view->bounds().height());
    if (face->isGif()) {
        view->placeViewForElement(face, box, true);
        return;
    }
    if (!face->image().isNull())
        painter.drawImage(box, face->image().firstFrame());
}

void STImageGlyphRun::renderInView(STDocumentView* view, QPainter&)
{
    if (const STElementPtr picture = element())
        view->placeViewForElement(picture, boxInView(view->bounds().height()), true);
}

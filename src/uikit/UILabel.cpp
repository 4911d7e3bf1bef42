#include "uikit/UILabel.h"

#include "uikit/UIFont.h"

#include <QPainter>

UILabel::UILabel(const QRectF& frame) : UIView(frame), m_font(UIFont::systemFontOfSize(17))
{
    setUserInteractionEnabled(false);
    setOpaque(false);
    setContentMode(UIViewContentMode::Redraw);
}

QString UILabel::text() const
{
    return m_attributedText ? m_attributedText->string() : m_text;
}

void UILabel::setText(const QString& text)
{
    if (!m_attributedText && text == m_text)
        return;
    m_text = text;
    m_attributedText.reset();
    invalidate();
}

void UILabel::setAttributedText(const NSAttributedString& text)
{
    m_attributedText = text;
    m_text = text.string();
    invalidate();
}

void UILabel::setFont(const QFont& font)
{
    m_font = font;
    invalidate();
}

void UILabel::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

void UILabel::setHighlightedTextColor(const QColor& color)
{
    m_highlightedTextColor = color;
    update();
}

void UILabel::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void UILabel::setEnabled(bool enabled)
{
    m_enabled = enabled;
    update();
}

void UILabel::setTextAlignment(NSTextAlignment alignment)
{
    m_alignment = alignment;
    invalidate();
}

void UILabel::setNumberOfLines(int lines)
{
    m_numberOfLines = std::max(0, lines);
    invalidate();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode)
{
    m_lineBreakMode = mode;
    invalidate();
}

void UILabel::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSize = adjusts;
    invalidate();
}

void UILabel::setMinimumScaleFactor(qreal factor)
{
    m_minimumScaleFactor = std::clamp<qreal>(factor, 0, 1);
    invalidate();
}

void UILabel::setShadowColor(const QColor& color)
{
    m_shadowColor = color;
    update();
}

void UILabel::setShadowOffset(const QSizeF& offset)
{
    m_shadowOffset = offset;
    update();
}

void UILabel::invalidate()
{
    m_cachedLayout.reset();
    update();
}

NSTextLayout UILabel::makeLayout(const QFont& font, qreal width, qreal maxHeight, int lines) const
{
    NSTextLayout::Options options;
    options.font = font;
    options.alignment = m_alignment;
    options.lineBreakMode = m_lineBreakMode;
    options.numberOfLines = lines;
    options.width = width;
    options.maxHeight = maxHeight;
    if (m_attributedText)
        return NSTextLayout(*m_attributedText, options);
    return NSTextLayout(m_text, options);
}

// Shrinking works on one-line labels: the largest size down to the minimum scale at which
// the text fits the width.
QFont UILabel::fittedFont(qreal width) const
{
    if (!m_adjustsFontSize || m_numberOfLines != 1 || width <= 0)
        return m_font;
    const qreal natural = makeLayout(m_font, -1, -1, 1).size().width();
    if (natural <= width)
        return m_font;
    const qreal size = UIFont::pointSize(m_font);
    const qreal minimum = size * m_minimumScaleFactor;
    qreal scaled = std::floor(size * width / natural);
    for (; scaled > minimum; scaled -= 1) {
        if (makeLayout(UIFont::withSize(m_font, scaled), -1, -1, 1).size().width() <= width)
            break;
    }
    return UIFont::withSize(m_font, std::max(scaled, std::max<qreal>(1, minimum)));
}

const NSTextLayout& UILabel::layoutFor(const QRectF& bounds) const
{
    if (!m_cachedLayout || m_cachedBounds.size() != bounds.size()) {
        const QFont font = fittedFont(bounds.width());
        m_cachedFontSize = UIFont::pointSize(font);
        m_cachedLayout = makeLayout(font, bounds.width(), bounds.height(), m_numberOfLines);
        m_cachedBounds = bounds;
    }
    return *m_cachedLayout;
}

qreal UILabel::displayedFontSize() const
{
    layoutFor(bounds());
    return m_cachedFontSize;
}

QRectF UILabel::textRectForBounds(const QRectF& bounds, int numberOfLines) const
{
    const QFont font = fittedFont(bounds.width());
    const QSizeF size = makeLayout(font, bounds.width(), bounds.height(), numberOfLines).size();
    return QRectF(bounds.topLeft(), QSizeF(std::min(size.width(), bounds.width()), std::min(size.height(), bounds.height())));
}

void UILabel::drawTextInRect(QPainter& painter, const QRectF& rect)
{
    const NSTextLayout& layout = layoutFor(rect);
    // Centred vertically, as the platform's labels are.
    const QPointF origin(rect.left(), rect.top() + std::max<qreal>(0, (rect.height() - layout.size().height()) / 2));
    QColor color = m_highlighted && m_highlightedTextColor.isValid() ? m_highlightedTextColor : m_textColor;
    if (!m_enabled)
        color = QColor(Qt::gray);
    if (m_shadowColor.isValid() && m_shadowColor.alpha() > 0)
        layout.draw(painter, origin + QPointF(m_shadowOffset.width(), m_shadowOffset.height()), m_shadowColor);
    layout.draw(painter, origin, color);
}

void UILabel::drawRect(QPainter& painter, const QRectF& rect)
{
    if (text().isEmpty())
        return;
    painter.setClipRect(rect, Qt::IntersectClip);
    drawTextInRect(painter, rect);
}

QSizeF UILabel::sizeThatFits(const QSizeF& size) const
{
    qreal width = size.width() > 0 ? size.width() : -1;
    if (m_numberOfLines == 1)
        width = -1;
    else if (m_preferredMaxLayoutWidth > 0)
        width = m_preferredMaxLayoutWidth;
    return makeLayout(m_font, width, -1, m_numberOfLines).size();
}

#pragma once

#include "uikit/NSAttributedString.h"
#include "uikit/NSStringDrawing.h"
#include "uikit/UIView.h"

#include <optional>

// Read-only text: one line by default, wrapped to numberOfLines (0: any), truncated by the
// line-break mode, optionally shrunk to fit its width, centred vertically in its bounds.
// Takes no touches unless enabled to.
class UILabel : public UIView {
public:
    explicit UILabel(const QRectF& frame = QRectF());

    QString text() const;
    void setText(const QString& text);
    // Attributed text overrides text, font and colour where it sets them.
    const std::optional<NSAttributedString>& attributedText() const { return m_attributedText; }
    void setAttributedText(const NSAttributedString& text);

    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    QColor highlightedTextColor() const { return m_highlightedTextColor; }
    void setHighlightedTextColor(const QColor& color);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    NSTextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(NSTextAlignment alignment);
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    NSLineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(NSLineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    qreal minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(qreal factor);
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor& color);
    QSizeF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(const QSizeF& offset);
    qreal preferredMaxLayoutWidth() const { return m_preferredMaxLayoutWidth; }
    void setPreferredMaxLayoutWidth(qreal width) { m_preferredMaxLayoutWidth = width; }

    // The rectangle the text takes in `bounds` with at most `numberOfLines` lines.
    virtual QRectF textRectForBounds(const QRectF& bounds, int numberOfLines) const;
    virtual void drawTextInRect(QPainter& painter, const QRectF& rect);
    // The font size shrinking chose for the present bounds (the font's size otherwise).
    qreal displayedFontSize() const;

    QSizeF sizeThatFits(const QSizeF& size) const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void invalidate();
    NSTextLayout makeLayout(const QFont& font, qreal width, qreal maxHeight, int lines) const;
    QFont fittedFont(qreal width) const;
    const NSTextLayout& layoutFor(const QRectF& bounds) const;

    QString m_text;
    std::optional<NSAttributedString> m_attributedText;
    QFont m_font;
    QColor m_textColor = Qt::black;
    QColor m_highlightedTextColor;
    QColor m_shadowColor;
    QSizeF m_shadowOffset{0, -1};
    NSTextAlignment m_alignment = NSTextAlignment::Left;
    NSLineBreakMode m_lineBreakMode = NSLineBreakMode::ByTruncatingTail;
    int m_numberOfLines = 1;
    bool m_adjustsFontSize = false;
    qreal m_minimumScaleFactor = 0;
    qreal m_preferredMaxLayoutWidth = 0;
    bool m_highlighted = false;
    bool m_enabled = true;

    // The layout of the last drawing, reused while nothing changed.
    mutable std::optional<NSTextLayout> m_cachedLayout;
    mutable QRectF m_cachedBounds;
    mutable qreal m_cachedFontSize = 0;
};

#pragma once
// Measuring and drawing text as the platform's string-drawing additions do; labels, buttons
// and fields use the same layout, so what is measured is what is drawn.

#include "uikit/NSAttributedString.h"
#include "uikit/UIGeometry.h"

#include <QColor>
#include <QFont>
#include <QSizeF>

#include <memory>
#include <vector>

class QPainter;

// Text laid out once for a width: lines wrapped and the last one truncated as the line-break
// mode says.
class NSTextLayout {
public:
    struct Options {
        QFont font;
        NSTextAlignment alignment = NSTextAlignment::Left;
        NSLineBreakMode lineBreakMode = NSLineBreakMode::ByWordWrapping;
        int numberOfLines = 0;  // 0: as many as the text needs
        qreal width = -1;       // negative: unbounded
        qreal maxHeight = -1;   // negative: unbounded
    };

    NSTextLayout() = default;
    NSTextLayout(const QString& text, const Options& options);
    NSTextLayout(const NSAttributedString& text, const Options& options);
    NSTextLayout(NSTextLayout&&) noexcept;
    NSTextLayout& operator=(NSTextLayout&&) noexcept;
    ~NSTextLayout();

    // The size the lines take (rounded up to whole points).
    QSizeF size() const { return m_size; }
    int lineCount() const { return m_lineCount; }
    // Whether some text did not fit and was truncated or clipped.
    bool isTruncated() const { return m_truncated; }
    // The text as drawn: the lines shown, the last one as truncated.
    QString visibleText() const;

    // Draws with `color` where the text has no colour of its own; `origin` is the top-left
    // of the box of width `width` (or of the text's own width) in which lines align.
    void draw(QPainter& painter, const QPointF& origin, const QColor& color) const;

private:
    void build(const QString& text, const QList<QTextLayout::FormatRange>& formats, const Options& options);

    std::unique_ptr<QTextLayout> m_layout;
    std::unique_ptr<QTextLayout> m_lastLine; // the truncated last line, when there is one
    QPointF m_lastLineOffset;
    int m_visibleLines = 0;
    int m_lineCount = 0;
    bool m_truncated = false;
    bool m_unboundedWidth = false;
    QSizeF m_size;
};

// The platform's NSString measuring: the size of `text` in `font` on one line, or wrapped in
// `constraint` (a negative dimension is unbounded).
QSizeF NSStringSizeWithFont(const QString& text, const QFont& font);
QSizeF NSStringSizeWithFont(const QString& text, const QFont& font, const QSizeF& constraint,
                            NSLineBreakMode mode = NSLineBreakMode::ByWordWrapping);
QSizeF NSAttributedStringSize(const NSAttributedString& text, const QFont& font, const QSizeF& constraint);

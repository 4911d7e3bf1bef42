#pragma once

#include "uikit/UIGeometry.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <optional>

// Text with character formats over UTF-16 ranges (fonts, colours, underlines), laid out by
// Qt's text engine. Later attributes override earlier ones where they overlap.
class NSAttributedString {
public:
    NSAttributedString() = default;
    explicit NSAttributedString(QString string, const QTextCharFormat& attributes = {});

    const QString& string() const { return m_string; }
    qsizetype length() const { return m_string.size(); }
    bool isEmpty() const { return m_string.isEmpty(); }

    void addAttributes(const QTextCharFormat& attributes, NSRange range);
    void addFont(const QFont& font, NSRange range);
    void addForegroundColor(const QColor& color, NSRange range);
    void append(const NSAttributedString& other);

    // A paragraph style whose minimum and maximum line heights are both `height` points: every
    // line takes exactly that height, whatever its fonts. None by default (lines fit their
    // fonts).
    std::optional<qreal> fixedLineHeight() const { return m_fixedLineHeight; }
    void setFixedLineHeight(std::optional<qreal> height) { m_fixedLineHeight = height; }

    // The merged attributes at a position.
    QTextCharFormat attributesAtIndex(qsizetype index) const;
    const QList<QTextLayout::FormatRange>& formatRanges() const { return m_runs; }

    bool operator==(const NSAttributedString& other) const;

private:
    QString m_string;
    QList<QTextLayout::FormatRange> m_runs;
    std::optional<qreal> m_fixedLineHeight;
};

#include "uikit/NSStringDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>

#include <cmath>

namespace {


Qt::TextElideMode elideMode(NSLineBreakMode mode)
{
    switch (mode) {
    case NSLineBreakMode::ByTruncatingHead:
        return Qt::ElideLeft;
    case NSLineBreakMode::ByTruncatingMiddle:
        return Qt::ElideMiddle;
    case NSLineBreakMode::ByTruncatingTail:
        return Qt::ElideRight;
    default:
        return Qt::ElideNone;
    }
}

} // namespace

NSTextLayout::NSTextLayout(const QString& text, const Options& options)
{
    build(text, {}, options);
}

NSTextLayout::NSTextLayout(const NSAttributedString& text, const Options& options)
{
    build(text.string(), text.formatRanges(), options);
}

NSTextLayout::NSTextLayout(NSTextLayout&&) noexcept = default;
NSTextLayout& NSTextLayout::operator=(NSTextLayout&&) noexcept = default;
NSTextLayout::~NSTextLayout() = default;

void NSTextLayout::build(const QString& source, const QList<QTextLayout::FormatRange>& formats, const Options& options)
{
    // Qt breaks lines at U+2028; the same length keeps the format ranges valid.
    QString text = source;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_layout = std::make_unique<QTextLayout>(text, options.font);
    m_layout->setFormats(formats);
    QTextOption option(NSTextAlignmentToQt(options.alignment));
    if (options.numberOfLines == 1)
        option.setWrapMode(QTextOption::NoWrap);
    else if (options.lineBreakMode == NSLineBreakMode::ByCharWrapping)
        option.setWrapMode(QTextOption::WrapAnywhere);
    else
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);

    const bool bounded = options.width >= 0;
    qreal y = 0;
    qreal widest = 0;
    m_layout->beginLayout();
    for (;;) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        if (bounded)
            line.setLineWidth(options.width);
        else
            line.setLineWidth(1e6);
        const bool overLines = options.numberOfLines > 0 && m_visibleLines >= options.numberOfLines;
        const bool overHeight = options.maxHeight >= 0 && m_visibleLines > 0 && y + line.height() > options.maxHeight + 0.5;
        if (overLines || overHeight) {
            m_truncated = true;
            break;
        }
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        ++m_visibleLines;
    }
    m_layout->endLayout();
    m_lineCount = m_visibleLines;
    if (bounded && options.numberOfLines == 1 && m_visibleLines == 1 && m_layout->lineAt(0).naturalTextWidth() > options.width + 0.5)
        m_truncated = true;

    // Truncate the last shown line in place of what did not fit.
    const Qt::TextElideMode elide = elideMode(options.lineBreakMode);
    if (m_truncated && bounded && elide != Qt::ElideNone && m_visibleLines > 0) {
        const QTextLine last = m_layout->lineAt(m_visibleLines - 1);
        QString rest = text.mid(last.textStart());
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        QFont font = options.font;
        for (const auto& f : formats) {
            if (last.textStart() >= f.start && last.textStart() < f.start + f.length && f.format.hasProperty(QTextFormat::FontPixelSize))
                font = f.format.font();
        }
        const QString elided = QFontMetricsF(font).elidedText(rest, elide, options.width);
        m_lastLine = std::make_unique<QTextLayout>(elided, font);
        QTextOption lastOption(NSTextAlignmentToQt(options.alignment));
        lastOption.setWrapMode(QTextOption::NoWrap);
        m_lastLine->setTextOption(lastOption);
        m_lastLine->beginLayout();
        QTextLine line = m_lastLine->createLine();
        line.setLineWidth(options.width);
        m_lastLine->endLayout();
        m_lastLineOffset = last.position();
        widest = 0;
        for (int i = 0; i + 1 < m_visibleLines; ++i)
            widest = std::max(widest, m_layout->lineAt(i).naturalTextWidth());
        widest = std::max(widest, line.naturalTextWidth());
    }
    if (bounded)
        widest = std::min(widest, options.width);
    m_size = QSizeF(std::ceil(widest), std::ceil(y));
    m_unboundedWidth = !bounded;
}

QString NSTextLayout::visibleText() const
{
    if (!m_layout)
        return QString();
    const int plainLines = m_lastLine ? m_visibleLines - 1 : m_visibleLines;
    QString text;
    for (int i = 0; i < plainLines; ++i) {
        const QTextLine line = m_layout->lineAt(i);
        text += m_layout->text().mid(line.textStart(), line.textLength());
    }
    if (m_lastLine)
        text += m_lastLine->text();
    return text;
}

void NSTextLayout::draw(QPainter& painter, const QPointF& origin, const QColor& color) const
{
    if (!m_layout)
        return;
    painter.save();
    painter.setPen(color);
    // Unbounded layouts were made 1e6 wide: shift aligned lines back into the text's box.
    QPointF shift;
    const Qt::Alignment align = m_layout->textOption().alignment();
    if (m_unboundedWidth && (align & (Qt::AlignHCenter | Qt::AlignRight))) {
        const qreal slack = 1e6 - m_size.width();
        shift.setX(align & Qt::AlignHCenter ? -slack / 2 : -slack);
    }
    const int plainLines = m_lastLine ? m_visibleLines - 1 : m_visibleLines;
    for (int i = 0; i < plainLines; ++i)
        m_layout->lineAt(i).draw(&painter, origin + shift);
    if (m_lastLine)
        m_lastLine->lineAt(0).draw(&painter, origin + shift + m_lastLineOffset);
    painter.restore();
}

QSizeF NSStringSizeWithFont(const QString& text, const QFont& font)
{
    NSTextLayout::Options options;
    options.font = font;
    options.numberOfLines = 1;
    return NSTextLayout(text, options).size();
}

QSizeF NSStringSizeWithFont(const QString& text, const QFont& font, const QSizeF& constraint, NSLineBreakMode mode)
{
    NSTextLayout::Options options;
    options.font = font;
    options.lineBreakMode = mode;
    options.width = constraint.width();
    options.maxHeight = constraint.height();
    return NSTextLayout(text, options).size();
}

QSizeF NSAttributedStringSize(const NSAttributedString& text, const QFont& font, const QSizeF& constraint)
{
    NSTextLayout::Options options;
    options.font = font;
    options.width = constraint.width();
    options.maxHeight = constraint.height();
    return NSTextLayout(text, options).size();
}

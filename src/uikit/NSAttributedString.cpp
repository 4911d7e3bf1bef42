#include "uikit/NSAttributedString.h"

NSAttributedString::NSAttributedString(QString string, const QTextCharFormat& attributes) : m_string(std::move(string))
{
    if (!attributes.properties().isEmpty())
        addAttributes(attributes, {0, m_string.size()});
}

void NSAttributedString::addAttributes(const QTextCharFormat& attributes, NSRange range)
{
    const qsizetype start = std::clamp<qsizetype>(range.location, 0, m_string.size());
    const qsizetype end = std::clamp<qsizetype>(range.end(), start, m_string.size());
    if (end > start)
        m_runs.append({int(start), int(end - start), attributes});
}

void NSAttributedString::addFont(const QFont& font, NSRange range)
{
    QTextCharFormat format;
    format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    addAttributes(format, range);
}

void NSAttributedString::addForegroundColor(const QColor& color, NSRange range)
{
    QTextCharFormat format;
    format.setForeground(color);
    addAttributes(format, range);
}

void NSAttributedString::append(const NSAttributedString& other)
{
    const int shift = int(m_string.size());
    m_string += other.m_string;
    for (QTextLayout::FormatRange run : other.m_runs) {
        run.start += shift;
        m_runs.append(run);
    }
}

QTextCharFormat NSAttributedString::attributesAtIndex(qsizetype index) const
{
    QTextCharFormat merged;
    for (const auto& run : m_runs) {
        if (index >= run.start && index < run.start + run.length)
            merged.merge(run.format);
    }
    return merged;
}

bool NSAttributedString::operator==(const NSAttributedString& other) const
{
    if (m_string != other.m_string || m_runs.size() != other.m_runs.size() || m_fixedLineHeight != other.m_fixedLineHeight)
        return false;
    for (qsizetype i = 0; i < m_runs.size(); ++i) {
        if (m_runs[i].start != other.m_runs[i].start || m_runs[i].length != other.m_runs[i].length ||
            m_runs[i].format != other.m_runs[i].format)
            return false;
    }
    return true;
}

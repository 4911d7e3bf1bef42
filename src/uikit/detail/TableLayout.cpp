#include "uikit/detail/TableLayout.h"

#include <algorithm>

namespace detail {

void TableLayout::reset(qreal tableHeader, std::vector<SectionHeights> sections, qreal tableFooter)
{
    m_tableHeader = tableHeader;
    m_tableFooter = tableFooter;
    m_sections.clear();
    m_sections.reserve(sections.size());
    for (SectionHeights& heights : sections) {
        Section section;
        heights.estimated.resize(heights.rows.size(), false);
        section.heights = std::move(heights);
        recomputeOffsets(section);
        m_sections.push_back(std::move(section));
    }
    recomputeTops(0);
}

void TableLayout::setTableHeaderHeight(qreal height)
{
    m_tableHeader = height;
    recomputeTops(0);
}

void TableLayout::setTableFooterHeight(qreal height)
{
    m_tableFooter = height;
}

void TableLayout::recomputeOffsets(Section& section)
{
    const std::vector<qreal>& rows = section.heights.rows;
    section.rowOffsets.resize(rows.size() + 1);
    qreal y = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        section.rowOffsets[i] = y;
        y += rows[i];
    }
    section.rowOffsets[rows.size()] = y;
}

void TableLayout::recomputeTops(size_t fromSection)
{
    qreal y = fromSection == 0 ? m_tableHeader : sectionBottom(int(fromSection) - 1);
    for (size_t i = fromSection; i < m_sections.size(); ++i) {
        m_sections[i].top = y;
        y += m_sections[i].heights.header + rowsHeight(m_sections[i]) + m_sections[i].heights.footer;
    }
}

qreal TableLayout::rowsHeight(const Section& section) const
{
    return section.rowOffsets.back();
}

void TableLayout::setRowHeight(const NSIndexPath& path, qreal height)
{
    if (!contains(path))
        return;
    Section& section = m_sections[size_t(path.section())];
    section.heights.estimated[size_t(path.row())] = false;
    qreal& stored = section.heights.rows[size_t(path.row())];
    if (stored == height)
        return;
    const qreal delta = height - stored;
    stored = height;
    for (size_t i = size_t(path.row()) + 1; i < section.rowOffsets.size(); ++i)
        section.rowOffsets[i] += delta;
    for (size_t i = size_t(path.section()) + 1; i < m_sections.size(); ++i)
        m_sections[i].top += delta;
}

int TableLayout::numberOfRows(int section) const
{
    return section >= 0 && section < numberOfSections() ? int(m_sections[size_t(section)].heights.rows.size()) : 0;
}

bool TableLayout::contains(const NSIndexPath& path) const
{
    return path.isValid() && path.row() < numberOfRows(path.section());
}

bool TableLayout::isEstimated(const NSIndexPath& path) const
{
    return contains(path) && m_sections[size_t(path.section())].heights.estimated[size_t(path.row())];
}

qreal TableLayout::sectionTop(int section) const
{
    return m_sections[size_t(section)].top;
}

qreal TableLayout::sectionBottom(int section) const
{
    const Section& s = m_sections[size_t(section)];
    return s.top + s.heights.header + rowsHeight(s) + s.heights.footer;
}

qreal TableLayout::contentHeight() const
{
    return (m_sections.empty() ? m_tableHeader : sectionBottom(numberOfSections() - 1)) + m_tableFooter;
}

QRectF TableLayout::rowRect(const NSIndexPath& path, qreal width) const
{
    if (!contains(path))
        return QRectF();
    const Section& s = m_sections[size_t(path.section())];
    return QRectF(0, s.top + s.heights.header + s.rowOffsets[size_t(path.row())], width, s.heights.rows[size_t(path.row())]);
}

QRectF TableLayout::headerRect(int section, qreal width) const
{
    if (section < 0 || section >= numberOfSections())
        return QRectF();
    const Section& s = m_sections[size_t(section)];
    return QRectF(0, s.top, width, s.heights.header);
}

QRectF TableLayout::footerRect(int section, qreal width) const
{
    if (section < 0 || section >= numberOfSections())
        return QRectF();
    const Section& s = m_sections[size_t(section)];
    return QRectF(0, sectionBottom(section) - s.heights.footer, width, s.heights.footer);
}

QRectF TableLayout::tableFooterRect(qreal width) const
{
    return QRectF(0, contentHeight() - m_tableFooter, width, m_tableFooter);
}

int TableLayout::sectionAt(qreal y) const
{
    if (m_sections.empty())
        return -1;
    // The last section starting at or above y.
    auto it = std::upper_bound(m_sections.begin(), m_sections.end(), y, [](qreal value, const Section& s) { return value < s.top; });
    return it == m_sections.begin() ? 0 : int(std::distance(m_sections.begin(), it)) - 1;
}

NSIndexPath TableLayout::rowAt(qreal y) const
{
    const NSIndexPath path = firstRowEndingAfter(y);
    if (!path.isValid())
        return {};
    return rowRect(path, 1).top() <= y ? path : NSIndexPath();
}

NSIndexPath TableLayout::firstRowEndingAfter(qreal y) const
{
    for (int section = std::max(0, sectionAt(y)); section < numberOfSections(); ++section) {
        const Section& s = m_sections[size_t(section)];
        const qreal local = y - s.top - s.heights.header;
        // The first row whose end (the next row's offset) lies below y.
        auto ends = s.rowOffsets.begin() + 1;
        auto it = std::upper_bound(ends, s.rowOffsets.end(), local);
        if (it != s.rowOffsets.end())
            return NSIndexPath::indexPathForRow(int(std::distance(ends, it)), section);
    }
    return {};
}

NSIndexPath TableLayout::nextRow(const NSIndexPath& path) const
{
    if (path.row() + 1 < numberOfRows(path.section()))
        return NSIndexPath::indexPathForRow(path.row() + 1, path.section());
    for (int section = path.section() + 1; section < numberOfSections(); ++section) {
        if (numberOfRows(section) > 0)
            return NSIndexPath::indexPathForRow(0, section);
    }
    return {};
}

} // namespace detail

#pragma once

#include "uikit/NSIndexPath.h"

#include <QRectF>

#include <vector>

namespace detail {

// Where everything of a table lies along its height: the table header, then per section its
// header, rows and footer, then the table footer. Row tops are kept as running sums per
// section so that finding the row at a height is two binary searches.
class TableLayout {
public:
    struct SectionHeights {
        qreal header = 0;
        qreal footer = 0;
        std::vector<qreal> rows;
        // Rows whose height is an estimate still to be measured.
        std::vector<bool> estimated;
    };

    void reset(qreal tableHeader, std::vector<SectionHeights> sections, qreal tableFooter);
    void setTableHeaderHeight(qreal height);
    void setTableFooterHeight(qreal height);
    // A measured height replaces an estimate; the rows and sections after it move.
    void setRowHeight(const NSIndexPath& path, qreal height);

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRows(int section) const;
    bool contains(const NSIndexPath& path) const;
    bool isEstimated(const NSIndexPath& path) const;

    qreal contentHeight() const;
    qreal tableHeaderHeight() const { return m_tableHeader; }
    qreal sectionTop(int section) const;
    qreal sectionBottom(int section) const;
    QRectF rowRect(const NSIndexPath& path, qreal width) const;
    QRectF headerRect(int section, qreal width) const;
    QRectF footerRect(int section, qreal width) const;
    QRectF tableFooterRect(qreal width) const;

    // The section whose band holds `y` (clamped to the first and last); -1 without sections.
    int sectionAt(qreal y) const;
    // The row whose band holds `y`; no path between rows or outside them.
    NSIndexPath rowAt(qreal y) const;
    // The first row that ends below `y`; no path when none does.
    NSIndexPath firstRowEndingAfter(qreal y) const;
    NSIndexPath nextRow(const NSIndexPath& path) const;

private:
    struct Section {
        SectionHeights heights;
        std::vector<qreal> rowOffsets; // row i starts rowOffsets[i] below the header's bottom
        qreal top = 0;
    };
    void recomputeOffsets(Section& section);
    void recomputeTops(size_t fromSection);
    qreal rowsHeight(const Section& section) const;

    qreal m_tableHeader = 0;
    qreal m_tableFooter = 0;
    std::vector<Section> m_sections;
};

} // namespace detail

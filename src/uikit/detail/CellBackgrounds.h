#pragma once

#include <QRectF>

class UIView;

namespace detail {

// The two views behind a table or collection cell's content: the background, lowest of all,
// and just above it the selected background, which the cell shows while selected or
// highlighted. Both are the cell's subviews and owned by it; setting one deletes the view it
// replaces.
class CellBackgrounds {
public:
    explicit CellBackgrounds(UIView* cell) : m_cell(cell) {}

    UIView* background() const { return m_background; }
    UIView* selectedBackground() const { return m_selectedBackground; }
    // Each answers false, changing nothing, when `view` is the one held already.
    bool setBackground(UIView* view);
    bool setSelectedBackground(UIView* view);
    // Both fill the cell's bounds.
    void layout(const QRectF& bounds) const;

private:
    UIView* m_cell; // not owned: the cell this belongs to
    UIView* m_background = nullptr;
    UIView* m_selectedBackground = nullptr;
};

} // namespace detail

#pragma once

#include "uikit/UIControl.h"

#include <QColor>

// Page dots whose colours can be set. A touch on the right half of the dots chooses the next
// page, on the left half the previous one, wrapping around from the last to the first and back
// when `wrapAround` is on; with `defersCurrentPageDisplay` the dots keep showing the old page
// until the owner sets the new one. A chosen page sends ValueChanged. Main thread.
class RankingListPageControl : public UIControl {
public:
    explicit RankingListPageControl(const QRectF& frame = QRectF());

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    // The page whose dot is lit (the chosen one may not show yet while display is deferred).
    int displayedPage() const { return m_displayedPage; }
    bool defersCurrentPageDisplay() const { return m_defersDisplay; }
    void setDefersCurrentPageDisplay(bool defers) { m_defersDisplay = defers; }
    void updateCurrentPageDisplay();
    bool wrapAround() const { return m_wrapAround; }
    void setWrapAround(bool wrap) { m_wrapAround = wrap; }
    void setCurrentPageIndicatorTintColor(const QColor& color);
    void setPageIndicatorTintColor(const QColor& color);

    void drawRect(QPainter& painter, const QRectF& rect) override;
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;

private:
    int m_numberOfPages = 0;
    int m_currentPage = 0;
    int m_displayedPage = 0;
    bool m_defersDisplay = false;
    bool m_wrapAround = false;
    QColor m_currentColor = Qt::white;
    QColor m_otherColor = Qt::lightGray;
};

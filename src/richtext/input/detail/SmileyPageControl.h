#pragma once

#include "uikit/UIView.h"

#include <QColor>

namespace richtext_input::detail {

// The page dots under a paged smiley grid: shows the page it is told, takes no touches.
class SmileyPageControl : public UIView {
public:
    explicit SmileyPageControl(const QRectF& frame);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);
    void setCurrentPageIndicatorTintColor(const QColor& color);
    void setPageIndicatorTintColor(const QColor& color);

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void refreshHidden();

    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSinglePage = false;
    QColor m_currentColor = Qt::white;
    QColor m_otherColor = QColor(255, 255, 255, 128);
};

} // namespace richtext_input::detail

#pragma once

#include "uikit/UIView.h"

#include <QColor>

#include <functional>

// The banner strip's page dots: one dot per page with the current one in its own colour. A tap
// right (left) of the middle turns to the next (previous) page, going round from the last page
// to the first and back, and reports the change. Main thread.
class BannerPageControl : public UIView {
public:
    explicit BannerPageControl(const QRectF& frame);

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    void setCurrentPageIndicatorTintColor(const QColor& color);
    void setPageIndicatorTintColor(const QColor& color);
    // Runs after a tap turned the page.
    void setValueChangedAction(std::function<void()> action) { m_valueChanged = std::move(action); }
    // The size the dots of that many pages take, side by side.
    static QSizeF sizeForNumberOfPages(int pages);
    // What a tap at `x` (in the control) does: the page turns and the action runs.
    void turnPageForTapAt(qreal x);

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    int m_numberOfPages = 0;
    int m_currentPage = 0;
    QColor m_currentColor = Qt::white;
    QColor m_otherColor = Qt::lightGray;
    std::function<void()> m_valueChanged;
};

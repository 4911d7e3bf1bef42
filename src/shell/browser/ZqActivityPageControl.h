#pragma once

#include "uikit/UIView.h"

#include <functional>

// The share sheet's page dots: one dot per page, the current one darker; a tap right (left) of
// the middle turns to the next (previous) page and reports the change.
class ZqActivityPageControl : public UIView {
public:
    explicit ZqActivityPageControl(const QRectF& frame = QRectF());

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    void setValueChangedAction(std::function<void()> action) { m_valueChanged = std::move(action); }

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void step(int delta);

    int m_numberOfPages = 0;
    int m_currentPage = 0;
    std::function<void()> m_valueChanged;
};

#pragma once

#include "uikit/UIView.h"

class UIButton;
class UIImageView;
class UILabel;

// The paging bar at the foot of a history screen: first, previous, the page label ("3/7"),
// next and last. The bar keeps the origin and width it is given and is always 49 points high;
// its controls sit in the top 36. The export button is kept hidden and unplaced: nothing uses it.
class HistoryToolBarView : public UIView {
public:
    static constexpr double kBarHeight = 49;
    static constexpr double kRowHeight = 36;
    static constexpr double kLabelWidth = 60;

    explicit HistoryToolBarView(const QRectF& frame);

    void layoutSubviews() override;

    UIImageView* ivBg() const { return m_ivBg; }
    UIButton* btnFirstPage() const { return m_btnFirstPage; }
    UIButton* btnPreviousPage() const { return m_btnPreviousPage; }
    UILabel* lbPageInfo() const { return m_lbPageInfo; }
    UIButton* btnNextPage() const { return m_btnNextPage; }
    UIButton* btnLastPage() const { return m_btnLastPage; }
    UIButton* btnExport() const { return m_btnExport; }

    // The four paging buttons, enabled or not together.
    void setPagingEnabled(bool enabled);

private:
    // Subviews, owned by this view.
    UIImageView* m_ivBg = nullptr;
    UIButton* m_btnFirstPage = nullptr;
    UIButton* m_btnPreviousPage = nullptr;
    UILabel* m_lbPageInfo = nullptr;
    UIButton* m_btnNextPage = nullptr;
    UIButton* m_btnLastPage = nullptr;
    UIButton* m_btnExport = nullptr;
};

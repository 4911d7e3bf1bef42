#pragma once

#include "secondary/model/DealItem.h"

#include "ui_framework/pull_refresh/YbQXRefreshTableHeaderView.h"

#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>

class SecondaryListView;
class UIViewController;

// The table of a deal list, its own data source and delegate: one 97-point row per deal, a
// pull-down refresh header above the first row, and a load-more footer shown while the next
// page loads. It asks its list view for pages; a refresh is not started while one runs, nor a
// next page while one loads or while paging has ended. Main thread only.
class DealListTableView : public UITableView,
                          private UITableViewDataSource,
                          private UITableViewDelegate,
                          private YbQXRefreshTableHeaderViewDelegate {
public:
    static inline const QString kCellIdentifier = QStringLiteral("SecondarySimpleCell");
    static constexpr double kFooterHeight = 40;

    // The table's own lookup of a shown row, beside the data source's of the same name.
    using UITableView::cellForRowAtIndexPath;

    static DealListTableView* CreateTableView(const QRectF& frame, UIViewController* screen, SecondaryListView* listView);
    explicit DealListTableView(const QRectF& frame);
    ~DealListTableView() override;

    void setArrSecondaryList(const QList<DealItem>& deals) { m_deals = deals; }
    const QList<DealItem>& arrSecondaryList() const { return m_deals; }
    bool canLoadMore() const { return m_canLoadMore; }
    // On: the footer exists (made on first need) as the table's footer, hidden; off: no footer.
    void setCanLoadMore(bool canLoadMore);
    bool isRefreshing() const { return m_isRefreshing; }
    bool isLoadingMore() const { return m_isLoadingMore; }

    void refreshData();
    void loadMoreData();
    void doneLoadingTableViewData();
    // Starts a refresh as if the user had pulled.
    void DoManualRefresh();

    YbQXRefreshTableHeaderView* refreshHeaderView() const { return m_refreshHeaderView; }
    UIView* footerView() const { return m_footerView; }

private:
    int numberOfRowsInSection(UITableView*, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override;
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView*) override;
    void scrollViewDidEndDragging(UIScrollView*, bool willDecelerate) override;
    void zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView*) override;
    bool zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView*) override;
    UIView* makeFooterView();

    QList<DealItem> m_deals;
    QPointer<UIViewController> m_vcDelegate;
    QPointer<SecondaryListView> m_viewDelegate;
    YbQXRefreshTableHeaderView* m_refreshHeaderView; // owned as a subview
    QPointer<UIView> m_footerView;                   // owned by the table while it is its footer
    bool m_canLoadMore = false;
    bool m_isRefreshing = false;
    bool m_isLoadingMore = false;
};

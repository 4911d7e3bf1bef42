#pragma once

#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/PersonFlowerList.h"
#include "backpack/view/PagingFooterView.h"

#include "ui_framework/pull_refresh/YbQXRefreshTableHeaderView.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

// The paging of a flower list shared by the received and sent lists and the givers' ranking:
// 20 rows a page from `pageStart`, a pull-down header that reloads from the start, a next page
// when the end of a full list scrolls within 45 points, and a loading row as the table's footer
// ("loading" while a page comes, "no data" for an empty list, gone once a non-empty list has
// its last page). Each reply's users are named from the user directory one after another on a
// global queue (counted); the rows then reach the screen on the main queue, unless the pager
// went or a newer request replaced the one they answer. The screen keeps the rows, owns the
// pager and forwards its header's and table's events to it. Main thread.
class FlowerListPager : public std::enable_shared_from_this<FlowerListPager> {
public:
    static constexpr std::int64_t kPageSize = 20;
    struct Options {
        int flowerInfoType = PersonFlowerList::kReceivedList;
        bool orderByCount = false;
        qreal noDataLabelX = 70; // the loading row's label in the "no data" state
    };
    // A reply's named rows in reply order; `replace` when a refresh asked for them (the rows
    // held so far go first). Returns how many rows the screen holds afterwards.
    using RowsSink = std::function<qsizetype(const QList<PersonFlowerList>& rows, bool replace)>;

    FlowerListPager(Options options, std::function<qsizetype()> heldRows, RowsSink sink);
    ~FlowerListPager();

    // The table the rows are shown in; `basis` (a height and a width) sizes the header, which
    // is built inside the table with the screen as its delegate.
    void attach(UITableView* table, const QSizeF& basis, YbQXRefreshTableHeaderViewDelegate* headerDelegate);
    // Cancels a running request and clears the header's delegate (the screen goes).
    void detach();

    std::uint64_t qwUid() const { return m_qwUid; }
    void setQwUid(std::uint64_t uid) { m_qwUid = uid; }

    // A reload as if pulled down: the header opens and triggers unless it is already loading.
    void refreshData();
    // The header's trigger: a reload from the start unless one runs.
    void refreshTriggered();
    // The table scrolled: the header follows; near the end of a full list the next page loads.
    void scrolled(UIScrollView* scrollView);
    // A drag ended: a pull far enough above the top starts a refresh.
    void endedDragging(UIScrollView* scrollView);
    // Cancels a running request and completes it as one that brought no rows.
    void stopRequest();
    // Shows the loading row in the state (made on first need).
    void loadMoreViewStateHandle(PagingFooterView::State state);

    std::uint64_t pageStart() const { return m_pageStart; }
    bool bFinishLoadAllData() const { return m_finishLoadAllData; }
    bool bRefreshLoading() const { return m_refreshLoading; }
    bool moreLoading() const { return m_moreLoading; }
    bool firstLoading() const { return m_firstLoading; }
    void setFirstLoading(bool loading) { m_firstLoading = loading; }
    bool hasRequest() const { return m_hoFlowerInfo != nullptr; }
    YbQXRefreshTableHeaderView* refreshHeaderView() const { return m_refreshHeaderView; }
    // None until a state is first shown, and again once a non-empty list has its last page.
    UIView* loadMoreView() const { return m_loadMoreView; }
    UILabel* loadMoreLabel() const { return m_loadMoreView ? m_loadMoreView->label() : nullptr; }

private:
    void initLoadMoreView();
    void netRequestPersonFlowerList();
    void cancelRequest();
    // The rows of the request numbered `generation`, named on a global queue.
    void nameRows(QList<PersonFlowerList> rows, std::uint64_t generation);
    void applyRows(const QList<PersonFlowerList>& rows);
    void requestComplete();
    void completendRefresh();

    Options m_options;
    std::function<qsizetype()> m_heldRows;
    RowsSink m_sink;
    std::uint64_t m_qwUid = 0;
    std::uint64_t m_pageStart = 0;
    bool m_finishLoadAllData = false;
    bool m_refreshLoading = false;
    bool m_moreLoading = false;
    bool m_firstLoading = false;
    std::uint64_t m_generation = 0; // each request's number: a replaced request's rows are dropped
    BackpackNetRequest::OperationPtr m_hoFlowerInfo;
    QPointer<UITableView> m_table;                            // not owned: the screen's
    QPointer<YbQXRefreshTableHeaderView> m_refreshHeaderView; // owned by the table
    QPointer<PagingFooterView> m_loadMoreView;                // owned by the table
};

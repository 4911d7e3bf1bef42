#pragma once

#include "weibo/handler/BaseWeiboCellHandler.h"
#include "weibo/service/WeiboSourceInterface.h"

#include "ui_framework/pull_refresh/RefreshFooterView.h"
#include "ui_framework/pull_refresh/YbQXRefreshTableHeaderView.h"

#include "platform/NotificationCenter.h"

#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <QDateTime>
#include <QPointer>
#include <QVariantList>

#include <functional>
#include <memory>

class UIImageView;

// The base of the microblog's list screens, shown inside another screen: the table with its
// pull-down header, its load-more footer of five states and the empty-list tip, the paging
// cursor and the chain of cell handlers that measures and draws the rows. A subclass says where
// the entries come from (the stored list and a page below the cursor) and picks the footer's
// first state at the end of its viewDidLoad: 4 loads the stored list first, 3 a page from the
// server. At most one page request runs; a pull during one only marks the refresh, which that
// request's answer then ends. Main thread.
class BaseWeiboViewController : public UIViewController,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public YbQXRefreshTableHeaderViewDelegate,
                                public RefreshFooterViewDelegate {
public:
    static constexpr int kPageSize = 20;
    static constexpr double kFooterHeight = 45;
    // A drag counts as a pull past the end beyond this many points.
    static constexpr double kPullPastEnd = 5;
    // The delay before a refresh or a next page starts, so it starts after the touch.
    static constexpr std::chrono::milliseconds kStartDelay{100};
    // The tag of the "暂无数据" tip's label.
    static constexpr int kNoDataLabelTag = 10001;

    // `frame` gives the table's size; `parentVC` is the screen that embeds this one, which every
    // screen a row opens is pushed from.
    BaseWeiboViewController(const QRectF& frame, UIViewController* parentVC);
    ~BaseWeiboViewController() override;

    void viewDidLoad() override;
    // Cancels the running request, empties the list and stops the praise requests and the
    // observing; the screen shows nothing afterwards.
    virtual void willDismissModalViewController();

    virtual void addAllObserver();
    virtual void removeAllObserver();
    virtual void creatTableView();
    virtual void creatWeiboCellHeadler();
    virtual void createPullHeaderView() {}
    virtual void createBottomView() {}
    virtual void createNoWeiboTipView() {}
    // The header view set again (its new height), the table reloaded, the tip placed.
    virtual void refreshHeaderView();
    // The footer in the state, and the table taking its new height.
    void refreshFooterView(qint32 state);
    virtual void showOrHideNoWeiboTipView();
    void resetNoWeiboTipViewFrame();
    virtual void setBottomViewPosition() {}
    // Shows the stored list; nothing in the base.
    virtual void triggerDefaultTopicWork() {}
    // Asks for the page below the cursor; nothing in the base.
    virtual void triggerTopicWork() {}
    // The session's lists changed ("ReloadWeibo"); nothing in the base.
    virtual void handleNotify(const platform::Notification&) {}
    // When the list's newest page last loaded; none in the base.
    virtual std::optional<QDateTime> getLastUpdateTime() { return std::nullopt; }

    // Starts a pull-to-refresh (the newest page) unless one runs, or ends it at once without
    // network; during a running request it only marks the refresh.
    void reloadTableViewDataSource();
    void doneLoadingTableViewData();

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;

    void zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView* header) override;
    bool zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView* header) override;
    QDateTime zqRefreshTableHeaderDataSourceLastUpdated(YbQXRefreshTableHeaderView* header) override;
    void loadMoreData(RefreshFooterView* footer) override;
    void loadDefaultData(RefreshFooterView* footer) override;

    UITableView* tableView() const { return m_tableView; }
    UIView* headerView() const { return m_headerView; }
    // Set before the view loads; the table owns it from then on.
    void setHeaderView(UIView* view) { m_headerView = view; }
    UIImageView* noWeiboTipView() const { return m_noWeiboTipView; }
    const BaseWeiboCellHandlerPtr& cellHandler() const { return m_cellHandler; }
    UIViewController* parentVC() const { return m_parentVC; }
    // The entries shown, one per row; a subclass may show a list it shares with the session.
    QList<QVariant> weiboTopicEntries() const;
    bool bReLoading() const { return m_bReLoading; }
    YbQXRefreshTableHeaderView* pullHeaderView() const { return m_pullHeaderView; }
    const WeiboSourceInterface::OperationPtr& hoWeiboTopic() const { return m_hoWeiboTopic; }
    quint64 weiboMaxTid() const { return m_weiboMaxTid; }
    RefreshFooterView* footerView() const { return m_footerView; }
    const QRectF& frameRect() const { return m_frameRect; }

    std::function<void()> refreshPersonOtherBlock;

protected:
    // The entries: a subclass that lists topics keeps them in a list of its own or the session's.
    virtual qsizetype entryCount() const = 0;
    virtual QVariant entryAt(qsizetype row) const = 0;
    virtual void clearEntries() = 0;

    void setCellHandler(BaseWeiboCellHandlerPtr handler) { m_cellHandler = std::move(handler); }
    void setNoWeiboTipView(UIImageView* view) { m_noWeiboTipView = view; }
    void setPullHeaderView(YbQXRefreshTableHeaderView* view) { m_pullHeaderView = view; }
    void setHoWeiboTopic(WeiboSourceInterface::OperationPtr operation) { m_hoWeiboTopic = std::move(operation); }
    void setWeiboMaxTid(quint64 tid) { m_weiboMaxTid = tid; }
    // Whether the running page request still counts; a cancelled one does not.
    bool isRequestExecuting() const;
    // Runs the step after the start delay, unless the screen is gone by then.
    void afterStartDelay(void (BaseWeiboViewController::*step)());
    // The lists' usual pull-down header: grey, the arrow and the grey spinner 47 points above
    // its bottom, this screen its delegate; made once.
    void addGreyPullHeaderView();
    // The lists' usual empty tip: "暂无数据" on grey below the header, hidden until shown.
    void addNoDataTipView();
    // The footer after a page of `pageSize` entries: another page offered after a full one;
    // after a short one it hides, or says the end is reached when more than a page is shown.
    void refreshFooterAfterPage(qsizetype pageSize);
    // A read of the drawn topic recorded, and of the topic it forwards; none for an id of 0.
    static void recordReadsOf(const YbQXEntpWeiboV2TopicPtr& topic);
    // The usual card chain at `location`: text, picture, forwarded text, forwarded picture, then
    // the base for every other row, each link opening screens from the parent screen.
    void installCardChain(qint64 location);

private:
    // Cancels the running request and the praise requests and stops observing.
    void stopWork();

    UITableView* m_tableView = nullptr;            // subview of the view
    UIView* m_headerView = nullptr;                // the table's header once the view loaded
    UIImageView* m_noWeiboTipView = nullptr;       // subview of the table, made by the subclass
    BaseWeiboCellHandlerPtr m_cellHandler;
    QPointer<UIViewController> m_parentVC;
    bool m_bReLoading = false;
    YbQXRefreshTableHeaderView* m_pullHeaderView = nullptr; // subview of the table, made by the subclass
    WeiboSourceInterface::OperationPtr m_hoWeiboTopic;
    quint64 m_weiboMaxTid = 0;
    QRectF m_frameRect;
    double m_oldContentOffset = 0;
    RefreshFooterView* m_footerView = nullptr;     // the table's footer
    platform::ObserverToken m_reloadObservation;
};

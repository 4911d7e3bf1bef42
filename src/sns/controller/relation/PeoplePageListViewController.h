#pragma once

#include "sns/model/SNSPeople.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/pull_refresh/YbQXRefreshTableHeaderView.h"

#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class HTTPRequestOperation;

// The paging of the older relation lists (a user's follows and fans, the black list): a plain
// table served by the screen, a pull-down header for starting again, a loading row that asks for
// the next page when it comes into view, and a teardown that cancels the running request.
// A subclass says how one page is asked for and how a record's row looks.
//
// At most one page request runs: the loading row shown again (scrolled away and back) asks for
// nothing while one runs, and a pull-to-refresh cancels the running one before it asks for the
// first page. A cancelled request calls nothing; an answer finds the screen through a QPointer.
// Main thread.
class PeoplePageListViewController : public ZqBaseViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate,
                                     public YbQXRefreshTableHeaderViewDelegate {
public:
    using PageBlock = std::function<void(const QString& errorText, bool success, const QList<YbQXPeopleFansPtr>& page)>;

    static constexpr qreal kRowHeight = 64;
    static constexpr int kRefreshDelayMs = 100;
    static inline const QString kCellIdentifier = QStringLiteral("PeopleRecordCell");

    ~PeoplePageListViewController() override;

    void viewDidLoad() override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;

    std::uint64_t pr_userID() const { return m_userID; }
    const QString& pr_userName() const { return m_userName; }
    bool bQueryDestIsLogin() const { return m_queryDestIsLogin; }
    std::int64_t pageStart() const { return m_pageStart; }
    bool bReqOver() const { return m_reqOver; }
    bool bNetException() const { return m_netException; }
    bool bReLoading() const { return m_reLoading; }
    bool isRequestingPage() const { return m_hoRefresh != nullptr; }
    const QList<YbQXPeopleFansPtr>& records() const { return m_records; }
    UITableView* tableView() const { return m_tableView; }
    YbQXRefreshTableHeaderView* refreshHeaderView() const { return m_refreshHeaderView; }

    // Asks for page `pageStart` unless one is on its way.
    void triggerReqPageWork();
    // Starts again from the first page; nothing while a reload runs.
    void reloadTableViewDataSource();
    void doneLoadingTableViewData();
    // Lets go of the table and cancels the running requests; the swipe back sends the second
    // just before the screen goes away.
    virtual void willDismissModalViewController();
    void prepareDismissViewController() override;

    // Table.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;

    // Header.
    void zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView* header) override;
    bool zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView* header) override;

protected:
    // `firstPage`: the number of the first page (1 or 0, as the list's service counts).
    PeoplePageListViewController(std::uint64_t uid, const QString& userName, std::int64_t firstPage, int pageSize);

    int pageSize() const { return m_pageSize; }
    QList<YbQXPeopleFansPtr>& mutableRecords() { return m_records; }

    // The screen's title key (a format with one string argument).
    virtual QString titleKey() const = 0;
    // Sends the request for one page; the block is called on the main queue unless cancelled.
    virtual std::shared_ptr<HTTPRequestOperation> requestPage(std::int64_t page, PageBlock block) = 0;
    // A new, empty record row, and filling one with the record.
    virtual UITableViewCell* createTableViewCell() = 0;
    virtual void fillCell(UITableViewCell* cell, const YbQXPeopleFans& record) = 0;

public:
    // The background pattern of the relation screens and their rows.
    static QColor backgroundPattern();
    // The row that says the list is loading (320 x 45), on the background.
    static UITableViewCell* loadingCell(const QColor& background);

private:
    void pageAnswered(const QString& errorText, bool success, const QList<YbQXPeopleFansPtr>& page);
    void cancelPageRequest();

    // Each page request's number: an answer of a request that was replaced finds another one.
    std::uint64_t m_pageRequestNumber = 0;

    const std::uint64_t m_userID;
    const QString m_userName;
    const std::int64_t m_firstPage;
    const int m_pageSize;
    bool m_queryDestIsLogin = false;
    std::int64_t m_pageStart;
    bool m_reqOver = false;
    bool m_netException = false;
    bool m_reLoading = false;
    QList<YbQXPeopleFansPtr> m_records;
    std::shared_ptr<HTTPRequestOperation> m_hoRefresh;
    QPointer<UITableView> m_tableView;                        // owned by the view
    QPointer<YbQXRefreshTableHeaderView> m_refreshHeaderView; // owned by the table
};

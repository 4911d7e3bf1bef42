#pragma once

#include "square/service/SearchService.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UITableView.h"

#include <QPointer>
#include <QString>

#include <memory>

class UILabel;

// Every item of one kind (communities, teams or posts) found for a keyword, page by page. It
// shows at once what the combined search loaded for the kind (the square cache's shared "more"
// list of the kind, the very list the search service fills), asks the first page again, and
// loads further pages from the pull-up footer. Its kind is a category key of SearchService; any
// other key gives an empty screen that asks nothing. Main thread; the page requests run on the
// global queue and answer here.
class MoreSearchScopeResultViewController : public ZqBaseViewController,
                                            public UITableViewDataSource,
                                            public UITableViewDelegate {
public:
    static constexpr double kRowHeight = 65;
    static constexpr double kHeaderHeight = 44;
    static constexpr double kFailureSeconds = 1.5;

    static MoreSearchScopeResultViewController* initWithSearchKey(const QString& searchKey, quint64 total);
    MoreSearchScopeResultViewController(QString searchKey, quint64 total);
    ~MoreSearchScopeResultViewController() override;

    // Set by the creator before the view loads.
    void setType(qint32 type) { m_type = type; }
    qint32 type() const { return m_type; }

    void viewDidLoad() override;

    void loadData();
    void searchMore();
    void addLoadFooterView();
    void setFooterViweState();
    void reloadTable();

    int numberOfSectionsInTableView(UITableView* tableView) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    UIView* viewForHeaderInSection(UITableView* tableView, int section) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    const QString& searchKey() const { return m_searchKey; }
    quint64 total() const { return m_total; }
    bool isHaveMoreData() const { return m_isHaveMoreData; }
    const std::shared_ptr<SearchService>& searchService() const { return m_searchService; }
    // None before the view loads, and for a kind the screen does not know.
    const SearchService::SearchList& uiDataArray() const { return m_uiDataArray; }
    UITableView* resultTableView() const { return m_resultTableView; }
    UILabel* titleLabel() const { return m_titleLabel; }

private:
    bool isKnownType() const;
    QString titleText() const;
    // Runs the kind's one-page search on the global queue; `done` gets the outcome on the main
    // thread while the screen lives.
    void requestPage(qint64 wayType, std::function<void(quint64 total, bool hasMore)> success,
                     std::function<void(const QString& message)> failure);

    qint32 m_type = 0;
    QString m_searchKey;
    quint64 m_total = 0;
    bool m_isHaveMoreData = true;
    std::shared_ptr<SearchService> m_searchService;
    SearchService::SearchList m_uiDataArray;
    QPointer<UITableView> m_resultTableView; // owned by the view
    QPointer<UILabel> m_titleLabel;          // owned by the navigation header
};

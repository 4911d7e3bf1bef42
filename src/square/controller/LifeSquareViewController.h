#pragma once

#include "square/controller/SearchScopeAndPostComponent.h"
#include "square/controller/handler/LifeSquareHomeData.h"
#include "square/model/SquareInfo.h"

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include "platform/NotificationCenter.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class SquareService;

// Asked by the square home to make room for its search: the container hides its title bar
// while the search is active and shows it again after.
class ChangeNavgationbarOriginDelegate {
public:
    virtual ~ChangeNavgationbarOriginDelegate() = default;
    virtual void setNavgationbarHidden() = 0;
    virtual void setNavgationbarDisplay() = 0;
};

// The square's home page: one table of the banners, hot posts, hot communities and hot teams of
// the home record (one section per non-empty list, in that order, drawn by the cell-handler
// chain), with the combined search bar as its header. It shows the stored copy at once and then
// refreshes from the server; a record with nothing to show gives one full-height empty row.
// Main thread.
class LifeSquareViewController : public ZqBasePullRefreshTableViewController, public SearchScopeAndPostDelegate {
public:
    static inline const QString kScrollToTopNotification = QStringLiteral("LifeSquareViewScrollToTop");
    static inline const QString kEmptyCellIdentifier = QStringLiteral("LifeSquareEmptyCell");
    static inline const QString kEmptyTip = QStringLiteral("对不起，这里的内容去了火星");
    static constexpr qreal kTitleRowHeight = 66;
    static constexpr qreal kItemRowHeight = 80;
    static constexpr qreal kSearchBarHeight = 44;

    LifeSquareViewController();
    ~LifeSquareViewController() override;

    // Makes the home service and an empty record.
    void initData() override;
    // The table below the container's header with the search bar scrolled out of sight above
    // it, the pull-down refresh, the search bar as header; then the stored copy.
    void initContentView() override;
    void viewDidLoad() override;
    // The banner strip pages only while the page is on screen.
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The stored copy, then a refresh.
    void loadDefaultData();
    // A refresh from the server; offline it ends at once.
    void loadData() override;
    // Starts the pull-down refresh as if pulled.
    void refreshView();
    // Back to the top, which shows the search bar.
    void scrollToTop();
    // Takes the record's non-empty lists as the sections; nothing for no record.
    void setLifeSquareArrayAddObject(const std::shared_ptr<SquareInfo>& info);

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // Not owned: the square container, which outlives its pages.
    void setDelegate(ChangeNavgationbarOriginDelegate* delegate) { m_delegate = delegate; }
    ChangeNavgationbarOriginDelegate* delegate() const { return m_delegate; }
    // The record the rows are drawn from; setting none keeps the record shown.
    const std::shared_ptr<SquareInfo>& sqInfo() const { return m_sqInfo; }
    void setSqInfo(std::shared_ptr<SquareInfo> info);
    // The lists shown, one per section; none before the stored copy was asked for.
    const std::optional<QList<life_square_home::HomeList>>& lifeSqArray() const { return m_lifeSqArray; }
    SearchScopeAndPostComponent* searchScopeAndPostComponent() const { return m_searchScopeAndPostComponent.get(); }

    // The search asks the container to hide its bar while active, and to show it again after.
    void searchScopeAndPostWillBeginSearch() override;
    void searchScopeAndPostDidEndSearch() override;
    // The results go between the status bar's strip and the tab bar.
    void willShowSearchResultsTableView() override;

private:
    bool isShowingEmptyRow() const { return m_lifeSqArray && m_lifeSqArray->isEmpty(); }
    qsizetype itemCountOfSection(int section) const;

    ChangeNavgationbarOriginDelegate* m_delegate = nullptr;
    std::shared_ptr<SquareService> m_squreService;
    std::shared_ptr<SquareInfo> m_sqInfo;
    std::optional<QList<life_square_home::HomeList>> m_lifeSqArray;
    std::unique_ptr<SearchScopeAndPostComponent> m_searchScopeAndPostComponent;
    platform::ObserverToken m_scrollToTopObserver;
};

#pragma once

#include "square/controller/handler/SearchResultCellHandlers.h"
#include "square/service/SearchService.h"

#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"

#include "platform/Clock.h"

#include <QFont>
#include <QPointer>
#include <QRectF>

#include <chrono>
#include <memory>
#include <optional>

class UIViewController;
class ZqBaseCellHandler;

// Told when the combined search begins and ends, and before its results show.
class SearchScopeAndPostDelegate {
public:
    virtual ~SearchScopeAndPostDelegate() = default;
    virtual void searchScopeAndPostWillBeginSearch() {}
    virtual void searchScopeAndPostDidEndSearch() {}
    virtual void willShowSearchResultsTableView() {}
};

// The square home page's search of communities, teams and posts together: a search bar the host
// places, and a results table laid over the host while the bar is active. Typing searches the
// keyword (trimmed, cut to 20 Chinese or 40 ASCII characters) once the keys have rested for
// kKeystrokeDelay, the keyboard's search button at once. The table shows one of three states:
// nothing found (the empty row), several kinds (a section each, headed by its total, cut with a
// view-more row) or one kind (all its rows loaded so far, paged by the load-more footer).
//
// Every keystroke and every search started supersedes what ran before: an answer of an earlier
// keyword never reaches the table. Main thread; the service runs its requests on the global
// queue and hands their pages back here.
class SearchScopeAndPostComponent : public UISearchBarDelegate,
                                    public UISearchDisplayDelegate,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate,
                                    public SearchServiceDelegate {
public:
    static constexpr std::chrono::milliseconds kKeystrokeDelay{300};
    static constexpr qint64 kKeywordLimit = 20;
    // The running count of the keyword cut: a Chinese character weighs 2.
    static constexpr quint64 kKeywordCutWeight = 40;
    static inline const QString kLimitMessage = QStringLiteral("关键词长度限制为20中文/40英文字符以内");
    static inline const QString kEmptyCellIdentifier = QStringLiteral("emptyCell");
    static constexpr double kHeaderHeight = 36;

    // The host page will show the results over itself; the bar takes `frame`.
    SearchScopeAndPostComponent(UIViewController* controller, const QRectF& frame);
    ~SearchScopeAndPostComponent() override;

    SearchScopeAndPostComponent(const SearchScopeAndPostComponent&) = delete;
    SearchScopeAndPostComponent& operator=(const SearchScopeAndPostComponent&) = delete;

    // Not owned; the host clears it (or drops the component) before it goes.
    SearchScopeAndPostDelegate* delegate() const { return m_delegate; }
    void setDelegate(SearchScopeAndPostDelegate* delegate) { m_delegate = delegate; }
    // The bar, owned by whichever view the host puts it in (deleted with the component until then).
    UISearchBar* getSearchBarView() const { return m_searchBar; }
    // The bar takes the keyboard, which begins the search display; endSearch gives it up.
    void beginSearch();
    void endSearch();
    // Where the results table goes while the search display is active.
    void changeSearchDisplayControllerFrame(const QRectF& frame);
    QRectF searchDisplayControllerFrame() const { return m_resultsFrame; }
    bool isSearchDisplayActive() const { return m_searchController && m_searchController->isActive(); }

    UISearchDisplayController* searchController() const { return m_searchController.get(); }
    UITableView* resultsTableView() const;
    const std::shared_ptr<SearchService>& searchService() const { return m_searchService; }
    // The keyword of the last search started.
    const QString& searchText() const { return m_searchText; }
    const SearchService::SearchDataDict& uiDataDic() const { return m_uiDataDic; }
    bool isHaveMoreData() const { return m_isHaveMoreData; }
    quint64 teamListTotal() const { return m_teamListTotal; }
    quint64 postListTotal() const { return m_postListTotal; }
    quint64 communityListTotal() const { return m_communityListTotal; }
    ZqBaseCellHandler* cellHandler() const { return m_cellHandler.get(); }

    // Starts the search of `text` now: the result emptied, then (network up, text not blank) the
    // first page of every kind asked for.
    void filterContentForSearchText(const QString& text);
    // The next page of the one kind shown.
    void searchMore();
    // Searches one kind of the bar's text again; the other kinds keep their rows.
    void reloadDataFromNetWithType(quint64 type) override;

    // The keyword limit: the weighted length (a Chinese character 1, an ASCII one or a blank one
    // half, rounded up), whether it passes 20, and the keyword cut at a running count of 40.
    static qint64 lengthOfContent(const QString& text);
    static bool isWordCountMoreThanLimit(const QString& text);
    static QString cutOfContent(const QString& text);

    bool isEmptyData() const { return m_uiDataDic.isEmpty(); }
    // False when exactly one kind was found: only then do its rows page.
    bool judgeIsSingle() const;
    // "小组 ( 12 )" and its kin for the section's kind; empty for another section.
    QString getGroupCateNameWithSection(qint64 section) const;
    quint64 getCateNumWithSection(qint64 section) const;

    // The search bar's events.
    void searchBarCancelButtonClicked(UISearchBar* searchBar) override;
    void searchBarSearchButtonClicked(UISearchBar* searchBar) override;
    // The search display's events.
    void searchDisplayControllerWillBeginSearch(UISearchDisplayController* controller) override;
    void searchDisplayControllerDidBeginSearch(UISearchDisplayController* controller) override;
    void willShowSearchResultsTableView(UISearchDisplayController* controller, UITableView* tableView) override;
    void searchDisplayControllerDidEndSearch(UISearchDisplayController* controller) override;
    bool shouldReloadTableForSearchString(UISearchDisplayController* controller, const QString& searchString) override;
    bool shouldReloadTableForSearchScope(UISearchDisplayController* controller, int searchOption) override;
    // The results table.
    int numberOfSectionsInTableView(UITableView* tableView) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    UIView* viewForHeaderInSection(UITableView* tableView, int section) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

protected:
    // What tells the two panels apart.
    struct Variant {
        QString placeholder;
        bool searchesCommunities = true;
        // The section titles' font; the label's own when none.
        std::optional<QFont> headerFont;
    };
    SearchScopeAndPostComponent(UIViewController* controller, const QRectF& frame, Variant variant);

private:
    void viewInit(const QRectF& frame);
    void createHandlerList();
    void addLoadFooterView();
    void reloadTable();
    void setFooterViweState();
    // Drops every answer of the searches started so far and any search still waiting for the
    // keys to rest.
    void supersede();
    // Runs filterContentForSearchText on the bar's text once the keys have rested.
    void scheduleSearch();
    void applyFirstPage(const SearchService::SearchDataDict& result, quint64 posts, quint64 communities, quint64 teams,
                        bool hasMore);
    SearchResultData resultData(quint64 total = 0) const;

    Variant m_variant;
    QPointer<UIViewController> m_controller; // not owned: the host, which owns this panel
    SearchScopeAndPostDelegate* m_delegate = nullptr;
    QPointer<UISearchBar> m_searchBar; // owned by the host's view once placed
    std::unique_ptr<UISearchDisplayController> m_searchController;
    std::shared_ptr<SearchService> m_searchService;
    std::unique_ptr<ZqBaseCellHandler> m_cellHandler;
    QString m_searchText;
    SearchService::SearchDataDict m_uiDataDic;
    bool m_isHaveMoreData = false;
    quint64 m_teamListTotal = 0;
    quint64 m_postListTotal = 0;
    quint64 m_communityListTotal = 0;
    QRectF m_resultsFrame;
    // Counts the supersessions; an answer carries the count it was asked under.
    quint64 m_searchSerial = 0;
    std::optional<platform::Clock::TimerId> m_pendingSearch;
    // Lives as long as this panel; queued work holds it weakly.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

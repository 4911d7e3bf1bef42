#pragma once

#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"

#include <QPointer>
#include <QVariantList>

#include <memory>

class MemberSearchHold;
class UIView;
class UIViewController;
class ZqBaseCellHandler;

// One search box over everything the address book reaches: the login user's friends, the
// school's organisation, the groups and discussions, and the followed public-service accounts.
// The host screen places the search bar (usually as a table header) and keeps the component.
// Every change of the text starts a run of four local searches in parallel; their hits are
// merged into one list (friends, organisation, groups, accounts; a friend who is also in the
// organisation listed once, as a friend) and drawn by the row handlers of the four modules. With
// no hit a panel says so and offers the add-friend hub. Main thread.
class AddrBookSearchComponent : public UISearchDisplayDelegate,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public UISearchBarDelegate {
public:
    static inline const QString kDefaultCellIdentifier = QStringLiteral("DefaultCell");
    static constexpr qreal kSearchBarHeight = 44;

    // Makes the bar (as wide as the host's view) and the search display over the host.
    explicit AddrBookSearchComponent(UIViewController* controller);
    static std::unique_ptr<AddrBookSearchComponent> initWithController(UIViewController* controller)
    {
        return std::make_unique<AddrBookSearchComponent>(controller);
    }
    ~AddrBookSearchComponent() override;
    AddrBookSearchComponent(const AddrBookSearchComponent&) = delete;
    AddrBookSearchComponent& operator=(const AddrBookSearchComponent&) = delete;

    UIViewController* controller() const { return m_controller; }
    // Owned by whichever view the host puts it in.
    UISearchBar* searchBar() const { return m_searchBar; }
    UISearchDisplayController* searchController() const { return m_searchController.get(); }
    // The hits shown, in display order: FriendSearchResultInfoPtr, OrgSearchResultInfoPtr,
    // GroupInfoPtr and account entries (QVariantMap).
    const QVariantList& searchResultArray() const { return m_searchResultArray; }
    // The head of the row handler chain, built on first use; none when no module gave a handler.
    ZqBaseCellHandler* searchCellHandler();
    // The no-hit panel; none before the first run that found nothing.
    UIView* noResultView() const { return m_noResultView; }

    // How many runs have started, and how many have come back (shown or dropped).
    quint64 generation() const { return m_generation; }
    quint64 finishedRuns() const { return m_finishedRuns; }

    // Starts a run for the text. Only the newest run's hits are ever shown: a run that ends
    // after a later one started is dropped.
    void filterContentForSearchText(const QString& text);

    void searchBarCancelButtonClicked(UISearchBar* searchBar) override;
    void searchDisplayControllerWillBeginSearch(UISearchDisplayController* controller) override;
    void searchDisplayControllerDidEndSearch(UISearchDisplayController* controller) override;
    bool shouldReloadTableForSearchString(UISearchDisplayController* controller, const QString& searchString) override;

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    struct RunResults;

    // On the main queue, once all four searches of a run are done.
    void mergeResults(const RunResults& results);
    void showNoResultView(bool show);
    void openAddFriend();
    QVariant hitAt(const NSIndexPath& indexPath) const;

    UIViewController* m_controller;  // not owned: the host owns this component
    QPointer<UISearchBar> m_searchBar; // owned by the view the host puts it in
    std::unique_ptr<UISearchDisplayController> m_searchController;
    QVariantList m_searchResultArray;
    std::unique_ptr<ZqBaseCellHandler> m_searchCellHandler;
    QPointer<UIView> m_noResultView; // owned by the results table
    // The newest run; a run's merge is dropped unless it is still the newest.
    quint64 m_generation = 0;
    quint64 m_finishedRuns = 0;
    // While the search is open: the directory's people stay ranked for it.
    std::unique_ptr<MemberSearchHold> m_memberSearch;
    // Lives as long as this component; runs hold it weakly.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

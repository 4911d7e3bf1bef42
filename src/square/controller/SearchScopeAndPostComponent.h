#pragma once

#include "uikit/UISearchBar.h"

#include <QPointer>
#include <QRectF>

class UIViewController;

// Told when the combined search begins and ends, and before its results show.
class SearchScopeAndPostDelegate {
public:
    virtual ~SearchScopeAndPostDelegate() = default;
    virtual void searchScopeAndPostWillBeginSearch() {}
    virtual void searchScopeAndPostDidEndSearch() {}
    virtual void willShowSearchResultsTableView() {}
};

// The combined search of communities, teams and posts, hosted by a page that puts its 44-point
// bar into a table header. Focusing the bar begins the search display (the bar shows its cancel
// button and the delegate hears of it); cancel ends it and gives the keyboard up. No search runs
// yet. Main thread.
class SearchScopeAndPostComponent : private UISearchBarDelegate {
public:
    // The host page will show the results over itself; the bar takes `frame`.
    SearchScopeAndPostComponent(UIViewController* controller, const QRectF& frame);
    ~SearchScopeAndPostComponent() override;

    SearchScopeAndPostComponent(const SearchScopeAndPostComponent&) = delete;
    SearchScopeAndPostComponent& operator=(const SearchScopeAndPostComponent&) = delete;

    // Not owned; the host clears it (or drops the component) before it goes.
    void setDelegate(SearchScopeAndPostDelegate* delegate) { m_delegate = delegate; }
    // The bar, owned by whichever view the host puts it in (deleted with the component until then).
    UISearchBar* getSearchBarView() const { return m_searchBar; }
    // Where the results table goes while the search display is active.
    void changeSearchDisplayControllerFrame(const QRectF& frame) { m_resultsFrame = frame; }
    QRectF searchDisplayControllerFrame() const { return m_resultsFrame; }
    bool isSearchDisplayActive() const { return m_active; }

private:
    void searchBarTextDidBeginEditing(UISearchBar* searchBar) override;
    void searchBarCancelButtonClicked(UISearchBar* searchBar) override;

    QPointer<UISearchBar> m_searchBar;
    SearchScopeAndPostDelegate* m_delegate = nullptr;
    QRectF m_resultsFrame;
    bool m_active = false;
};

#pragma once

#include "uikit/UISearchBar.h"

#include <QPointer>
#include <QString>

class UISearchDisplayController;
class UITableView;
class UITableViewDataSource;
class UITableViewDelegate;
class UIViewController;

class UISearchDisplayDelegate {
public:
    virtual ~UISearchDisplayDelegate() = default;
    virtual void searchDisplayControllerWillBeginSearch(UISearchDisplayController*) {}
    virtual void searchDisplayControllerDidBeginSearch(UISearchDisplayController*) {}
    // The results table is about to show (it was placed below the bar); the delegate may move it.
    virtual void willShowSearchResultsTableView(UISearchDisplayController*, UITableView*) {}
    virtual void searchDisplayControllerWillEndSearch(UISearchDisplayController*) {}
    virtual void searchDisplayControllerDidEndSearch(UISearchDisplayController*) {}
    // The bar's text changed while searching; true reloads the results table.
    virtual bool shouldReloadTableForSearchString(UISearchDisplayController*, const QString& /*searchString*/)
    {
        return true;
    }
    virtual bool shouldReloadTableForSearchScope(UISearchDisplayController*, int /*searchOption*/) { return true; }
};

// A search over a screen: focusing the bar begins the search (the delegate hears of it first),
// and while the bar holds text a results table covers the screen below the bar; each change of
// the text asks the delegate whether to reload that table. Cancel ends the search and gives the
// keyboard up. The controller sits between the bar and the bar's own delegate, to which every
// bar event still goes first; detach it with setDelegate(nullptr) and the table's data source
// and delegate cleared before the screen goes. Main thread.
class UISearchDisplayController : private UISearchBarDelegate {
public:
    // The bar (not owned) keeps the delegate it has now; the results table becomes a hidden
    // subview of the screen's view (owned by it).
    UISearchDisplayController(UISearchBar* searchBar, UIViewController* contentsController);
    ~UISearchDisplayController() override;
    UISearchDisplayController(const UISearchDisplayController&) = delete;
    UISearchDisplayController& operator=(const UISearchDisplayController&) = delete;

    UISearchBar* searchBar() const { return m_searchBar; }
    UIViewController* searchContentsController() const { return m_contentsController; }
    // None once the screen's view has let it go.
    UITableView* searchResultsTableView() const { return m_resultsTable; }
    UISearchDisplayDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(UISearchDisplayDelegate* delegate) { m_delegate = delegate; }
    void setSearchResultsDataSource(UITableViewDataSource* dataSource);
    void setSearchResultsDelegate(UITableViewDelegate* delegate);

    bool isActive() const { return m_active; }
    void setActive(bool visible, bool animated = false);

private:
    bool searchBarShouldBeginEditing(UISearchBar* bar) override;
    void searchBarTextDidBeginEditing(UISearchBar* bar) override;
    bool searchBarShouldEndEditing(UISearchBar* bar) override;
    void searchBarTextDidEndEditing(UISearchBar* bar) override;
    void textDidChange(UISearchBar* bar, const QString& searchText) override;
    bool shouldChangeTextInRange(UISearchBar* bar, NSRange range, const QString& text) override;
    void searchBarSearchButtonClicked(UISearchBar* bar) override;
    void searchBarCancelButtonClicked(UISearchBar* bar) override;

    // The table shows below the bar while searching with text.
    void updateResultsTable();

    QPointer<UISearchBar> m_searchBar;
    UISearchBarDelegate* m_barDelegate = nullptr; // not owned: the screen's own bar delegate
    UIViewController* m_contentsController;       // not owned, outlives this
    UISearchDisplayDelegate* m_delegate = nullptr; // not owned
    QPointer<UITableView> m_resultsTable;          // owned by the screen's view
    bool m_active = false;
};

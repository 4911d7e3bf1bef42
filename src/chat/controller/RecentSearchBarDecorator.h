#pragma once

#include "chat/controller/RecentDecorator.h"
#include "chat/view/RecentCell.h"

#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

class RecentHandler;

// A search bar at the top of the conversation list with a results table over it. One search
// looks at the list's own rows (by name or last-message text), then the organisation directory
// on the device, and, when the user asks, the server's user search. Results open the
// conversation, a chat with the found user, or the user's own home page. Main thread.
class RecentSearchBarDecorator : public RecentDecorator,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public RecentCellDelegate,
                                 private UISearchBarDelegate,
                                 private UISearchDisplayDelegate {
public:
    static inline const QString kRecentKey = QStringLiteral("RECENT");
    static inline const QString kOrganizerKey = QStringLiteral("ORGANIZER");
    // The most conversation and directory results that still offer the network-search row.
    static constexpr qsizetype kMostResultsWithNetworkRow = 39;
    static constexpr qreal kRowHeight = 64.5;

    // The results: the matching rows of the list, then the directory's user ids (numbers) with,
    // as the last entry while offered, the text of the network-search row.
    struct SearchResults {
        QList<RecentInfoPtr> recent;
        QVariantList organizer;
    };

    RecentSearchBarDecorator(RecentViewController* controller, std::shared_ptr<RecentDecorator> previous);
    ~RecentSearchBarDecorator() override;

    UISearchBar* searchBar() const { return m_searchBar; }
    UISearchDisplayController* searchController() const { return m_searchController.get(); }
    const std::optional<SearchResults>& searchResultdic() const { return m_searchResultdic; }
    // The row handler chain that builds the conversation cells; not owned (the list owns it).
    RecentHandler* handler() const { return m_handler; }
    void setHandler(RecentHandler* handler) { m_handler = handler; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void filterContentForSearchText(const QString& text);
    QList<RecentInfoPtr> getSearchRecentListByString(const QString& text) const;
    // The directory's found ids that are no conversation's key, in the order found, and the
    // network-search row while the results together number at most 39.
    static QVariantList organizerEntries(const QList<RecentInfoPtr>& recent, const QList<qint64>& found,
                                         const QString& networkRowText);
    void setSearchResultText(const QString& text);
    void netSearchUser(const NSIndexPath& indexPath);
    void openRelevantAppMsgView(const RecentInfoPtr& row);

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    void userfaceDidClickWithUid(quint64 uid) override;

    // Spaces never enter the bar: a change with spaces is applied without them, the caret after
    // the inserted text, and refused as typed.
    bool shouldChangeTextInRange(UISearchBar* bar, NSRange range, const QString& text) override;
    void searchBarCancelButtonClicked(UISearchBar* bar) override;
    void searchDisplayControllerDidBeginSearch(UISearchDisplayController* controller) override;
    bool shouldReloadTableForSearchString(UISearchDisplayController* controller, const QString& searchString) override;
    bool shouldReloadTableForSearchScope(UISearchDisplayController* controller, int searchOption) override;

private:
    void reloadResults();
    void push(UIViewController* screen);
    void openConversation(const RecentInfoPtr& row);
    void openUser(quint64 uid);

    QPointer<UISearchBar> m_searchBar; // owned by the list's table, its header view
    std::unique_ptr<UISearchDisplayController> m_searchController;
    std::optional<SearchResults> m_searchResultdic;
    RecentHandler* m_handler = nullptr;
    // Bumped by every search, so an answer of a replaced one is dropped.
    quint64 m_searchGeneration = 0;
};

#pragma once

#include "public_service/model/PublicSrvInfo.h"

#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <memory>

class PublicSrvListViewController;

// The search bar of the followed accounts' list: it matches the names of the accounts the list
// holds (exact names first, then names that hold the text, shortest first) and shows them with
// each account's newest stored message in the search's results table; a row opens the account's
// chat. The message texts are read off the main thread, only for the matches. Main thread.
class PublicSearchComponent : public UISearchDisplayDelegate,
                              public UITableViewDataSource,
                              public UITableViewDelegate,
                              public UISearchBarDelegate {
public:
    static inline const QString kCellIdentifier = QStringLiteral("PublicSearchComponentIdentifier");
    static constexpr double kSearchBarHeight = 44;

    // Puts the bar at the top of the screen's collection view and moves the collection down.
    explicit PublicSearchComponent(PublicSrvListViewController* controller);
    ~PublicSearchComponent() override;
    PublicSearchComponent(const PublicSearchComponent&) = delete;
    PublicSearchComponent& operator=(const PublicSearchComponent&) = delete;

    UISearchBar* searchBar() const { return m_searchBar; }
    UISearchDisplayController* searchController() const { return m_searchController.get(); }
    const QList<PublicSrvInfo>& searchResultArray() const { return m_searchResultArray; }
    const QHash<QString, QString>& lastMessageDic() const { return m_lastMessageDic; }

    void searchBarCancelButtonClicked(UISearchBar* searchBar) override;
    bool shouldReloadTableForSearchString(UISearchDisplayController* controller, const QString& searchString) override;

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    // Reads the newest stored message texts of the accounts on a background queue and keeps
    // them (then `done`) on the main queue while this component lives.
    void loadLastMessages(const QList<PublicSrvInfo>& accounts, std::function<void()> done);

    PublicSrvListViewController* m_controller; // not owned: the screen owns this component
    QPointer<UISearchBar> m_searchBar;         // owned by the screen's view
    std::unique_ptr<UISearchDisplayController> m_searchController;
    QList<PublicSrvInfo> m_searchResultArray;
    QHash<QString, QString> m_lastMessageDic;
    // Lives as long as this component; background reads hold it weakly.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

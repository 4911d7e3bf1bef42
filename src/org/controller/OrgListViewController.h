#pragma once

#include "org/core/SelectedUserCollention.h"
#include "org/tree/TreeNode.h"
#include "org/view/TreeLeafCell.h"
#include "org/view/UserCell.h"

#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include "foundation/event/NotificationObservers.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class MemberSearchHold;
class OrgListLink;
template<typename Screen>
class OrgTreeLink;
class UILabel;
class UiNotification;
class ZqBaseCellHandler;

// What a host of the organisation list hears. Each operation is optional: `answers...` says
// whether the host implements it. Main thread.
class OrgListViewControllerDelegate {
public:
    virtual ~OrgListViewControllerDelegate() = default;
    // A person chosen in a picker.
    virtual bool answersDidSelectedLeafWithUserInfo() const { return false; }
    virtual void orgListViewDidSelectedLeafWithUserInfo(const SelectedUserInfoPtr&) {}
    // A person row of the tree or of the search results tapped.
    virtual bool answersDidSelectedLeafWithUid() const { return false; }
    virtual void orgListViewDidSelectedLeafWithUid(std::uint64_t) {}
    // A person's avatar tapped.
    virtual bool answersDidClickUserface() const { return false; }
    virtual void orgListViewDidClickUserface(std::uint64_t) {}
};

// The school's organisation as one expandable list, meant to be embedded in another screen:
// branches open and fold in place, people are leaves, a pull refreshes the organisation (forced),
// and the search bar in the table header searches the members locally, then on the server.
// Without a delegate a tapped person opens a chat (one's own row: one's home page).
//
// The stores are never read on the main thread: builds, branch loads and display-list edits run
// on the low-priority global queue on a working copy of the list, and each result is handed to
// the main thread, where the table reads only the list it was given there. Every index from a
// tap is checked against the list the row came from. Main thread.
class OrgListViewController : public UIViewController,
                              public TreeLeafCellDelegate,
                              public UserHeadClickDelegate,
                              public UITableViewDataSource,
                              public UITableViewDelegate,
                              public UISearchBarDelegate,
                              public UISearchDisplayDelegate {
public:
    static constexpr int kTreeTableTag = 202;
    static constexpr qreal kLeafHeight = 57;
    static constexpr qreal kBranchHeight = 44;
    // Fewer local matches than this offer the server search.
    static constexpr int kServerSearchThreshold = 40;
    static inline const QString kServerSearchNodeName = QStringLiteral("来自网络搜索");

    // A screen of the class, made with the frame and its view built (the first tree build
    // started). Hosts make the screen this way.
    template<typename Screen = OrgListViewController, typename... Args>
    static Screen* createWithFrame(const QRectF& frame, Args&&... args)
    {
        auto* screen = new Screen(frame, std::forward<Args>(args)...);
        screen->viewInit();
        return screen;
    }
    ~OrgListViewController() override;

    OrgListViewControllerDelegate* delegate() const { return m_delegate; }
    // Not owned; the host clears it (or closes this) before it goes.
    void setDelegate(OrgListViewControllerDelegate* delegate) { m_delegate = delegate; }

    UITableView* orgTableView() const { return m_orgTableView; }
    UISearchBar* searchOrgBar() const { return m_searchOrgBar; }
    UISearchDisplayController* searchController() const { return m_searchController.get(); }
    const TreeNodePtr& tree() const { return m_tree; }
    // The visible rows of the tree, in display order.
    const QList<TreeNodePtr>& arrOrg() const { return m_arrOrg; }
    // The result rows: OrgSearchResultInfoPtr entries, and last the server-search text when offered.
    const QVariantList& searchResultArray() const { return m_searchResultArray; }
    bool isShowLoading() const { return m_isShowLoading; }
    void setIsShowLoading(bool showLoading) { m_isShowLoading = showLoading; }

    void viewDidAppear(bool animated) override;

    // Starts a build of the tree (keeping what is open).
    void initData();
    void doFinishBuildOrgTree(const QList<TreeNodePtr>& displayNodes);
    // The pull's action: asks for a forced organisation update unless one runs. Any thread.
    void refreshOrgTree();
    // After the branch's expanded flag was flipped: loads its children once, then shows or hides them.
    void onExpand(const TreeNodePtr& node);
    void reloadTableBranchCellByNodeKey(const TreeNodeKey& key);
    // Detaches the search; hosts call it when they close.
    void onClose();

    // --- Search ---
    void filterContentForSearchText(const QString& text);
    // Asks the server for people matching the bar's text, from the server-search row.
    void netSearchUser(const NSIndexPath& indexPath);
    void setSearchResultText(const QString& text);
    QString searchResultText() const;

    // --- Table ---
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    void treeLeafDidClickUserfaceWithIndexPath(const NSIndexPath& indexPath) override;
    void userfaceDidClickWithIndexPath(const NSIndexPath& indexPath) override;

    // --- Search bar and search display ---
    bool shouldChangeTextInRange(UISearchBar* bar, NSRange range, const QString& text) override;
    void searchBarCancelButtonClicked(UISearchBar* bar) override;
    void searchDisplayControllerWillBeginSearch(UISearchDisplayController* controller) override;
    void searchDisplayControllerDidEndSearch(UISearchDisplayController* controller) override;
    bool shouldReloadTableForSearchString(UISearchDisplayController* controller, const QString& searchString) override;
    bool shouldReloadTableForSearchScope(UISearchDisplayController* controller, int searchOption) override;

protected:
    // The view loaded with the frame; viewInit() builds it.
    explicit OrgListViewController(const QRectF& frame);

    // Builds the view; subclasses extend it and call it first.
    virtual void viewInit();
    // A tap on a tree row's person; subclasses choose instead.
    virtual void didSelectLeaf(const NSIndexPath& indexPath, const TreeNodePtr& node);
    // The row of a tree node; subclasses add their marks.
    virtual UITableViewCell* treeCellForNode(UITableView* tableView, const NSIndexPath& indexPath, const TreeNodePtr& node);
    // The row of a search result entry; subclasses serve their own rows.
    virtual UITableViewCell* searchCellForEntry(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& entry);
    // A tap on a search result that is a person (or has no uid: 0).
    virtual void didSelectSearchResult(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& entry);
    ZqBaseCellHandler* searchCellHandler();
    bool isResultsTable(const UITableView* tableView) const;
    // The bar gives the keyboard up when it has it.
    void resignSearchBar();
    void pushScreen(UIViewController* screen);

    void onOrgRequestFinsh(const UiNotification& event);
    void onReceiveUserInfoChange(const UiNotification& event);

    // Calls the handler on the main queue for each event of that id while the screen lives.
    using EventHandler = std::function<void(OrgListViewController&, const UiNotification&)>;
    void observeOnMain(std::uint32_t eventId, EventHandler handler);

private:
    friend class OrgTreeLink<OrgListViewController>;

    void registNotificationHandler();
    void unregistNotificationHandler();
    void createSearchCtrl();
    void releaseSearchCtrl();
    // A display list edited off the main thread, applied when no later edit was shown.
    void applyDisplayList(const QList<TreeNodePtr>& nodes, std::uint64_t sequence);
    void endRefreshing();
    void setSearchResults(const QVariantList& results);
    void showServerSearchAnswer(std::uint64_t generation, const QVariantList& found, const QString& message);

    OrgListViewControllerDelegate* m_delegate = nullptr;
    std::unique_ptr<ZqBaseCellHandler> m_searchCellHandler;
    QVariantList m_searchResultArray;
    QPointer<UISearchBar> m_searchOrgBar;
    std::unique_ptr<UISearchDisplayController> m_searchController;
    QPointer<UILabel> m_searchResultLabel; // a subview of the results table
    QList<TreeNodePtr> m_arrOrg;
    std::uint64_t m_shownSequence = 0;
    QPointer<UITableView> m_orgTableView;
    TreeNodePtr m_tree;
    bool m_isShowLoading = false;
    // Each search run's number; answers of an older run are dropped.
    std::uint64_t m_searchGeneration = 0;
    // While the search is open: the directory's people stay ranked for it.
    std::unique_ptr<MemberSearchHold> m_memberSearch;
    std::shared_ptr<OrgListLink> m_link;
    NotificationObservers m_observers; // last: removed before the rest goes
};

#pragma once

#include "square/controller/PostBaseViewController.h"
#include "square/controller/handler/LifeSquareSubscribeCellHandler.h"

// The square's second page: the newest posts of the communities and teams the user follows,
// each with its newest comments, in the server's order, paging back through older ones. It
// shows the stored copy of the first page at once and then refreshes it from the server. Its
// list is the square cache's subscribed list, taken when the stored copy has been read, so no
// row shows before that (not even the empty row). Main thread.
class LifeSquareSubscriptionViewController : public PostBaseViewController {
public:
    // How long a failure's text stays.
    static constexpr double kFailureSeconds = 0.5;

    ~LifeSquareSubscriptionViewController() override;

    // The base's, then the page's own post service.
    void initData() override;
    void viewDidLoad() override;
    // The table below the header, then the stored copy and a refresh.
    void initContentView() override;
    // Leaving the screen ends a running refresh.
    void viewDidDisappear(bool animated) override;

    // The newest page, replacing the list; without network only the network message shows.
    void loadData() override;
    // The next older page, appended; a page without posts stops the footer.
    void loadMoreData() override;
    // Shows the stored copy, then starts a refresh.
    void loadDefaultData();
    // Starts the pull-down refresh (the container asks while this page is on screen).
    void refreshView();
    void scrollToTop();

    // "ReloadPost": the row of the post with that id, or, for the scope of the first post
    // that belongs to it, every row. "DeletePost": every row.
    void reloadTable(const platform::Notification& note) override;
    void deletePost(const platform::Notification& note) override;

    // None until the stored copy was read or a load succeeded.
    const LifeSquareSubscribeCellHandler::Posts& contentArray() const { return m_contentArray; }

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    QVariant tableData() const { return LifeSquareSubscribeCellHandler::postsData(m_contentArray); }
    void takeCachedList();

    LifeSquareSubscribeCellHandler::Posts m_contentArray;
    platform::ObserverToken m_scrollToTopObserver;
};

#pragma once

#include "square/controller/PostBaseViewController.h"
#include "square/controller/handler/HotPostCellHandler.h"

// The page of the square's hot posts, ranked, ten a page, inside the hot posts and teams
// container, which gives it its post service and its row chain (HotPostCellHandler). The
// first load starts with the page. Its list is the square cache's hot post list, taken at the
// first successful load, so the square home and this page show the same posts. Main thread.
class HotPostViewController : public PostBaseViewController {
public:
    static constexpr qsizetype kPageSize = 10;

    // The page as its container makes it: a new post service, shared with its row handler.
    static HotPostViewController* create();

    void initContentView() override;
    // The first page (replacing the list) and the next one; without network only the
    // network message shows.
    void loadData() override;
    void loadMoreData() override;
    // Starts the pull-down refresh, which loads the first page.
    void refreshTableView();

    // "ReloadPost": redraws the first row of the post, if any; "DeletePost": redraws all.
    void reloadTable(const platform::Notification& note) override;
    void deletePost(const platform::Notification& note) override;

    // None until a load succeeded.
    const HotPostCellHandler::HotPosts& contentArray() const { return m_contentArray; }

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    QVariant tableData() const { return HotPostCellHandler::hotPostsData(m_contentArray); }

    HotPostCellHandler::HotPosts m_contentArray;
};

#pragma once

#include "square/cache/SquareCacheManager.h"
#include "square/core/PraiseInfo.h"

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include <QList>

#include <memory>

class PostService;

// Everyone who praised one post, newest first, ten a page. It shows the praises it was given at
// once; after its first page it shows the cache's praise entry of the post, the list the post
// detail's praise row reads too, so paging here extends that row's list. The footer pages
// until a page comes back short. Main thread.
class PostPraiseListViewController : public ZqBasePullRefreshTableViewController {
public:
    PostPraiseListViewController();
    ~PostPraiseListViewController() override;

    quint64 postID() const { return m_postID; }
    void setPostID(quint64 postId) { m_postID = postId; }
    const SquareCacheListPtr<PraiseInfo>& praiseArray() const { return m_praiseArray; }
    // The praises known when the screen opens (a list of the screen's own until the first page).
    void setPraiseArray(const QList<std::shared_ptr<PraiseInfo>>& praises);
    const std::shared_ptr<PostService>& postService() const { return m_postService; }

    void initData() override;
    void initContentView() override;
    void initNavigationHeader() override;
    void initServiceData() override;
    void loadMoreData() override;

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    quint64 m_postID = 0;
    SquareCacheListPtr<PraiseInfo> m_praiseArray;
    std::shared_ptr<PostService> m_postService;
    // The next page asks from the oldest praise of the first page, so none goes out before it.
    bool m_firstPageLoaded = false;
    // One next page at a time.
    bool m_pageLoading = false;
};

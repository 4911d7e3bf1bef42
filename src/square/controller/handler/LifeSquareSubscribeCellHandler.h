#pragma once

#include "square/controller/handler/PostListBaseCellHandler.h"
#include "square/model/PostInfo.h"
#include "square/view/MyAllGroupEmptyCell.h"

#include "foundation/dispatch/ZqMainThreadArray.h"

#include <QVariant>

#include <memory>

class PostService;
class SubscribeCell;

// The rows of the subscribed posts: one card per post, with a tab naming its team or
// community, or, for an empty list, one row as high as the table that sends the user to the
// team or community browse. A card opens the post's detail, its author's, its mentions' and its
// scope's homes, its links through the square's link opener and its pictures in the viewer. The
// data is the list of posts (postsData()). Main thread.
class LifeSquareSubscribeCellHandler : public PostListBaseCellHandler, public MyAllGroupEmptyCellDelegate {
public:
    using Posts = std::shared_ptr<ZqMainThreadArray<std::shared_ptr<PostWithComment>>>;

    static inline const QString kEmptyReuseIdentifier = QStringLiteral("EmptyCell");
    static inline const QString kEmptyText = QStringLiteral("这里会显示你关注小组和团体的最新动态.");

    LifeSquareSubscribeCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);
    ~LifeSquareSubscribeCellHandler() override;

    static QVariant postsData(const Posts& list) { return QVariant::fromValue(list); }

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    // The empty row's buttons: the team browse on its teams page, the community browse.
    void findTeam() override;
    void findCommunity() override;

    // Kept for measuring row heights only.
    SubscribeCell* calculateHeightCell() const { return m_calculateHeightCell.get(); }
    const std::shared_ptr<PostService>& postService() const { return m_postService; }
    void setPostService(std::shared_ptr<PostService> service) { m_postService = std::move(service); }

private:
    UITableViewCell* postCell(UITableView* tableView, const std::shared_ptr<PostWithComment>& entry);
    SubscribeCell* newPostCell();
    UITableViewCell* emptyCell(UITableView* tableView);
    // The container the page is shown in, else the page.
    UIViewController* parentPage() const;

    std::unique_ptr<SubscribeCell> m_calculateHeightCell;
    std::shared_ptr<PostService> m_postService;
};

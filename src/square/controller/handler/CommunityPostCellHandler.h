#pragma once

#include "square/cache/SquareCacheManager.h"
#include "square/controller/handler/PostListBaseCellHandler.h"

#include <QVariant>

#include <memory>

class CommunityPostCell;

// The post cards of a community's and a team's screens, last in their chains: it answers
// every question that reaches it with the screen's post list as data (postsData()). An empty
// list shows the invitation to write the first post. A card opens its author's and mentions'
// homes, the post detail, its links in the in-app browser (http and https only) and its
// pictures, and praises and comments through the screen. Main thread.
class CommunityPostCellHandler : public PostListBaseCellHandler {
public:
    using Posts = SquareCacheListPtr<PostWithComment>;

    CommunityPostCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);
    ~CommunityPostCellHandler() override;

    static QVariant postsData(const Posts& list) { return QVariant::fromValue(list); }

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    // Kept for measuring row heights only.
    CommunityPostCell* calculateHeightCell() const { return m_calculateHeightCell.get(); }

private:
    // The screen's parent (the drawer container of a home), else the screen.
    UIViewController* parentPage() const;
    CommunityPostCell* newPostCell();

    std::unique_ptr<CommunityPostCell> m_calculateHeightCell;
};

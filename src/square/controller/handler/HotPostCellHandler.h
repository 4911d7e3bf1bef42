#pragma once

#include "square/controller/handler/PostListBaseCellHandler.h"
#include "square/model/PostInfo.h"
#include "square/view/HotEmptyCell.h"

#include "foundation/dispatch/ZqMainThreadArray.h"

#include <QVariant>

#include <memory>

class HotPostCell;
class PostService;

// The rows of the hot post list: one ranked card per hot post, or, for an empty list, one empty
// row as high as the table whose button switches the containing page to the hot teams. A row
// opens the post's detail; a card opens its author's, its mentions' and its scope's homes, its
// links in the in-app browser, its pictures in the viewer, and praises and comments through
// the screen. The data is the list of hot posts (hotPostsData()). Main thread.
class HotPostCellHandler : public PostListBaseCellHandler, public HotEmptyCellDelegate {
public:
    using HotPosts = std::shared_ptr<ZqMainThreadArray<std::shared_ptr<HotPostWithComment>>>;

    static inline const QString kEmptyReuseIdentifier = QStringLiteral("EmptyCell");

    HotPostCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);
    ~HotPostCellHandler() override;

    static QVariant hotPostsData(const HotPosts& list) { return QVariant::fromValue(list); }

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    void createButtonClick() override;

    // Kept for measuring row heights only.
    HotPostCell* calculateHeightCell() const { return m_calculateHeightCell.get(); }
    const std::shared_ptr<PostService>& postService() const { return m_postService; }
    void setPostService(std::shared_ptr<PostService> service) { m_postService = std::move(service); }

private:
    // The hot posts and teams container the screen lives in, else the screen itself.
    UIViewController* parentPage() const;
    UITableViewCell* hotPostCell(UITableView* tableView, const std::shared_ptr<HotPostWithComment>& hotPost, qint64 row);
    HotPostCell* newHotPostCell();
    UITableViewCell* emptyCell(UITableView* tableView);

    std::unique_ptr<HotPostCell> m_calculateHeightCell;
    std::shared_ptr<PostService> m_postService;
};

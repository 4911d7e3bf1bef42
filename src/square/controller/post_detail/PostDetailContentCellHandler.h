#pragma once

#include "square/controller/handler/PostBaseCellHandler.h"
#include "square/view/PostDetailContentCell.h"

#include <memory>

class PostService;

// Section 1 of the post detail: the post itself (PostDetailContentCell). Pictures open the photo
// viewer, the author or a mention the user's home, a link the in-app browser (http and https
// only), and the comment button the screen's comment input. The data is the screen's post; it
// ends the chain. Main thread.
class PostDetailContentCellHandler : public PostBaseCellHandler, public PostDetailContentCellDelegate {
public:
    static constexpr qint64 kSection = 1;

    using PostBaseCellHandler::PostBaseCellHandler;

    const std::shared_ptr<PostService>& postService() const { return m_postService; }
    void setPostService(std::shared_ptr<PostService> service) { m_postService = std::move(service); }

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    void commentForThePost(PostDetailContentCell* cell) override;

private:
    std::shared_ptr<PostService> m_postService;
};

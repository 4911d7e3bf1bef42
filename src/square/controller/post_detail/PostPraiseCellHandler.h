#pragma once

#include "square/controller/handler/PostBaseCellHandler.h"
#include "square/view/PostPraiseCell.h"

// Section 2 of the post detail: the praise row. Its icon praises the post or withdraws the
// praise as the detail's more-menu does; a tap on the row opens the praise list when the
// post has praises at hand. The data is the screen's praise list. Main thread.
class PostPraiseCellHandler : public PostBaseCellHandler, public PostPraiseCellDelegate {
public:
    static constexpr qint64 kSection = 2;

    using PostBaseCellHandler::PostBaseCellHandler;

    quint64 postID() const { return m_postID; }
    void setPostID(quint64 postId) { m_postID = postId; }

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    void postPraise(PostPraiseCell* cell) override;

private:
    quint64 m_postID = 0;
};

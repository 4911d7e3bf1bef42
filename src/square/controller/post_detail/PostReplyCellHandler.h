#pragma once

#include "square/view/PostCommentCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include "uikit/UIAlertView.h"

#include "square/controller/post_detail/detail/PostDetailSupport.h"

class PostReplyViewController;

// The rows of a comment's replies screen, both sections: the comment (PostCommentCell) in
// section 0, one PostReplyCell per reply after it. It starts a reply to the comment or to a
// reply, deletes the comment (tag 112, the screen then closes) or a reply (tag 113) after a
// confirmation, and opens user homes and web links. It never asks its next handler.
// Main thread.
class PostReplyCellHandler : public ZqBaseCellHandler, public PostCommentCellDelegate, public UIAlertViewDelegate {
public:
    static constexpr int kDeleteCommentTag = 112;
    static constexpr int kDeleteReplyTag = 113;

    using ZqBaseCellHandler::ZqBaseCellHandler;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    void replyComment(PostCommentCell* cell) override;
    void deleteComment(PostCommentCell* cell) override;
    void atFriendButtonDidClick(PostCommentCell* cell, quint64 friendId) override;
    // The delete mark of a reply row.
    void askToDeleteReply(quint64 replyId, quint64 commentId);

    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;

    quint64 deleteReplyID = 0;
    quint64 deleteCommentID = 0;

private:
    PostReplyViewController* screen() const;
    void startReply(const QString& name);
    post_detail_support::DeleteConfirmations m_confirmations;
};

#pragma once

#include "square/controller/handler/PostBaseCellHandler.h"
#include "square/view/PostCommentCell.h"

#include "uikit/UIAlertView.h"

#include "square/controller/post_detail/detail/PostDetailSupport.h"

class PostDetailViewController;

// Section 3 of the post detail: one PostCommentCell per comment. It answers the row's taps: a
// delete asks first (tag 110 for a comment, 111 for a reply) and deletes through the screen's
// service; a reply aims the screen's reply input at the comment; a tap on the row or its
// more-replies label opens the comment's replies screen. The data is the comment list.
// Main thread.
class PostCommentCellHandler : public PostBaseCellHandler, public PostCommentCellDelegate, public UIAlertViewDelegate {
public:
    static constexpr qint64 kSection = 3;
    static constexpr int kDeleteCommentTag = 110;
    static constexpr int kDeleteReplyTag = 111;

    using PostBaseCellHandler::PostBaseCellHandler;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    void deleteComment(PostCommentCell* cell) override;
    void replyComment(PostCommentCell* cell) override;
    void moreReply(PostCommentCell* cell) override;
    void commitReply(const std::shared_ptr<ReplyInfo>& reply) override;
    void deleteReply(quint64 replyId, quint64 commentId) override;
    void atFriendButtonDidClick(PostCommentCell* cell, quint64 friendId) override;

    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;

    quint64 deleteReplyID = 0;
    quint64 deleteCommentID = 0;

private:
    PostDetailViewController* screen() const;
    void openReplies(const std::shared_ptr<CommentWithRecentReply>& comment, qint64 floor);
    void aimReply(quint64 commentId, const QString& name);
    post_detail_support::DeleteConfirmations m_confirmations;
};

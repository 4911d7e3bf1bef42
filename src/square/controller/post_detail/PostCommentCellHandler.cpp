#include "square/controller/post_detail/PostCommentCellHandler.h"

#include "square/controller/detail/SquareScreenPush.h"
#include "square/controller/post_detail/PostDetailViewController.h"
#include "square/model/PostInfo.h"
#include "square/model/ReplyInfo.h"
#include "square/model/SquareScopeRecords.h"
#include "square/core/ReplyUserInfo.h"
#include "square/service/LifeSquareCommonAction.h"
#include "square/service/PostService.h"

#include "shell/browser/ZqBrowsableLink.h"

#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include "uikit/UITableView.h"

namespace {

constexpr double kCommentRowDeleteMessageSeconds = 1.5;

using CommentRows = SquareCacheListPtr<CommentWithRecentReply>;

std::shared_ptr<CommentWithRecentReply> commentRowAt(const QVariant& data, qint64 row)
{
    const CommentRows list = data.value<CommentRows>();
    return list && row >= 0 && row < list->count() ? list->objectAtIndex(row) : nullptr;
}

} // namespace

PostDetailViewController* PostCommentCellHandler::screen() const
{
    return dynamic_cast<PostDetailViewController*>(controller());
}

qint64 PostCommentCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section != kSection)
        return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
    const CommentRows list = data.value<CommentRows>();
    return list ? list->count() : 0;
}

double PostCommentCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                       const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    return PostCommentCell::cellHeightForPostCell(commentRowAt(data, indexPath.row()), screen() ? screen()->postInfo() : nullptr);
}

UITableViewCell* PostCommentCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                               const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data) : nullptr;
    auto* cell = dynamic_cast<PostCommentCell*>(tableView->dequeueReusableCellWithIdentifier(PostCommentCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<PostCommentCell>(UITableViewCellStyle::Default, PostCommentCell::kReuseIdentifier);
    const std::shared_ptr<CommentWithRecentReply> comment = commentRowAt(data, indexPath.row());
    const QPointer<UIViewController> page(controller());
    cell->jumpToUserHome = [page](quint64 uid) {
        if (page)
            LifeSquareCommonAction::JumpToUserHome(uid, page);
    };
    cell->jumpToLookPicBlock = [page, comment](const QVariantList&, qsizetype index) {
        if (page && comment && comment->commentInfo && comment->commentInfo->imageURLs)
            LifeSquareCommonAction::JumpToLookImages(*comment->commentInfo->imageURLs, index, page);
    };
    cell->jumpToUrl = [page](const QString& link) {
        if (page)
            zq_browsable_link::openInBrowser(page, link);
    };
    const std::shared_ptr<PostInfo> post = screen() ? screen()->postInfo() : nullptr;
    cell->intFloor = comment && comment->commentInfo ? qint64(comment->commentInfo->offset) : 0;
    cell->setDelegate(this);
    cell->postCreateUserID = post && post->user ? post->user->uid : 0;
    cell->postInfo = post;
    cell->viewController = controller();
    cell->drawCellWithData(comment);
    cell->replyTableView()->reloadData();
    return cell;
}

void PostCommentCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                     const QVariant& data)
{
    if (indexPath.section() != kSection) {
        if (nextHandler())
            nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    const std::shared_ptr<CommentWithRecentReply> comment = commentRowAt(data, indexPath.row());
    if (comment && comment->commentInfo)
        openReplies(comment, qint64(comment->commentInfo->offset));
}

void PostCommentCellHandler::openReplies(const std::shared_ptr<CommentWithRecentReply>& comment, qint64 floor)
{
    const std::shared_ptr<PostInfo> post = screen() ? screen()->postInfo() : nullptr;
    pushSquareScreen(controller(), [&](LifeSquareContract& square) {
        return square.createPostReplyViewController(post, comment->commentInfo, comment->replies, floor);
    });
}

void PostCommentCellHandler::deleteComment(PostCommentCell* cell)
{
    if (post_detail_support::offline() || !cell || !cell->commentInfo())
        return;
    deleteReplyID = cell->commentInfo()->commentId;
    m_confirmations.show(this, QStringLiteral("删除回帖?"), QStringLiteral("回帖将会彻底删除"), kDeleteCommentTag);
}

void PostCommentCellHandler::aimReply(quint64 commentId, const QString& name)
{
    PostDetailViewController* page = screen();
    if (!page || !page->inputComponent())
        return;
    page->setCommentID(commentId);
    page->inputComponent()->setText(platform::format("回复%@:", name));
    page->showSecondInputComponetWith(commentId);
}

void PostCommentCellHandler::replyComment(PostCommentCell* cell)
{
    if (cell && cell->commentInfo())
        aimReply(cell->commentInfo()->commentId, cell->commentInfo()->user ? cell->commentInfo()->user->username : QString());
}

void PostCommentCellHandler::moreReply(PostCommentCell* cell)
{
    if (cell && cell->commentWithReply() && cell->commentInfo())
        openReplies(cell->commentWithReply(), cell->intFloor);
}

void PostCommentCellHandler::commitReply(const std::shared_ptr<ReplyInfo>& reply)
{
    if (reply)
        aimReply(reply->commentId, reply->user ? reply->user->username : QString());
}

void PostCommentCellHandler::deleteReply(quint64 replyId, quint64 commentId)
{
    if (post_detail_support::offline())
        return;
    deleteReplyID = replyId;
    deleteCommentID = commentId;
    m_confirmations.show(this, QStringLiteral("删除评论?"), QStringLiteral("评论将会彻底删除"), kDeleteReplyTag);
}

void PostCommentCellHandler::atFriendButtonDidClick(PostCommentCell*, quint64 friendId)
{
    LifeSquareCommonAction::JumpToUserHome(friendId, controller());
}

void PostCommentCellHandler::clickedButtonAtIndex(UIAlertView* alert, int buttonIndex)
{
    m_confirmations.answered(alert);
    PostDetailViewController* page = screen();
    if (!alert || buttonIndex != 1 || !page || !page->postService())
        return;
    const QPointer<PostDetailViewController> guard(page);
    const auto failed = [](const QString& text) { ProgressHUDEx::instance().showMsg(text, false, kCommentRowDeleteMessageSeconds); };
    const auto reload = [guard] {
        if (guard)
            guard->contentTableView()->reloadSections({int(kSection)}, UITableViewRowAnimation::None);
    };
    if (alert->tag() == kDeleteCommentTag) {
        const quint64 postId = page->postInfo() ? page->postInfo()->postId : page->postID();
        page->postService()->commentDeleteByPostID(postId, deleteReplyID, reload, failed);
    } else if (alert->tag() == kDeleteReplyTag) {
        page->postService()->replyDeleteByID(
            deleteReplyID, deleteCommentID,
            [reload] {
                ProgressHUDEx::instance().showMsg(QStringLiteral("删除成功"), false, kCommentRowDeleteMessageSeconds);
                reload();
            },
            failed);
    }
}

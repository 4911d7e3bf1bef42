#include "square/controller/post_detail/PostReplyCellHandler.h"

#include "square/controller/PostReplyViewController.h"
#include "square/model/PostInfo.h"
#include "square/model/ReplyInfo.h"
#include "square/core/ReplyUserInfo.h"
#include "square/service/LifeSquareCommonAction.h"
#include "square/service/PostService.h"
#include "square/view/PostReplyCell.h"

#include "shell/browser/ZqBrowsableLink.h"

#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

namespace {

constexpr double kReplyRowDeleteMessageSeconds = 1.5;

using ReplyRows = SquareCacheListPtr<Reply>;

std::shared_ptr<ReplyInfo> replyRowAt(const QVariant& data, qint64 row)
{
    const ReplyRows list = data.value<ReplyRows>();
    if (!list || row < 0 || row >= list->count() || !list->objectAtIndex(row))
        return nullptr;
    return list->objectAtIndex(row)->replyInfo;
}

} // namespace

PostReplyViewController* PostReplyCellHandler::screen() const
{
    return dynamic_cast<PostReplyViewController*>(controller());
}

qint64 PostReplyCellHandler::numberOfRowsInSection(UITableView*, qint64 section, const QVariant& data)
{
    if (section == PostReplyViewController::kCommentSection)
        return data.value<std::shared_ptr<CommentWithRecentReply>>() ? 1 : 0;
    const ReplyRows list = data.value<ReplyRows>();
    return list ? list->count() : 0;
}

double PostReplyCellHandler::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath, const QVariant& data)
{
    const std::shared_ptr<PostInfo> post = screen() ? screen()->postInfo() : nullptr;
    if (indexPath.section() == PostReplyViewController::kCommentSection)
        return PostCommentCell::cellHeightForPostCell(data.value<std::shared_ptr<CommentWithRecentReply>>(), post);
    return PostReplyCell::cellHeightForReplyCell(replyRowAt(data, indexPath.row()), post);
}

UITableViewCell* PostReplyCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                             const QVariant& data)
{
    PostReplyViewController* page = screen();
    const QPointer<UIViewController> guard(controller());
    const auto openLink = [guard](const QString& link) {
        if (guard)
            zq_browsable_link::openInBrowser(guard, link);
    };
    const auto openHome = [guard](quint64 uid) {
        if (!guard)
            return;
        LOG_INFO("跳转到个人主页%llu", uid);
        LifeSquareCommonAction::JumpToUserHome(uid, guard);
    };
    if (indexPath.section() == PostReplyViewController::kCommentSection) {
        auto* cell = dynamic_cast<PostCommentCell*>(tableView->dequeueReusableCellWithIdentifier(PostCommentCell::kReuseIdentifier));
        if (!cell)
            cell = ZqBaseTableViewCell::create<PostCommentCell>(UITableViewCellStyle::Default, PostCommentCell::kReuseIdentifier);
        cell->jumpToUserHome = openHome;
        cell->jumpToUrl = openLink;
        cell->postInfo = page ? page->postInfo() : nullptr;
        cell->intFloor = page ? page->floorNumber() : 0;
        cell->drawCellWithData(data.value<std::shared_ptr<CommentWithRecentReply>>());
        cell->setDelegate(this);
        return cell;
    }
    auto* cell = dynamic_cast<PostReplyCell*>(tableView->dequeueReusableCellWithIdentifier(PostReplyCell::kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<PostReplyCell>(UITableViewCellStyle::Default, PostReplyCell::kReuseIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Qt::transparent);
        cell->contentView()->setBackgroundColor(Qt::transparent);
        cell->jumpToUserHome = openHome;
        cell->jumpToUrl = openLink;
        cell->setCommenInfo(page ? page->commentInfo() : nullptr);
        const QPointer<UIViewController> owner(controller());
        cell->deleteReply = [this, owner](quint64 replyId, quint64 commentId) {
            if (owner)
                askToDeleteReply(replyId, commentId);
        };
    }
    const std::shared_ptr<ReplyInfo> reply = replyRowAt(data, indexPath.row());
    cell->setPostInfo(page ? page->postInfo() : nullptr);
    cell->setReplyInfo(reply);
    cell->drawCellWithData(reply);
    return cell;
}

void PostReplyCellHandler::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath, const QVariant& data)
{
    if (indexPath.section() == PostReplyViewController::kCommentSection)
        return;
    if (const std::shared_ptr<ReplyInfo> reply = replyRowAt(data, indexPath.row()))
        startReply(reply->user ? reply->user->username : QString());
}

void PostReplyCellHandler::startReply(const QString& name)
{
    PostReplyViewController* page = screen();
    if (!page || !page->inputComponent())
        return;
    page->inputComponent()->setText(platform::format("回复%@:", name));
    page->inputComponent()->showInputPanel();
}

void PostReplyCellHandler::replyComment(PostCommentCell* cell)
{
    if (cell && cell->commentInfo())
        startReply(cell->commentInfo()->user ? cell->commentInfo()->user->username : QString());
}

void PostReplyCellHandler::deleteComment(PostCommentCell*)
{
    if (post_detail_support::offline())
        return;
    m_confirmations.show(this, QStringLiteral("删除回帖?"), QStringLiteral("回帖将会彻底删除"), kDeleteCommentTag);
}

void PostReplyCellHandler::askToDeleteReply(quint64 replyId, quint64 commentId)
{
    if (post_detail_support::offline())
        return;
    deleteReplyID = replyId;
    deleteCommentID = commentId;
    m_confirmations.show(this, QStringLiteral("删除评论?"), QStringLiteral("评论将会彻底删除"), kDeleteReplyTag);
}

void PostReplyCellHandler::atFriendButtonDidClick(PostCommentCell*, quint64 friendId)
{
    LifeSquareCommonAction::JumpToUserHome(friendId, controller());
}

void PostReplyCellHandler::clickedButtonAtIndex(UIAlertView* alert, int buttonIndex)
{
    m_confirmations.answered(alert);
    PostReplyViewController* page = screen();
    if (!alert || buttonIndex != 1 || !page || !page->postService())
        return;
    const QPointer<PostReplyViewController> guard(page);
    const auto failed = [](const QString& text) { ProgressHUDEx::instance().showMsg(text, false, kReplyRowDeleteMessageSeconds); };
    if (alert->tag() == kDeleteCommentTag) {
        // Opened from a message box the screen has no post: the comment names it.
        const std::shared_ptr<CommentInfo> comment = page->commentInfo();
        const quint64 postId = page->postInfo() ? page->postInfo()->postId
                                                : (comment ? comment->businessId.toULongLong() : 0);
        page->postService()->commentDeleteByPostID(
            postId, page->commentId(),
            [guard] {
                if (guard && guard->navigationController())
                    guard->navigationController()->popViewControllerAnimated(true);
            },
            failed);
    } else if (alert->tag() == kDeleteReplyTag) {
        page->postService()->replyDeleteByID(
            deleteReplyID, deleteCommentID,
            [guard] {
                ProgressHUDEx::instance().showMsg(QStringLiteral("删除成功"), false, kReplyRowDeleteMessageSeconds);
                if (guard)
                    guard->contentTableView()->reloadData();
            },
            failed);
    }
}

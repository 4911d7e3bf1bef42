#include "square/controller/post_detail/PostDetailChain.h"

#include "square/controller/PostReplyViewController.h"
#include "square/controller/post_detail/PostCommentCellHandler.h"
#include "square/controller/post_detail/PostDetailContentCellHandler.h"
#include "square/controller/post_detail/PostDetailViewController.h"
#include "square/controller/post_detail/PostPraiseCellHandler.h"
#include "square/controller/post_detail/PostReplyCellHandler.h"
#include "square/controller/post_detail/PostTopicFromCellHandler.h"

namespace post_detail_chain {

PostDetailViewController* createPostDetailViewController(quint64 postId, bool isScrollToComment)
{
    auto* screen = ZqBaseViewController::create<PostDetailViewController>();
    screen->setPostID(postId);
    screen->setIsScrollToComment(isScrollToComment);
    auto content = std::make_unique<PostDetailContentCellHandler>(screen, nullptr);
    content->setPostService(screen->postService());
    auto comments = std::make_unique<PostCommentCellHandler>(screen, std::move(content));
    auto praise = std::make_unique<PostPraiseCellHandler>(screen, std::move(comments));
    praise->setPostID(postId);
    screen->setCellHandler(std::make_unique<PostTopicFromCellHandler>(screen, std::move(praise)));
    return screen;
}

PostReplyViewController* createPostReplyViewController(const std::shared_ptr<PostInfo>& post,
                                                       const std::shared_ptr<CommentInfo>& comment,
                                                       const QList<std::shared_ptr<ReplyInfo>>& replies, qint64 floor)
{
    if (!comment)
        return nullptr;
    auto* screen = ZqBaseViewController::create<PostReplyViewController>();
    screen->setPostInfo(post);
    screen->setCommentInfo(comment);
    screen->setReplyInfoArray(replies);
    screen->setFloorNumber(floor);
    auto comments = std::make_unique<PostCommentCellHandler>(screen, nullptr);
    screen->setCellHandler(std::make_unique<PostReplyCellHandler>(screen, std::move(comments)));
    return screen;
}

} // namespace post_detail_chain

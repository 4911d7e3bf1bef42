#pragma once

#include <QtGlobal>

#include <QList>

#include <memory>

class PostDetailViewController;
class PostReplyViewController;
struct PostInfo;
struct CommentInfo;
struct ReplyInfo;

// Builds the post detail screens with their cell-handler chains. Main thread.
namespace post_detail_chain {

// The post detail for the post id, its chain from the head: the scope row, the praise row, the
// comment rows, then the post itself (given the screen's service).
PostDetailViewController* createPostDetailViewController(quint64 postId, bool isScrollToComment);

// The replies screen of the comment: its chain the reply rows, then the comment rows (never
// asked). `post` is none when opened from a message box.
PostReplyViewController* createPostReplyViewController(const std::shared_ptr<PostInfo>& post,
                                                       const std::shared_ptr<CommentInfo>& comment,
                                                       const QList<std::shared_ptr<ReplyInfo>>& replies, qint64 floor);

} // namespace post_detail_chain

#pragma once

#include <QtGlobal>

class PostDetailViewController;

// Builds the post detail screens with their cell-handler chains. Main thread.
namespace post_detail_chain {

// The post detail for the post id, its chain from the head: the scope row, the comment rows,
// then the post itself (given the screen's service).
PostDetailViewController* createPostDetailViewController(quint64 postId, bool isScrollToComment);

} // namespace post_detail_chain

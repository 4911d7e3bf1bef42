#pragma once

#include "square/model/PostInfo.h"

#include "platform/DispatchQueue.h"

#include "testsupport/Wait.h"

#include "uikittest/UIKitTestSupport.h"

#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Posts and comments for drawing cards (post `id` is by user 1000 + id, comment `id` by user
// 2000 + id), and the gallery shot of what the window shows.
namespace post_card_fixtures {

inline std::shared_ptr<PostInfo> makePost(quint64 id, const QString& name, const QString& text, QStringList pictures = {})
{
    auto post = std::make_shared<PostInfo>();
    post->postId = id;
    post->user = std::make_shared<SquareUserInfo>();
    post->user->uid = 1000 + id;
    post->user->nickname = name;
    post->scope = std::make_shared<ScopeInfo>();
    post->setArticle(text);
    post->imageURLs = std::move(pictures);
    post->praiseNum = 12345;
    post->commentNum = 3;
    post->time = 1'700'000'000'000;
    return post;
}

inline std::shared_ptr<CommentInfo> makeComment(quint64 id, const QString& name, const QString& text,
                                                std::optional<QStringList> pictures = std::nullopt)
{
    auto comment = std::make_shared<CommentInfo>();
    comment->commentId = id;
    comment->user = std::make_shared<ReplyUserInfo>();
    comment->user->uid = 2000 + id;
    comment->user->username = name;
    comment->setContent(text);
    comment->imageURLs = std::move(pictures);
    return comment;
}

// Views over a document's runs are placed on the main queue once it has drawn, so a screen is
// drawn, the queue run, then grabbed.
inline QImage galleryShot(const QString& name)
{
    uikittest::grabScreen();
    auto done = std::make_shared<bool>(false);
    platform::DispatchQueue::main()->async([done] { *done = true; });
    EXPECT_TRUE(testsupport::waitUntil([done] { return *done; }));
    return uikittest::saveGalleryImage(name);
}

} // namespace post_card_fixtures

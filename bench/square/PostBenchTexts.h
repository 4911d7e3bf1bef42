#pragma once

#include "square/model/PostInfo.h"

#include <QList>
#include <QString>

#include <memory>

// The texts of the post card benchmarks: a post with a mention, a smiley and a link, and its
// comments by floor.
namespace post_bench_texts {

inline QString postText(int i)
{
    return QStringLiteral("<M %1>@同学%2</M> 周末一起去图书馆吗[小脸]三楼新开了讨论区，还有咖啡和很多新书，"
                          "详情见 https://example.com/post/%2 欢迎大家一起来")
        .arg(100000 + i)
        .arg(i);
}

inline QString commentText(int i, int floor)
{
    return QStringLiteral("第%1楼：我也去[小猫]，靠窗的位置最好，记得带学生证 %2").arg(floor).arg(i);
}

// Post i by its author, with the text above.
inline std::shared_ptr<PostInfo> benchPost(int i)
{
    auto post = std::make_shared<PostInfo>();
    post->postId = quint64(i + 1);
    post->user = std::make_shared<SquareUserInfo>();
    post->user->nickname = QStringLiteral("作者%1").arg(i);
    post->setArticle(postText(i));
    return post;
}

// The two newest comments of post i, floors 1 and 2.
inline QList<std::shared_ptr<CommentInfo>> benchComments(int i)
{
    QList<std::shared_ptr<CommentInfo>> comments;
    for (int floor = 1; floor <= 2; ++floor) {
        auto comment = std::make_shared<CommentInfo>();
        comment->user = std::make_shared<ReplyUserInfo>();
        comment->user->username = QStringLiteral("回帖人%1").arg(floor);
        comment->setContent(commentText(i, floor));
        comments.append(comment);
    }
    return comments;
}

} // namespace post_bench_texts

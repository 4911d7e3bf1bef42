#pragma once

#include <QString>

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

} // namespace post_bench_texts

#pragma once

#include "square/LifeSquareInterface.h"
#include "square/model/CommunityInfo.h"
#include "square/model/CommunityRecords.h"
#include "square/model/PostInfo.h"

#include "uikit/UIViewController.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

// Pages and records as the stand-in backend sends them, and a square interface that records
// the screens it is asked for, for the community and team screen tests.
namespace community_test {

using namespace Qt::StringLiterals;

inline QJsonObject communityForumPost(qint64 id, const QString& text, qint64 comments = 0)
{
    return QJsonObject{{u"tid"_s, id},
                       {u"root_tid"_s, id},
                       {u"content"_s, text},
                       {u"article"_s, text},
                       {u"replys"_s, comments},
                       {u"post_time"_s, qint64(1'700'000'000'000)},
                       {u"user_info"_s, QJsonObject{{u"uid"_s, qint64(100001)}, {u"nickname"_s, u"张磊"_s}}}};
}

// A community's hot posts: `count` posts with ids from `firstId`.
inline QJsonObject communityHotPage(int count, qint64 firstId = 880001)
{
    QJsonArray posts;
    for (int i = 0; i < count; ++i)
        posts.append(communityForumPost(firstId + i, u"热帖 %1"_s.arg(i + 1)));
    return QJsonObject{{u"total"_s, count}, {u"count"_s, count}, {u"posts"_s, posts}};
}

// A page of a scope's post list: `count` posts with ids from `firstId`, each one step older.
inline QJsonObject communityListPage(int count, qint64 firstId, qint64 newestActive = 1'700'000'900'000)
{
    QJsonArray data;
    for (int i = 0; i < count; ++i)
        data.append(QJsonObject{{u"active"_s, newestActive - i}, {u"post"_s, communityForumPost(firstId + i, u"帖子 %1"_s.arg(firstId + i))}});
    const qint64 oldest = count > 0 ? newestActive - count + 1 : 0;
    return QJsonObject{{u"total"_s, count}, {u"count"_s, count}, {u"max_ts"_s, count > 0 ? newestActive : 0},
                       {u"min_ts"_s, oldest}, {u"data"_s, data}};
}

inline QJsonObject communityDetailReply(qint64 id, qint64 role, qint64 imGroupId = 5001)
{
    return QJsonObject{{u"id"_s, id},          {u"name"_s, u"数学圈"_s},  {u"intro"_s, u"聊聊数学圈"_s},
                       {u"avatar"_s, u""_s}, {u"members_total"_s, 12}, {u"role"_s, role},
                       {u"im_gid"_s, imGroupId}};
}

// Records the screens not built here that the community screens ask for, and answers a plain
// screen for each.
class CommunityRecordingSquare : public LifeSquareInterface {
public:
    UIViewController* createPostEditorViewController(quint64 scopeId, bool isTeamOrCommunity) override
    {
        return record(u"editor %1 %2"_s.arg(scopeId).arg(int(isTeamOrCommunity)));
    }
    UIViewController* createPostDetailViewControllerWithPostInfo(
        const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentWithRecentReply>>& comments, bool) override
    {
        return record(u"post %1 comments %2"_s.arg(post ? post->postId : 0).arg(comments.size()));
    }
    UIViewController* CreateApplyToJionCommunityViewControllerWithCommunityInfo(const std::shared_ptr<CommunityInfo>& info,
                                                                               bool isApplyToJion) override
    {
        return record(u"apply %1 %2"_s.arg(info ? info->communityId : 0).arg(int(isApplyToJion)));
    }
    UIViewController* CreateCommunityDetailInfoViewControllerWithCommunityDetailInfo(
        const std::shared_ptr<CommunityDetailInfo>&, quint64 communityId) override
    {
        return record(u"info %1"_s.arg(communityId));
    }

    QStringList calls;

private:
    UIViewController* record(const QString& call)
    {
        calls << call;
        return new UIViewController();
    }
};

} // namespace community_test

#pragma once

#include "square/model/CommunityInfo.h"
#include "square/model/PostInfo.h"
#include "square/model/SquareInfo.h"
#include "square/model/SquareScopeRecords.h"

#include <QList>
#include <QString>

#include <memory>

// Home records made by hand for the square home's row and page tests.
namespace home_fixtures {

using namespace Qt::StringLiterals;

inline std::shared_ptr<BannerInfo> homeBanner(qint64 type, quint64 id, const QString& name)
{
    auto info = std::make_shared<BannerInfo>();
    info->scopeType = type;
    info->scopeId = id;
    info->name = name;
    return info;
}

inline QList<std::shared_ptr<BannerInfo>> homeBanners(int count)
{
    QList<std::shared_ptr<BannerInfo>> list;
    for (int index = 0; index < count; ++index)
        list << homeBanner(BannerInfo::ScopeTypeTeam, quint64(index + 1), u"b%1"_s.arg(index));
    return list;
}

inline std::shared_ptr<HotPost> homeHotPost(const QString& nickname, const QString& source, qint64 scopeType = ScopeInfo::TypeCommunity,
                                 quint64 role = 0)
{
    auto post = std::make_shared<PostInfo>();
    post->postId = 42;
    post->user = std::make_shared<SquareUserInfo>();
    post->user->uid = 7;
    post->user->nickname = nickname;
    post->scope = std::make_shared<ScopeInfo>();
    post->scope->scopeId = 9;
    post->scope->name = source;
    post->scope->type = scopeType;
    post->scope->role = role;
    post->article = u"今天食堂的新菜很好吃"_s;
    auto hot = std::make_shared<HotPost>();
    hot->heat = 12.34;
    hot->post = post;
    return hot;
}

inline std::shared_ptr<CommunityInfo> homeCommunity(quint64 id, qint64 role, quint64 members = 5)
{
    auto info = std::make_shared<CommunityInfo>();
    info->communityId = id;
    info->name = u"团体%1"_s.arg(id);
    info->intro = u"简介"_s;
    info->role = role;
    info->membersTotal = members;
    return info;
}

inline std::shared_ptr<TeamInfo> homeTeam(quint64 id)
{
    auto info = std::make_shared<TeamInfo>();
    info->teamId = id;
    info->name = u"小组%1"_s.arg(id);
    info->intro = u"一起跑步"_s;
    info->followTotal = 12;
    return info;
}

} // namespace home_fixtures

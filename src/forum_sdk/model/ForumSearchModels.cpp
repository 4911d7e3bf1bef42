#include "forum_sdk/model/ForumSearchModels.h"

using namespace Qt::StringLiterals;
using forum::key;

std::vector<ZEBJSONProperty<ForumComplexSearchResult>> ForumComplexSearchResult::makeJSONKeyPaths()
{
    using T = ForumComplexSearchResult;
    return {key(u"teamTotal"_s, u"teamtotal"_s, &T::teamTotal),
            forum::nestedArray<ForumTeamInfo>(u"teamArr"_s, u"team"_s, &T::teamArr),
            key(u"communityTotal"_s, u"communitytotal"_s, &T::communityTotal),
            forum::nestedArray<ForumCommunityInfo>(u"communityArr"_s, u"community"_s, &T::communityArr),
            key(u"postTotal"_s, u"posttotal"_s, &T::postTotal),
            forum::nestedArray<ForumPostInfo>(u"postArr"_s, u"post"_s, &T::postArr)};
}

std::vector<ZEBJSONProperty<ForumSearchPost>> ForumSearchPost::makeJSONKeyPaths()
{
    return {key(u"postId"_s, u"id"_s, &ForumSearchPost::postId),
            key(u"matchText"_s, u"match_text"_s, &ForumSearchPost::matchText),
            forum::nested(u"post"_s, u"post"_s, &ForumSearchPost::post)};
}

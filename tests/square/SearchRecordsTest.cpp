// The search records: a found post built from the forum's search hit, the complex search result,
// and the lists read from JSON.
#include "square/model/SearchRecords.h"

#include "shell/image/ImageSaveNetRequest.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString searchThumb(quint64 fileId)
{
    return ImageSaveNetRequest::thumbImageFullURLWithFileId(QString::number(fileId), 160);
}

std::shared_ptr<ForumFileInfo> forumFile(quint64 fileId, qint64 type)
{
    auto info = std::make_shared<ForumFileInfo>();
    info->fileId = fileId;
    info->type = type;
    return info;
}

ForumSearchPost forumSearchHit(const QString& scopeName, qint64 scopeType)
{
    auto post = std::make_shared<ForumPostInfo>();
    post->postId = 77;
    post->content = u"正文"_s;
    post->heat = 12.5;
    post->replyNum = 4;
    post->praiseNum = 2;
    post->user = ForumUserInfo{};
    post->user->uid = 100001;
    post->user->nickname = u"张磊"_s;
    post->scope = std::make_shared<ForumScopeInfo>();
    post->scope->scopeId = 9;
    post->scope->type = scopeType;
    post->scope->name = scopeName;
    post->scope->avatarId = 31;
    post->scope->role = 3;
    post->files = QList<std::shared_ptr<ForumFileInfo>>{forumFile(501, 0), forumFile(502, 1), forumFile(503, 0)};
    ForumSearchPost hit;
    hit.postId = 77;
    hit.matchText = u"校园 <M 100002>@王刚</M>"_s;
    hit.post = post;
    return hit;
}

QVariantMap searchRecordJson(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object().toVariantMap();
}

TEST(SearchRecordsTest, AFoundPostShowsThumbnailsOfItsPicturesAndACutScopeName)
{
    struct Case {
        QString scopeName;
        qint64 forumType;
        QString shownName;
        qint64 scopeType;
    } const cases[] = {
        {u"篮球圈"_s, 16, u"篮球圈"_s, ScopeInfo::TypeCommunity},
        {u"一二三四五六七八九十壹贰"_s, 8, u"一二三四五六七八九十..."_s, ScopeInfo::TypeTeam},
        {u"abcdefghijklmnopqrst"_s, 8, u"abcdefghijklmnopqrst"_s, ScopeInfo::TypeTeam},
        {u"abcdefghijklmnopqrstu"_s, 32, u"abcdefghijklmnopqrst..."_s, ScopeInfo::TypeCommunity},
        {QString(), 16, QString(), ScopeInfo::TypeCommunity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scopeName.toStdString());
        const auto found = SearchPost::initWithForumPost(forumSearchHit(c.scopeName, c.forumType));
        ASSERT_TRUE(found && found->post && found->post->scope && found->post->user);
        EXPECT_EQ(found->postId, 77u);
        EXPECT_EQ(found->heat, 12.5);
        EXPECT_EQ(found->post->scope->name, c.shownName);
        EXPECT_EQ(found->post->scope->type, c.scopeType);
        EXPECT_EQ(found->post->scope->avatar, searchThumb(31));
        EXPECT_EQ(found->post->scope->role, 3u);
        // Pictures only, in file order; the voice file is left out.
        EXPECT_EQ(found->post->imageURLs, (QStringList{searchThumb(501), searchThumb(503)}));
        EXPECT_EQ(found->post->commentNum, 4u);
        EXPECT_EQ(found->post->article, u"正文"_s);
        EXPECT_EQ(found->post->user->nickname, u"张磊"_s);
    }
}

TEST(SearchRecordsTest, AFoundPostsDocumentFollowsItsMatchedText)
{
    const auto found = SearchPost::initWithForumPost(forumSearchHit(u"圈"_s, 16));
    const STDocumentPtr document = found->document();
    ASSERT_TRUE(document);
    EXPECT_FALSE(document->childElements().isEmpty());
    EXPECT_EQ(found->document(), document); // kept while the text stays
    found->matchText = u"别的"_s;
    EXPECT_NE(found->document(), document);
}

TEST(SearchRecordsTest, TheComplexSearchResultKeepsEachKindInOrder)
{
    ForumComplexSearchResult forum;
    forum.teamTotal = 4;
    forum.communityTotal = 5;
    forum.postTotal = 6;
    auto team = std::make_shared<ForumTeamInfo>();
    team->teamId = 3;
    team->name = u"小组"_s;
    team->avatar = 88;
    team->membernum = 12;
    forum.teamArr = QList<std::shared_ptr<ForumTeamInfo>>{team};
    auto community = std::make_shared<ForumCommunityInfo>();
    community->communityId = 102;
    community->avatar = u"key"_s;
    community->membersTotal = 7;
    community->imGroupId = 900001;
    forum.communityArr = QList<std::shared_ptr<ForumCommunityInfo>>{community};
    auto first = std::make_shared<ForumPostInfo>();
    first->postId = 1;
    auto second = std::make_shared<ForumPostInfo>();
    second->postId = 2;
    forum.postArr = QList<ForumPostInfoPtr>{first, second};

    const auto result = ComplexSearchResult::initWithForumComplexSearchResult(forum);
    EXPECT_EQ(result->teamTotal, 4u);
    EXPECT_EQ(result->communityTotal, 5u);
    EXPECT_EQ(result->postTotal, 6u);
    ASSERT_EQ(result->teamArr.size(), 1);
    EXPECT_EQ(result->teamArr.at(0)->avatar, ImageSaveNetRequest::originalImageFullURLWithFileId(u"88"_s));
    EXPECT_EQ(result->teamArr.at(0)->followTotal, 12u);
    ASSERT_EQ(result->communityArr.size(), 1);
    EXPECT_EQ(result->communityArr.at(0)->avatar, u"key"_s);
    EXPECT_EQ(result->communityArr.at(0)->imGroupId, 900001u);
    ASSERT_EQ(result->postArr.size(), 2);
    EXPECT_EQ(result->postArr.at(1)->postId, 2u);
}

TEST(SearchRecordsTest, ListsReadFromJSON)
{
    platform::Error error;
    auto words = CommonList::initWithListModelClass<HotWordList>(
        forum::modelClass<HotWordInfo>(), searchRecordJson(R"({"total": 2, "list": [{"keywords": "篮球", "hits": 3}, {"keywords": "足球"}]})"),
        &error);
    ASSERT_TRUE(words);
    ASSERT_EQ(words->hotWords().size(), 2);
    EXPECT_EQ(words->hotWords().at(0)->keyWord, u"篮球"_s);
    EXPECT_EQ(words->hotWords().at(0)->hit, 3.0);
    EXPECT_EQ(words->hotWords().at(1)->hit, 0.0);

    auto empty = CommonList::initWithListModelClass<SearchCommunityList>(forum::modelClass<CommunityDetailInfo>(),
                                                                         searchRecordJson(R"({"total": 0, "list": [], "words": []})"), &error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->total, 0u);
    EXPECT_TRUE(empty->communities().isEmpty());

    auto scopes = forum::mapObject<SearchScopeList>(
        searchRecordJson(R"({"search_total": 9, "scopes": [{"id": 5, "type": 1, "name": "队", "intro": "简介", "total": 3}]})"));
    ASSERT_TRUE(scopes);
    EXPECT_EQ(scopes.value()->total, 9u);
    ASSERT_EQ(scopes.value()->scopes.size(), 1);
    EXPECT_EQ(scopes.value()->scopes.at(0)->scopeId, 5u);
    EXPECT_EQ(scopes.value()->scopes.at(0)->type, ScopeInfo::TypeTeam);
    EXPECT_EQ(scopes.value()->scopes.at(0)->intro, u"简介"_s);
    EXPECT_EQ(scopes.value()->scopes.at(0)->total, 3u);
}

} // namespace

// The home records: their key tables and transformers, the JSON form the stored copy keeps, and
// the post record built from a forum post.
#include "square/model/CommunityLists.h"
#include "square/model/SquareInfo.h"

#include "foundation/category/JsonExt.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QVariant json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).toVariant();
}

template<typename T>
std::shared_ptr<T> mapped(const QVariant& value)
{
    auto result = forum::mapObject<T>(value);
    EXPECT_TRUE(result) << "no record";
    return result ? std::move(result).value() : nullptr;
}

} // namespace

TEST(SquareRecordsTest, BannerKindsComeFromTheTypeTextAlone)
{
    struct Case {
        const char* json;
        qint64 kind;
    } const cases[] = {
        {R"({"type": "team", "scope_id": 9})", BannerInfo::ScopeTypeTeam},
        {R"({"type": "community", "scope_id": 9})", BannerInfo::ScopeTypeCommunity},
        {R"({"type": "welcome", "scope_id": 9})", BannerInfo::ScopeTypeWelcome},
        // Unknown and malformed kinds open nothing.
        {R"({"type": "Welcome", "scope_id": 9})", BannerInfo::ScopeTypeNone},
        {R"({"type": "activity", "scope_id": 9})", BannerInfo::ScopeTypeNone},
        {R"({"type": "", "scope_id": 9})", BannerInfo::ScopeTypeNone},
        {R"({"type": 3, "scope_id": 9})", BannerInfo::ScopeTypeNone},
        {R"({"type": 2, "scope_id": 9})", BannerInfo::ScopeTypeNone},
        {R"({"type": ["welcome"], "scope_id": 9})", BannerInfo::ScopeTypeNone},
        {R"({"type": {"kind": "team"}, "scope_id": 9})", BannerInfo::ScopeTypeNone},
        {R"({"type": null, "scope_id": 9})", BannerInfo::ScopeTypeNone},
        {R"({"scope_id": 9})", BannerInfo::ScopeTypeNone},
    };
    for (const Case& c : cases) {
        const auto banner = mapped<BannerInfo>(json(c.json));
        ASSERT_TRUE(banner) << c.json;
        EXPECT_EQ(banner->scopeType, c.kind) << c.json;
        EXPECT_EQ(banner->scopeId, 9u) << c.json;
    }
    // Written back: the three server kinds by name, every other kind as null.
    for (const auto& [kind, written] : std::vector<std::pair<qint64, QVariant>>{
             {1, u"team"_s}, {2, u"community"_s}, {3, u"welcome"_s}, {4, QVariant::fromValue(nullptr)}, {0, QVariant::fromValue(nullptr)}}) {
        BannerInfo banner;
        banner.scopeType = kind;
        EXPECT_EQ(banner.JSONDictionary().value(u"type"_s), written) << kind;
    }
}

TEST(SquareRecordsTest, ScopeTypesAndCommunityRolesKeepOnlyTheirKnownNumbers)
{
    struct Case {
        const char* value;
        qint64 scopeType;
        qint64 communityRole;
    } const cases[] = {
        {"1", 1, 1}, {"2", 2, 2}, {"3", 0, 3}, {"0", 0, 0}, {"4", 0, 0}, {"\"2\"", 0, 0},
    };
    for (const Case& c : cases) {
        const QByteArray scope = "{\"id\": 5, \"type\": " + QByteArray(c.value) + "}";
        const QByteArray community = "{\"id\": 5, \"role\": " + QByteArray(c.value) + "}";
        const auto scopeInfo = mapped<ScopeInfo>(json(scope.constData()));
        const auto communityInfo = mapped<CommunityInfo>(json(community.constData()));
        ASSERT_TRUE(scopeInfo && communityInfo);
        EXPECT_EQ(scopeInfo->type, c.scopeType) << c.value;
        EXPECT_EQ(communityInfo->role, c.communityRole) << c.value;
        EXPECT_EQ(communityInfo->communityId, 5u);
    }
}

TEST(SquareRecordsTest, MissingListsReadAsEmptyLists)
{
    const auto reply = mapped<NetSquareInfo>(json(R"({"banner": [{"type": "team", "scope_id": 1}]})"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->banners.size(), 1);
    EXPECT_TRUE(reply->hotPosts.isEmpty());
    EXPECT_TRUE(reply->communities.isEmpty());
    EXPECT_TRUE(reply->squareTeams.isEmpty());

    const auto record = SquareInfo::fromJSON(json(R"({"banners": [], "posts": [], "communities": []})"));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->teams.isEmpty());
    EXPECT_FALSE(SquareInfo::fromJSON(json("[1, 2]"))) << "a list is no record";
}

TEST(SquareRecordsTest, AHomeRecordSurvivesItsStoredText)
{
    SquareInfo record;
    for (const auto& [kind, id, name] : std::vector<std::tuple<qint64, quint64, QString>>{
             {1, 11, u"篮球队"_s}, {2, 12, u"摄影社"_s}, {3, 0, u"迎新"_s}, {4, 0, u"“沃”在枫屿"_s}}) {
        auto banner = std::make_shared<BannerInfo>();
        banner->scopeType = kind;
        banner->scopeId = id;
        banner->name = name;
        banner->avatar = u"picture-"_s + QString::number(kind);
        record.banners << banner;
    }
    auto hot = std::make_shared<HotPost>();
    hot->heat = 12.5;
    hot->post = std::make_shared<PostInfo>();
    hot->post->postId = 9007199254740993ull; // beyond a double's exact range
    hot->post->article = u"周末去爬山"_s;
    hot->post->isMoreArticle = true;
    hot->post->imageURLs = {u"https://img/1"_s, u"https://img/2"_s};
    hot->post->time = 1700000000123ull;
    hot->post->user = std::make_shared<SquareUserInfo>();
    hot->post->user->uid = 100001;
    hot->post->user->nickname = u"张磊"_s;
    hot->post->scope = std::make_shared<ScopeInfo>();
    hot->post->scope->scopeId = 102;
    hot->post->scope->type = ScopeInfo::TypeCommunity;
    hot->post->scope->role = 2;
    record.posts << hot;
    auto community = std::make_shared<CommunityInfo>();
    community->communityId = 102;
    community->name = u"摄影社"_s;
    community->membersTotal = 30;
    community->role = CommunityRoleManager;
    community->imGroupId = 900001;
    record.communities << community;
    auto team = std::make_shared<TeamInfo>();
    team->teamId = 7;
    team->name = u"羽毛球"_s;
    team->followTotal = 4;
    team->role = TeamRoleCreater;
    record.teams << team;

    const QString text = JSONRepresentationExt(record.JSONDictionary());
    ASSERT_FALSE(text.isEmpty());
    const auto read = SquareInfo::fromJSON(JSONValueExt(text));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->banners.size(), 4);
    EXPECT_EQ(read->banners[0]->scopeType, 1);
    EXPECT_EQ(read->banners[1]->scopeType, 2);
    EXPECT_EQ(read->banners[1]->scopeId, 12u);
    EXPECT_EQ(read->banners[2]->scopeType, BannerInfo::ScopeTypeWelcome);
    EXPECT_EQ(read->banners[2]->avatar, u"picture-3"_s);
    // The data-bundle banner has no type on the wire: it reads back as kind 0 with its picture
    // and caption.
    EXPECT_EQ(read->banners[3]->scopeType, 0);
    EXPECT_EQ(read->banners[3]->avatar, u"picture-4"_s);
    EXPECT_EQ(read->banners[3]->name, u"“沃”在枫屿"_s);
    ASSERT_EQ(read->posts.size(), 1);
    const auto& post = read->posts[0]->post;
    ASSERT_TRUE(post && post->user && post->scope);
    EXPECT_EQ(read->posts[0]->heat, 12.5);
    EXPECT_EQ(post->postId, 9007199254740993ull);
    EXPECT_EQ(post->article, u"周末去爬山"_s);
    EXPECT_TRUE(post->isMoreArticle);
    EXPECT_EQ(post->imageURLs, (QStringList{u"https://img/1"_s, u"https://img/2"_s}));
    EXPECT_EQ(post->time, 1700000000123ull);
    EXPECT_EQ(post->user->nickname, u"张磊"_s);
    EXPECT_EQ(post->scope->scopeId, 102u);
    EXPECT_EQ(post->scope->type, ScopeInfo::TypeCommunity);
    EXPECT_EQ(post->scope->role, 2u);
    ASSERT_EQ(read->communities.size(), 1);
    EXPECT_EQ(read->communities[0]->role, CommunityRoleManager);
    EXPECT_EQ(read->communities[0]->imGroupId, 900001u);
    EXPECT_EQ(read->communities[0]->membersTotal, 30u);
    ASSERT_EQ(read->teams.size(), 1);
    EXPECT_EQ(read->teams[0]->teamId, 7u);
    EXPECT_EQ(read->teams[0]->role, TeamRoleCreater);
    EXPECT_EQ(read->teams[0]->followTotal, 4u);
    // The document is never stored.
    EXPECT_EQ(post->JSONDictionary().value(u"document"_s), QVariant(u""_s));
}

TEST(SquareRecordsTest, APostFromTheForumTakesItsLongTextNormalisedAndItsScopeKind)
{
    struct Case {
        bool isMoreContent;
        const char* article;
        qint64 forumScopeType;
        QString text;
        qint64 scopeType;
    } const cases[] = {
        {true, "全文≪书名≫", ForumRegionTeam, u"全文《书名》"_s, ScopeInfo::TypeTeam},
        {false, "全文", ForumRegionCommunity, u"摘要《"_s, ScopeInfo::TypeCommunity},
        {true, nullptr, 0, u"摘要《"_s, ScopeInfo::TypeCommunity},
    };
    for (const Case& c : cases) {
        ForumPostInfo forum;
        forum.postId = 5;
        forum.content = u"摘要≪"_s;
        forum.article = c.article ? QString::fromUtf8(c.article) : QString();
        forum.isMoreContent = c.isMoreContent;
        forum.replyNum = 3;
        forum.heat = 2.5;
        forum.scope = std::make_shared<ForumScopeInfo>();
        forum.scope->type = c.forumScopeType;
        forum.scope->scopeId = 44;
        forum.scope->avatarId = 77;
        forum.user = ForumUserInfo{100001, u"张磊"_s, 3};
        auto file = std::make_shared<ForumFileInfo>();
        file->fileId = 10001;
        forum.files = QList<std::shared_ptr<ForumFileInfo>>{file};
        const auto hot = HotPost::initWithForumPost(forum);
        ASSERT_TRUE(hot && hot->post);
        EXPECT_EQ(hot->heat, 2.5);
        EXPECT_EQ(hot->post->article, c.text);
        EXPECT_EQ(hot->post->isMoreArticle, c.isMoreContent);
        EXPECT_EQ(hot->post->commentNum, 3u);
        EXPECT_EQ(hot->post->scope->type, c.scopeType);
        EXPECT_TRUE(hot->post->scope->avatar.endsWith(u"/show/file/fid/77"_s)) << hot->post->scope->avatar.toStdString();
        ASSERT_EQ(hot->post->imageURLs.size(), 1);
        EXPECT_TRUE(hot->post->imageURLs[0].endsWith(u"/show/file/fid/10001"_s));
        EXPECT_EQ(hot->post->user->nickname, u"张磊"_s);
        EXPECT_EQ(hot->post->user->sysavatar, 3u);
    }
}

TEST(SquareRecordsTest, ARecommendationCarriesItsReason)
{
    const auto list = CommonList::initWithListModelClass<RecommendCommunityList>(
        ZEBModelClass::of<RecommendCommunityInfo>(),
        json(R"({"total": 1, "list": [{"id": 3, "name": "n", "role": 1, "source": {"type": "community",
             "community": {"id": 8, "name": "友邻"}, "user": {"uid": 2, "name": "王刚"}}}]})").toMap(),
        nullptr);
    ASSERT_TRUE(list && list->list && list->list->size() == 1);
    const auto item = zeb_modelCast<RecommendCommunityInfo>(list->list->first());
    ASSERT_TRUE(item && item->recommendReason && item->recommendReason->community && item->recommendReason->friendInfo);
    EXPECT_EQ(item->communityId, 3u);
    EXPECT_EQ(item->role, CommunityRoleNormalMember);
    EXPECT_EQ(item->recommendReason->type, u"community"_s);
    EXPECT_EQ(item->recommendReason->community->communityID, 8u);
    EXPECT_EQ(item->recommendReason->friendInfo->name, u"王刚"_s);
}

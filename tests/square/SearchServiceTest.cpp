// The square's search service at the stand-in backend: grouping and view-more rows, paging one
// kind, a failing kind, the one-kind update, blank keywords, answers of a superseded search, and
// keywords that reach the backend whole.
#include "PostServiceEnvironment.h"

#include "square/core/SquareNetRequest.h"
#include "square/net/CommunityRequests.h"
#include "square/service/SearchService.h"

#include "foundation/foundation_framework/ZqHTTPErrorManager.h"

#include <QJsonArray>

#include <atomic>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A section as text: "t1", "c2", "p3" for the items (kind and id), the caption for a view-more row.
QStringList searchRowsOf(const SearchService::SearchList& list)
{
    QStringList rows;
    for (const auto& item : list->getAllObjects()) {
        if (auto more = std::dynamic_pointer_cast<SearchViewMoreItem>(item))
            rows << more->text;
        else if (auto post = std::dynamic_pointer_cast<SearchPost>(item))
            rows << u"p%1"_s.arg(post->postId);
        else if (auto team = std::dynamic_pointer_cast<TeamInfo>(item))
            rows << u"t%1"_s.arg(team->teamId);
        else if (auto community = std::dynamic_pointer_cast<CommunityDetailInfo>(item))
            rows << u"c%1"_s.arg(community->communityId);
        else
            rows << u"?"_s;
    }
    return rows;
}

QStringList searchRows(const QString& prefix, int count, int first = 1)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << prefix + QString::number(first + i);
    return rows;
}

class SearchServiceTest : public PostServiceEnvironment {
protected:
    void SetUp() override
    {
        PostServiceEnvironment::SetUp();
        m_search = ZqBaseService::create<SearchService>();
        m_search->isSearchCommunity = true;
    }
    void TearDown() override
    {
        m_search.reset();
        PostServiceEnvironment::TearDown();
    }

    // Scripted pages of `count` items (ids from 1) whose server total is `total`.
    void scriptPosts(int count, int total, int stallMs = 0)
    {
        QJsonArray posts;
        for (int i = 1; i <= count; ++i)
            posts.append(QJsonObject{{u"id"_s, i}, {u"match_text"_s, u"校园 %1"_s.arg(i)}, {u"post"_s, QJsonObject{{u"tid"_s, i}}}});
        script(kForum + u"posts_search"_s, 200, QJsonObject{{u"total"_s, total}, {u"count"_s, count}, {u"posts"_s, posts}}, 1,
               stallMs);
    }
    void scriptTeams(int count, int total)
    {
        QJsonArray teams;
        for (int i = 1; i <= count; ++i)
            teams.append(QJsonObject{{u"id"_s, i}, {u"name"_s, u"小组%1"_s.arg(i)}});
        scriptPrefix(kForum + u"team_search/"_s, 200, QJsonObject{{u"total"_s, total}, {u"list"_s, teams}});
    }
    void scriptCommunities(int count, int total)
    {
        QJsonArray communities;
        for (int i = 1; i <= count; ++i)
            communities.append(QJsonObject{{u"id"_s, i}, {u"name"_s, u"社团%1"_s.arg(i)}, {u"avatar"_s, u"k%1"_s.arg(i)},
                                           {u"intro"_s, u"一行\n两行"_s}});
        script(u"/life/api/communities"_s, 200,
               QJsonObject{{u"total"_s, total}, {u"list"_s, communities}, {u"words"_s, QJsonArray{u"校园"_s}}});
    }
    void scriptPrefix(const QString& path, int status, const QJsonValue& body)
    {
        control(u"/control/script"_s, {{u"path"_s, path}, {u"server"_s, u"main"_s}, {u"times"_s, 1}, {u"status"_s, status},
                                        {u"body"_s, body}, {u"prefix"_s, true}});
    }

    struct Grouped {
        bool succeeded = false;
        std::optional<QString> failure;
        quint64 postsTotal = 0;
        quint64 communityTotal = 0;
        quint64 teamTotal = 0;
        bool hasMore = false;
        int calls = 0;
    };
    SearchService::GroupedBlock recordInto(Grouped& grouped)
    {
        return [&grouped](const SearchService::SearchDataDict&, quint64 posts, quint64 communities, quint64 teams, bool more) {
            grouped.succeeded = true;
            grouped.postsTotal = posts;
            grouped.communityTotal = communities;
            grouped.teamTotal = teams;
            grouped.hasMore = more;
            ++grouped.calls;
        };
    }
    SearchService::FailureTextBlock failureInto(Grouped& grouped)
    {
        return [&grouped](const QString& text) {
            grouped.failure = text;
            ++grouped.calls;
        };
    }
    Grouped combined(const QString& keyword)
    {
        Grouped grouped;
        m_search->getLastedScopesAndPostsWithKeyWord(keyword, recordInto(grouped), failureInto(grouped));
        EXPECT_TRUE(testsupport::waitUntil([&] { return grouped.calls > 0; }, testsupport::kBackendPatience));
        return grouped;
    }
    std::optional<bool> nextPage(const QString& keyword)
    {
        bool done = false;
        std::optional<bool> more;
        m_search->getMoreScopesOrPostsWithKeyWord(
            keyword, [&](bool hasMore) { more = hasMore; done = true; }, [&](const QString&) { done = true; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
        return more;
    }
    // Runs a blocking search off the main thread while the main thread keeps serving its queue.
    void offMain(const std::function<void()>& block)
    {
        std::atomic<bool> finished = false;
        std::thread worker([&] {
            block();
            finished = true;
        });
        EXPECT_TRUE(testsupport::waitUntil([&] { return finished.load(); }, testsupport::kBackendPatience));
        worker.join();
    }
    QStringList section(const QString& key) const
    {
        return m_search->searchDataDict.contains(key) ? searchRowsOf(m_search->searchDataDict.value(key)) : QStringList();
    }

    std::shared_ptr<SearchService> m_search;
};

TEST_F(SearchServiceTest, GroupsTheKindsFoundWithViewMoreRowsOnlyPastTheTotal)
{
    struct Case {
        const char* name;
        int posts, postsTotal, teams, teamsTotal, communities, communitiesTotal;
        QStringList teamRows, communityRows, postRows;
        QList<quint64> keys;
        bool hasMore;
    };
    const QString morePosts = SearchService::kMorePosts;
    const QString moreCommunities = SearchService::kMoreCommunities;
    const QString moreTeams = SearchService::kMoreTeams;
    const Case cases[] = {
        {"posts alone: a page of 20, more on the server", 20, 45, 0, 0, 0, 0, {}, {}, searchRows(u"p"_s, 20), {503}, true},
        {"teams alone, all of them", 0, 0, 5, 5, 0, 0, searchRows(u"t"_s, 5), {}, {}, {501}, false},
        {"three kinds", 20, 25, 2, 2, 7, 7, searchRows(u"t"_s, 2), searchRows(u"c"_s, 3) << moreCommunities,
         searchRows(u"p"_s, 10) << morePosts, {501, 502, 503}, false},
        {"posts and teams, whole teams", 12, 12, 3, 3, 0, 0, searchRows(u"t"_s, 3), {}, searchRows(u"p"_s, 10) << morePosts,
         {501, 503}, false},
        {"cut, but the server has no more", 12, 10, 4, 3, 0, 0, searchRows(u"t"_s, 3), {}, searchRows(u"p"_s, 10), {501, 503}, false},
        {"teams past three", 0, 0, 5, 9, 1, 1, searchRows(u"t"_s, 3) << moreTeams, searchRows(u"c"_s, 1), {}, {501, 502}, false},
        {"nothing found", 0, 0, 0, 0, 0, 0, {}, {}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptPosts(c.posts, c.postsTotal);
        scriptTeams(c.teams, c.teamsTotal);
        scriptCommunities(c.communities, c.communitiesTotal);
        const Grouped grouped = combined(u"校园"_s);
        ASSERT_TRUE(grouped.succeeded);
        EXPECT_EQ(grouped.calls, 1);
        EXPECT_EQ(grouped.postsTotal, quint64(c.postsTotal));
        EXPECT_EQ(grouped.teamTotal, quint64(c.teamsTotal));
        EXPECT_EQ(grouped.communityTotal, quint64(c.communitiesTotal));
        EXPECT_EQ(grouped.hasMore, c.hasMore);
        // As vectors: Qt's list comparison hands memcmp a null pointer for an empty list.
        EXPECT_EQ(std::vector<quint64>(m_search->key.cbegin(), m_search->key.cend()),
                  std::vector<quint64>(c.keys.cbegin(), c.keys.cend()));
        EXPECT_EQ(section(SearchService::SearchTeamKey), c.teamRows);
        EXPECT_EQ(section(SearchService::SearchCommunityKey), c.communityRows);
        EXPECT_EQ(section(SearchService::SearchPostKey), c.postRows);
        // The result holds the cache's lists themselves.
        if (m_search->searchDataDict.contains(SearchService::SearchPostKey)) {
            EXPECT_EQ(m_search->searchDataDict.value(SearchService::SearchPostKey), cache().searchPostsArray());
        }
        for (qsizetype section = 0; section < c.keys.size(); ++section)
            EXPECT_EQ(m_search->getGroupCateKeyWithSection(section), c.keys.at(section));
        EXPECT_EQ(m_search->getGroupCateKeyWithSection(c.keys.size()), std::nullopt);
    }
}

TEST_F(SearchServiceTest, CommunitiesCarryTheirAvatarAddressAndAOneLineIntro)
{
    scriptPosts(0, 0);
    scriptTeams(0, 0);
    scriptCommunities(2, 2);
    ASSERT_TRUE(combined(u"校园"_s).succeeded);
    ASSERT_EQ(cache().moreCommunityArray()->count(), 2);
    auto community = std::dynamic_pointer_cast<CommunityDetailInfo>(cache().moreCommunityArray()->objectAtIndex(0));
    ASSERT_TRUE(community);
    EXPECT_EQ(community->avatar, SquareNetRequest::getCommunityAvatarWithFkey(u"k1"_s, 1));
    EXPECT_EQ(community->intro, u"一行两行"_s);
}

TEST_F(SearchServiceTest, PagesFortyFivePostsByTwenty)
{
    // Only the seeded posts hold "校园" here: no team and no community answers.
    scriptTeams(0, 0);
    scriptCommunities(0, 0);
    const Grouped grouped = combined(u"校园"_s);
    ASSERT_TRUE(grouped.succeeded);
    EXPECT_EQ(grouped.postsTotal, 45u);
    EXPECT_TRUE(grouped.hasMore);
    EXPECT_EQ(section(SearchService::SearchPostKey).size(), 20);

    struct Step {
        qsizetype shown;
        bool hasMore;
    } const steps[] = {{40, true}, {45, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        EXPECT_EQ(nextPage(u"校园"_s), step.hasMore);
        EXPECT_EQ(cache().searchPostsArray()->count(), step.shown);
        EXPECT_EQ(cache().morePostsArray()->count(), step.shown);
    }
    EXPECT_EQ(m_search->postsPage, 4u);
    // Every post once, each with its matched passage.
    QSet<quint64> ids;
    for (const auto& item : cache().morePostsArray()->getAllObjects()) {
        auto post = std::dynamic_pointer_cast<SearchPost>(item);
        ASSERT_TRUE(post);
        EXPECT_TRUE(post->matchText.contains(u"校园"_s));
        ids.insert(post->postId);
    }
    EXPECT_EQ(ids.size(), 45);
}

TEST_F(SearchServiceTest, AFailingKindFailsTheWholeSearch)
{
    // A grouped result from before, which the failed search must not leave half refreshed.
    scriptPosts(3, 3);
    scriptTeams(2, 2);
    scriptCommunities(0, 0);
    ASSERT_TRUE(combined(u"校园"_s).succeeded);

    scriptPosts(5, 5);
    scriptPrefix(kForum + u"team_search/"_s, 500, QJsonObject{});
    scriptCommunities(2, 2);
    const Grouped grouped = combined(u"校园"_s);
    EXPECT_FALSE(grouped.succeeded);
    ASSERT_TRUE(grouped.failure);
    EXPECT_FALSE(grouped.failure->isEmpty());
    EXPECT_EQ(grouped.calls, 1);
    for (const auto& list : {cache().searchPostsArray(), cache().searchTeamsArray(), cache().searchCommunityArray()})
        EXPECT_EQ(list->count(), 0);
}

TEST_F(SearchServiceTest, AOneKindUpdateKeepsTheOtherKinds)
{
    scriptPosts(12, 12);
    scriptTeams(2, 2);
    scriptCommunities(7, 7);
    ASSERT_TRUE(combined(u"校园"_s).succeeded);
    const QStringList teams = section(SearchService::SearchTeamKey);
    const QStringList posts = section(SearchService::SearchPostKey);

    scriptCommunities(2, 2);
    Grouped updated;
    m_search->getUpdateWithKeyWord(u"校园"_s, SearchService::kSearchCommunity, recordInto(updated), failureInto(updated));
    ASSERT_TRUE(testsupport::waitUntil([&] { return updated.calls > 0; }, testsupport::kBackendPatience));
    ASSERT_TRUE(updated.succeeded);
    EXPECT_EQ(section(SearchService::SearchTeamKey), teams);
    EXPECT_EQ(section(SearchService::SearchPostKey), posts);
    EXPECT_EQ(section(SearchService::SearchCommunityKey), searchRows(u"c"_s, 2));
    EXPECT_EQ(updated.communityTotal, 2u);
    EXPECT_EQ(updated.postsTotal, 12u);
    EXPECT_EQ(updated.teamTotal, 2u);

    // A failed update hands its text over first, then the grouped result all the same.
    script(u"/life/api/communities"_s, 500, QJsonObject{});
    QStringList order;
    m_search->getUpdateWithKeyWord(
        u"校园"_s, SearchService::kSearchCommunity,
        [&](const SearchService::SearchDataDict&, quint64, quint64, quint64, bool) { order << u"result"_s; },
        [&](const QString&) { order << u"failure"_s; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return order.size() == 2; }, testsupport::kBackendPatience));
    EXPECT_EQ(order, (QStringList{u"failure"_s, u"result"_s}));
    EXPECT_EQ(section(SearchService::SearchCommunityKey), QStringList());
    EXPECT_EQ(section(SearchService::SearchPostKey), posts);
}

TEST_F(SearchServiceTest, TheTeamAndPostPanelAsksNoCommunities)
{
    m_search->isSearchCommunity = false;
    script(u"/life/api/communities"_s, 500, QJsonObject{});
    scriptPosts(2, 2);
    scriptTeams(1, 1);
    const Grouped grouped = combined(u"校园"_s);
    EXPECT_TRUE(grouped.succeeded);
    EXPECT_EQ(grouped.communityTotal, 0u);
    EXPECT_EQ(count(u"/life/api/communities"_s), 0);
}

TEST_F(SearchServiceTest, ABlankKeywordSendsNothing)
{
    cache().morePostsArray()->addObject(std::make_shared<SearchPost>());
    cache().searchTeamsArray()->addObject(std::make_shared<TeamInfo>());
    Grouped blank;
    m_search->getLastedScopesAndPostsWithKeyWord(u" \n\t "_s, recordInto(blank), failureInto(blank));
    EXPECT_EQ(cache().morePostsArray()->count(), 0);
    EXPECT_EQ(cache().searchTeamsArray()->count(), 0);

    // The one-page searches of posts and teams: the shown results emptied, no block, no request.
    cache().searchPostsArray()->addObject(std::make_shared<SearchPost>());
    int calls = 0;
    offMain([&] {
        m_search->getPostsListWithKeyWord(u" \u3000\t"_s, SearchService::kWayLatest, [&](quint64, bool) { ++calls; },
                                          [&](const QString&) { ++calls; });
        m_search->getSearchTeamByKeyWord(u"  "_s, SearchService::kWayLatest, [&](quint64, bool) { ++calls; },
                                         [&](const QString&) { ++calls; });
    });
    EXPECT_EQ(cache().searchPostsArray()->count(), 0);

    // A real search afterwards is the only one the backend sees and the only one answered.
    ASSERT_TRUE(combined(u"校园"_s).succeeded);
    EXPECT_EQ(blank.calls, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(count(kForum + u"posts_search"_s), 1);
}

TEST_F(SearchServiceTest, ALateAnswerOfAnOldKeywordIsDropped)
{
    // The old keyword's posts answer late; meanwhile the user has searched "校园".
    scriptPosts(20, 99, 1500);
    std::atomic<bool> oldAnswered = false;
    std::thread old([&] {
        m_search->getPostsListWithKeyWord(u"旧"_s, SearchService::kWayLatest, [&](quint64, bool) { oldAnswered = true; },
                                          [&](const QString&) { oldAnswered = true; });
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(kForum + u"posts_search"_s) == 1; }, testsupport::kBackendPatience));

    scriptTeams(0, 0);
    scriptCommunities(0, 0);
    const Grouped grouped = combined(u"校园"_s);
    ASSERT_TRUE(grouped.succeeded);
    // The old request ends after the new search was shown; it changes nothing.
    std::atomic<bool> oldEnded = false;
    std::thread waiter([&] {
        old.join();
        oldEnded = true;
    });
    EXPECT_TRUE(testsupport::waitUntil([&] { return oldEnded.load(); }, testsupport::kBackendPatience));
    waiter.join();
    EXPECT_FALSE(oldAnswered);
    EXPECT_EQ(m_search->postsTotal, 45u);
    EXPECT_EQ(m_search->postsPage, 2u);
    EXPECT_EQ(cache().morePostsArray()->count(), 20);
    for (const auto& item : cache().morePostsArray()->getAllObjects()) {
        auto post = std::dynamic_pointer_cast<SearchPost>(item);
        ASSERT_TRUE(post);
        EXPECT_TRUE(post->matchText.contains(u"校园"_s)) << post->matchText.toStdString();
        EXPECT_NE(post->matchText, u"校园 1"_s); // a scripted, stale row
    }
}

TEST_F(SearchServiceTest, TeamKeywordsArriveWhole)
{
    struct Case {
        QString keyword;
        quint64 total;
    } const cases[] = {{u"a/b"_s, 0}, {u"a?b#c"_s, 0}, {u"../x"_s, 0}, {u"a..b"_s, 0}, {u"篮球 & 足球"_s, 0},
                       {u"r&d/机器人"_s, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword.toStdString());
        std::optional<quint64> total;
        std::optional<QString> failure;
        offMain([&] {
            m_search->getSearchTeamByKeyWord(c.keyword, SearchService::kWayLatest, [&](quint64 found, bool) { total = found; },
                                             [&](const QString& text) { failure = text; });
        });
        ASSERT_TRUE(testsupport::waitUntil([&] { return total || failure; }, testsupport::kBackendPatience));
        EXPECT_FALSE(failure);
        EXPECT_EQ(total, c.total);
        // The backend saw the keyword as the one segment between "keyword" and "page".
        EXPECT_EQ(count(kForum + u"team_search/keyword/%1/page/1/size/20"_s.arg(c.keyword)), 1);
    }
    // Dots alone cannot stay one segment (resolving the address would climb): refused, unsent.
    for (const QString& keyword : {u".."_s, u"."_s}) {
        SCOPED_TRACE(keyword.toStdString());
        std::optional<QString> failure;
        offMain([&] {
            m_search->getSearchTeamByKeyWord(keyword, SearchService::kWayLatest, [](quint64, bool) {},
                                             [&](const QString& text) { failure = text; });
        });
        EXPECT_TRUE(testsupport::waitUntil([&] { return failure.has_value(); }, testsupport::kBackendPatience));
    }
    EXPECT_EQ(count(kForum + u"team_search/page/1/size/20"_s), 0);
    EXPECT_EQ(count(kForum + u"team_search/keyword/page/1/size/20"_s), 0);
}

TEST_F(SearchServiceTest, TheCommunityValueArrivesWhole)
{
    // Split at "&", the value would stop after "篮球 " and "足球" would never be matched.
    std::optional<QStringList> words;
    offMain([&] {
        m_search->getSearchCommunityWithHotWord(u"篮球 & 足球"_s, SearchService::kWayLatest,
                                                [&](const QStringList& matched, quint64, bool) { words = matched; },
                                                [](const QString&) {});
    });
    ASSERT_TRUE(words);
    EXPECT_TRUE(words->contains(u"篮球"_s));
    EXPECT_TRUE(words->contains(u"足球"_s));
    EXPECT_EQ(m_search->communityPage, 2u);
}

TEST_F(SearchServiceTest, TheWaitedCommunitySearchCallsOneBlockOnItsOwnThread)
{
    struct Case {
        const char* name;
        int status;
        QJsonValue body;
        bool succeeds;
        bool parseError;
    } const cases[] = {
        {"an empty page", 200, QJsonObject{{u"total"_s, 0}, {u"list"_s, QJsonArray{}}, {u"words"_s, QJsonArray{}}}, true, false},
        {"a server error", 500, QJsonObject{}, false, false},
        {"a reply that is no page", 200, u"not json"_s, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(u"/life/api/communities"_s, c.status, c.body);
        int successes = 0;
        std::optional<platform::Error> failure;
        std::shared_ptr<SearchCommunityList> page;
        bool sameThread = true;
        bool handled = false;
        offMain([&] {
            const auto caller = std::this_thread::get_id();
            const auto handle = square_net::netReqSyncSearchCommunityListByFilter(
                u"hotword"_s, u"校园"_s, 1, 20,
                [&](const std::shared_ptr<SearchCommunityList>& found) {
                    ++successes;
                    page = found;
                    sameThread = sameThread && std::this_thread::get_id() == caller;
                },
                [&](const platform::Error& error) {
                    failure = error;
                    sameThread = sameThread && std::this_thread::get_id() == caller;
                });
            handled = handle != nullptr && (successes == 1 || failure.has_value());
        });
        EXPECT_TRUE(handled);
        EXPECT_TRUE(sameThread);
        EXPECT_EQ(successes, c.succeeds ? 1 : 0);
        EXPECT_EQ(failure.has_value(), !c.succeeds);
        if (failure) {
            EXPECT_EQ(failure->code == ZqHTTPErrorManager::httpResponseDataPraseError().code, c.parseError);
        }
        if (c.succeeds) {
            ASSERT_TRUE(page);
            EXPECT_EQ(page->total, 0u);
            EXPECT_TRUE(page->communities().isEmpty());
        }
    }
    EXPECT_EQ(count(u"/life/api/communities"_s), 3);
}

TEST(SearchCommunityPathTest, TheValueIsEscapedWhole)
{
    struct Case {
        QString value;
        QString path;
    } const cases[] = {
        {u"a&b c"_s, u"life/api/communities?filter=hotword&value=a%26b%20c&page=2&size=20"_s},
        {u"篮"_s, u"life/api/communities?filter=hotword&value=%E7%AF%AE&page=2&size=20"_s},
        {u":/?#[]@!$'()*+,;=\"<>%{}|\\^~`"_s,
         u"life/api/communities?filter=hotword&value=%3A%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2B%2C%3B%3D%22%3C%3E%25%7B%7D%7C%5C%5E%7E%60&page=2&size=20"_s},
        {u"a-b_c.d"_s, u"life/api/communities?filter=hotword&value=a-b_c.d&page=2&size=20"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(square_net::community_paths::search(u"hotword"_s, c.value, 2, 20), c.path) << c.value.toStdString();
}

} // namespace

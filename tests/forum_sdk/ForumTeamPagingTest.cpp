// Whole lists: the first page's total sets how many pages follow, fetched one after another;
// an empty page or the page cap ends early, a failing page ends with its error.
#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/service/ForumTeamServiceProtocol.h"
#include "forum_sdk/service/detail/ForumTeamService.h"

#include "support/ForumLoopback.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

// A followed-teams list of `total` teams by the given page size; a page past the end is empty.
// Page `failing` answers 500; `claimed` replaces the total the pages report.
struct ServedList {
    ServedList(qint64 total, std::optional<qint64> claimed = std::nullopt, qint64 failing = -1,
               std::optional<qint64> emptyFrom = std::nullopt)
        : total(total), claimed(claimed), failing(failing), emptyFrom(emptyFrom)
    {
    }
    qint64 total;
    std::optional<qint64> claimed;
    qint64 failing;
    std::optional<qint64> emptyFrom;
};

HttpResponse servePage(const ServedList& list, const HttpRequest& request)
{
    const qint64 page = request.query().queryItemValue(u"page"_s).toLongLong();
    const qint64 size = request.query().queryItemValue(u"size"_s).toLongLong();
    if (page == list.failing)
        return HttpResponse::json(QJsonObject{{u"error"_s, u"down"_s}}, 500);
    QJsonArray teams;
    const bool empty = list.emptyFrom && page >= *list.emptyFrom;
    for (qint64 id = (page - 1) * size + 1; !empty && id <= std::min(list.total, page * size); ++id)
        teams.append(QJsonObject{{u"id"_s, id}, {u"name"_s, u"team %1"_s.arg(id)}});
    return HttpResponse::json(QJsonObject{{u"total"_s, list.claimed.value_or(list.total)}, {u"list"_s, teams}});
}

class ForumTeamPagingTest : public ::testing::Test {
protected:
    void SetUp() override { forumtest::configureSdk(forum.baseUrl()); }

    // The page numbers asked for, in order.
    std::vector<qint64> pagesAsked(const QString& path)
    {
        std::vector<qint64> pages;
        for (const HttpRequest& request : forum.requests()) {
            if (request.path() == path)
                pages.push_back(request.query().queryItemValue(u"page"_s).toLongLong());
        }
        return pages;
    }

    forumtest::ForumLoopback forum;
};

TEST_F(ForumTeamPagingTest, FollowedTeamsArriveWholeOrNotAtAll)
{
    const QString path = u"/forum/mg/api/aid/team_following"_s;
    struct PagingCase {
        const char* name;
        ServedList list;
        quint64 firstPage;
        quint64 pageSize;
        std::vector<qint64> pages;
        std::optional<std::pair<qint64, qint64>> ids; // first and last id delivered; none: failed
    };
    const PagingCase cases[] = {
        {"25 by 10", {25}, 1, 10, {1, 2, 3}, std::pair{1, 25}},
        {"55 from page 3: page 7 is empty and ends it", {55}, 3, 10, {3, 4, 5, 6, 7}, std::pair{21, 55}},
        {"25 claimed, from page 3", {60, 25}, 3, 10, {3, 4, 5}, std::pair{21, 50}},
        {"a total of 0", {0}, 1, 10, {1}, std::pair{0, 0}},
        {"a total of 10", {10}, 1, 10, {1}, std::pair{1, 10}},
        {"a total of 20", {20}, 1, 10, {1, 2}, std::pair{1, 20}},
        {"a total of 21", {21}, 1, 10, {1, 2, 3}, std::pair{1, 21}},
        {"page 2 fails", {25, std::nullopt, 2}, 1, 10, {1, 2}, std::nullopt},
        {"the first page fails", {25, std::nullopt, 1}, 1, 10, {1}, std::nullopt},
        {"a claimed 30 ends with an empty page 2", {30, std::nullopt, -1, 2}, 1, 10, {1, 2}, std::pair{1, 10}},
        {"an empty first page ends it", {30, std::nullopt, -1, 1}, 1, 10, {1}, std::pair{0, 0}},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        forum.server().clearRequestLog();
        forum.server().route("GET", path, [list = c.list](const HttpRequest& request) { return servePage(list, request); });
        const auto [teams, error] = forumtest::offMainThread([&] {
            platform::Error error;
            auto teams = ForumServiceManager::currentManager()->teamService()->syncGetMyFollowTeamListByPage(c.firstPage,
                                                                                                            c.pageSize, &error);
            return std::make_pair(teams, error);
        });
        EXPECT_EQ(pagesAsked(path), c.pages);
        if (!c.ids) {
            EXPECT_FALSE(teams.has_value());
            EXPECT_FALSE(error.domain.isEmpty());
            EXPECT_NE(error.domain, ForumNetErrorDomain);
            continue;
        }
        ASSERT_TRUE(teams.has_value());
        if (c.ids->first == 0) {
            EXPECT_TRUE(teams->isEmpty());
            continue;
        }
        ASSERT_EQ(teams->size(), c.ids->second - c.ids->first + 1);
        for (qsizetype i = 0; i < teams->size(); ++i)
            EXPECT_EQ(teams->at(i)->teamId, quint64(c.ids->first + i));
    }
}

TEST_F(ForumTeamPagingTest, AClaimedTotalAsksForAThousandPagesAtMost)
{
    const QString path = u"/forum/mg/api/aid/team_my"_s;
    forum.server().route("GET", path, [](const HttpRequest& request) {
        return servePage(ServedList{1000000}, request);
    });
    const auto teams = forumtest::offMainThread([] {
        platform::Error error;
        return ForumServiceManager::currentManager()->teamService()->syncGetMyManageTeamListByPage(1, 1, &error);
    });
    ASSERT_TRUE(teams.has_value());
    EXPECT_EQ(teams->size(), 1000);
    EXPECT_EQ(forum.server().requestCount(path), 1000);
}

TEST_F(ForumTeamPagingTest, CategoriesGoToTheBlocksOnTheCallingThread)
{
    const QString path = u"/forum/mg/api/aid/get_team_category"_s;
    forum.server().route("GET", path, [](const HttpRequest& request) {
        const qint64 page = request.query().queryItemValue(u"page"_s).toLongLong();
        QJsonArray list;
        for (qint64 i = 0; i < (page < 3 ? 10 : 5); ++i)
            list.append(QJsonObject{{u"id"_s, page * 100 + i}});
        return HttpResponse::json(QJsonObject{{u"total"_s, 25}, {u"list"_s, list}});
    });
    const auto ids = forumtest::offMainThread([] {
        std::vector<quint64> ids;
        const auto thread = std::this_thread::get_id();
        ForumServiceManager::currentManager()->teamService()->getTeamCategoryList(
            1, 10,
            [&](const QList<std::shared_ptr<ForumCategoryInfo>>& categories) {
                EXPECT_TRUE(std::this_thread::get_id() == thread);
                for (const auto& category : categories)
                    ids.push_back(category->categoryId);
            },
            [](const platform::Error&) { ADD_FAILURE() << "no failure"; });
        return ids;
    });
    ASSERT_EQ(ids.size(), 25u);
    EXPECT_EQ(ids.front(), 100u);
    EXPECT_EQ(ids[10], 200u);
    EXPECT_EQ(ids.back(), 304u);
}

TEST(ForumPageCountTest, PagesAfterTheFirst)
{
    const std::tuple<quint64, quint64, quint64> cases[] = {
        {10, 10, 0}, {11, 10, 1}, {20, 10, 1}, {21, 10, 2}, {5, 0, 0}, {0, 10, 0}, {25, 10, 2}, {1, 1, 0},
    };
    for (const auto& [total, size, expected] : cases)
        EXPECT_EQ(ForumTeamService::pageCountWithListTotal(total, size), expected) << total << "/" << size;
}

} // namespace

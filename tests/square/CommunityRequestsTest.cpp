// The community requests: their paths and bodies, and their answers from the stand-in backend
// (mapped records, refusals at any status, replies that do not fit, cancellation).
#include "SquareBackendEnvironment.h"

#include "square/net/CommunityRequests.h"

#include "forum_sdk/core/ForumBussinesErrorInfo.h"
#include "foundation/foundation_framework/ZqHTTPErrorManager.h"

#include "testsupport/Wait.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace paths = square_net::community_paths;

namespace {

TEST(CommunityPathsTest, PathsAndBodies)
{
    struct Case {
        const char* name;
        QString path;
        QString expected;
    } const cases[] = {
        {"hots without a version", paths::hots(0, 1, 20), u"life/api/community/hots?page=1&size=20"_s},
        {"hots with version 5", paths::hots(5, 1, 20), u"life/api/community/hots?ghost_v=5&page=1&size=20"_s},
        {"join: the user first", paths::join(200001, 42), u"life/api/users/200001/communities/42/request"_s},
        {"quit", paths::quit(200001, 42), u"life/api/users/200001/communities/42"_s},
        {"members", paths::members(42, 2, 20), u"life/api/community/members/id/42/page/2/size/20"_s},
        {"by category", paths::byCategory(3, 1, 20), u"life/api/community/kinds/category/3/page/1/size/20"_s},
        {"managed", paths::usersControl(7, 1, 10), u"life/api/users/7/community/control?page=1&size=10"_s},
        {"search: blank, Chinese, tilde", paths::search(u"hotword"_s, u"a 篮~"_s, 1, 20),
         u"life/api/communities?filter=hotword&value=a%20%E7%AF%AE%7E&page=1&size=20"_s},
        {"search: the filter escaped too", paths::search(u"a&b"_s, u"x-_.Z9"_s, 2, 20),
         u"life/api/communities?filter=a%26b&value=x-_.Z9&page=2&size=20"_s},
        {"avatar of a community", paths::avatar(u"k/1 2"_s, 42), u"life/api/communities/42/avatar/k%2F1%202"_s},
        {"avatar of a request", paths::avatar(u"key"_s, 0), u"life/api/community/request/avatars/key"_s},
        {"upload of a request", paths::avatarUpload(0), u"life/api/community/request/avatars"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.path, c.expected);
    }

    EXPECT_EQ(paths::joinBody(QString()), QVariantMap());
    EXPECT_EQ(paths::joinBody(u"我想加入"_s).keys(), QStringList{u"verify_info"_s});
    EXPECT_EQ(paths::approvalJoinBody(9, true, QString()).keys(), (QStringList{u"approval_action"_s, u"uid"_s}));
    EXPECT_EQ(paths::approvalJoinBody(9, false, u"不"_s).value(u"approval_info"_s).toString(), u"不"_s);
    const QVariantMap create = paths::approvalCreateBody(9, true, u""_s);
    EXPECT_EQ(create.keys(), (QStringList{u"approval_action"_s, u"approval_info"_s, u"error_field"_s, u"id"_s}));
    EXPECT_EQ(create.value(u"error_field"_s).toList(), QVariantList());
}

class CommunityRequestsTest : public SquareBackendEnvironment {
protected:
    // Waits for one of the blocks of a request started by `start`.
    template<typename T>
    struct Answer {
        std::shared_ptr<T> result;
        std::optional<platform::Error> error;
        bool done = false;
    };
    template<typename T, typename Start>
    Answer<T> await(Start start)
    {
        Answer<T> answer;
        start([&](const std::shared_ptr<T>& result) { answer.result = result; answer.done = true; },
              [&](const platform::Error& error) { answer.error = error; answer.done = true; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return answer.done; }, testsupport::kBackendPatience));
        return answer;
    }
    struct Done {
        std::optional<platform::Error> error;
        bool done = false;
    };
    template<typename Start>
    Done awaitDone(Start start)
    {
        Done answer;
        start([&] { answer.done = true; }, [&](const platform::Error& error) { answer.error = error; answer.done = true; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return answer.done; }, testsupport::kBackendPatience));
        return answer;
    }
};

TEST_F(CommunityRequestsTest, ListsAndDetailMapFromTheBackend)
{
    auto hots = await<HotCommunityList>([](auto ok, auto fail) { square_net::netReqHotCommunityListByGhostVersion(0, 1, 20, ok, fail); });
    ASSERT_TRUE(hots.result) << hots.error->localizedDescription().toStdString();
    EXPECT_NE(hots.result->ghostVersion, 0u);
    EXPECT_FALSE(square_net::listItems<CommunityInfo>(*hots.result).isEmpty());
    auto next = await<HotCommunityList>([&](auto ok, auto fail) {
        square_net::netReqHotCommunityListByGhostVersion(hots.result->ghostVersion, 2, 20, ok, fail);
    });
    EXPECT_TRUE(next.result);

    auto tags = await<CommonList>([](auto ok, auto fail) { square_net::netReqCommunityTagListByPage(1, 12, ok, fail); });
    ASSERT_TRUE(tags.result);
    EXPECT_EQ(tags.result->total, 25u);
    EXPECT_EQ(square_net::listItems<TagInfo>(*tags.result).size(), 12);

    auto detail = await<CommunityDetailInfo>([](auto ok, auto fail) { square_net::netReqCommunityDetailInfoByCommunityId(101, ok, fail); });
    ASSERT_TRUE(detail.result);
    EXPECT_EQ(detail.result->communityId, 101u);
    EXPECT_TRUE(detail.result->categorys && !detail.result->categorys->isEmpty());

    auto members = await<CommonList>([](auto ok, auto fail) { square_net::netReqMembersByCommunityId(101, 1, 20, ok, fail); });
    ASSERT_TRUE(members.result);
    EXPECT_FALSE(square_net::listItems<SquareUserInfo>(*members.result).isEmpty());

    auto words = await<CommonList>([](auto ok, auto fail) { square_net::netReqHotWorodListWithPage(1, 10, ok, fail); });
    ASSERT_TRUE(words.result);
    ASSERT_FALSE(square_net::listItems<HotWordInfo>(*words.result).isEmpty());

    auto found = await<SearchCommunityList>([](auto ok, auto fail) {
        square_net::netReqSearchCommunityListByFilter(u"hotword"_s, u"篮球 圈~"_s, 1, 20, ok, fail);
    });
    ASSERT_TRUE(found.result);
    EXPECT_TRUE(found.result->words);
}

TEST_F(CommunityRequestsTest, JoinWithoutTextAndARefusalAt200)
{
    auto recommended = await<RecommendCommunityList>([](auto ok, auto fail) { square_net::netReqRecommendCommunityListByPage(1, 20, ok, fail); });
    ASSERT_TRUE(recommended.result);
    const auto communities = square_net::listItems<RecommendCommunityInfo>(*recommended.result);
    ASSERT_FALSE(communities.isEmpty());
    const quint64 id = communities.first()->communityId;
    const quint64 uid = testsupport::kSeedTeacherUid;

    Done join = awaitDone([&](auto ok, auto fail) { square_net::netReqJoinCommunityByCommunityId(id, uid, QString(), ok, fail); });
    EXPECT_FALSE(join.error);
    EXPECT_EQ(count(u"/"_s + paths::join(uid, id)), 1);
    // Applying for another user is refused, also when the server answers the refusal with 200.
    control(u"/control/square"_s, {{u"refusalsAs200"_s, true}});
    Done again = awaitDone([&](auto ok, auto fail) { square_net::netReqJoinCommunityByCommunityId(id, 100001, u"代申请"_s, ok, fail); });
    ASSERT_TRUE(again.error);
    EXPECT_EQ(again.error->code, ForumNetErrorBusiness);
}

TEST_F(CommunityRequestsTest, RefusalsAndRepliesThatDoNotFit)
{
    struct Case {
        const char* name;
        int status;
        QJsonValue body;
        qint64 code;
        QString text;
    } const cases[] = {
        {"error_code at 400", 400, QJsonObject{{u"error_code"_s, u"1040001"_s}, {u"err_msg"_s, u"参数错误"_s}}, 1, u"参数错误"_s},
        {"error_code at 200", 200, QJsonObject{{u"error_code"_s, 1040901}, {u"err_msg"_s, u"校内团体名称已经存在"_s}}, 1,
         u"校内团体名称已经存在"_s},
        {"a list for an object", 200, QJsonArray{1, 2}, 2, u"数据解析异常"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(u"/life/api/communities/101"_s, c.status, c.body);
        bool succeeded = false;
        auto detail = await<CommunityDetailInfo>([&](auto, auto fail) {
            square_net::netReqCommunityDetailInfoByCommunityId(101, [&](const auto&) { succeeded = true; }, fail);
        });
        if (succeeded)
            FAIL() << "the success block ran";
        ASSERT_TRUE(detail.error);
        EXPECT_EQ(detail.error->code, c.code);
        EXPECT_EQ(ZqHTTPErrorManager::parseHttpError(detail.error), c.text);
    }
}

TEST_F(CommunityRequestsTest, ACancelledRequestCallsNeitherBlock)
{
    script(u"/life/api/communities/101"_s, 200, QJsonObject{{u"id"_s, 101}}, 1, 2000);
    bool called = false;
    auto handle = square_net::netReqCommunityDetailInfoByCommunityId(
        101, [&](const auto&) { called = true; }, [&](const platform::Error&) { called = true; });
    ASSERT_TRUE(handle);
    handle->cancel();
    // A later request on the same manager ends after the cancelled one was dropped.
    auto later = await<CommonList>([](auto ok, auto fail) { square_net::netReqCommunityTagListByPage(1, 12, ok, fail); });
    EXPECT_TRUE(later.result);
    EXPECT_FALSE(called);
}

} // namespace

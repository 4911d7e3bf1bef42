// The friend service's group list on a scripted loopback service (paging, unknown tags, a failed
// or empty page), the parsing of the combined list into stored groups with the profiles handed
// to the user cache, and the user-search records.
#include "SnsStoreEnvironment.h"

#include "sns/core/FriendGroupDao.h"
#include "sns/friend/net/FriendRequestNet.h"
#include "sns/friend/net/FriendRequestOperationManager.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/Wait.h"

#include "foundation/foundation_framework/HttpResult.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

QJsonObject tag(qint64 id, const QString& name)
{
    return {{u"tagid"_s, id}, {u"tagname"_s, name}};
}

QJsonObject member(qint64 tagId, qint64 uid)
{
    return {{u"tagid"_s, tagId}, {u"uid"_s, uid}, {u"username"_s, u"user %1"_s.arg(uid)}};
}

QJsonObject page(qint64 total, const QJsonArray& friends)
{
    return {{u"total"_s, total}, {u"tags"_s, QJsonObject{{u"friends"_s, friends}}}};
}

// A friend service whose member pages answer from a table by position.
class ScriptedFriendService {
public:
    ScriptedFriendService(const QJsonArray& tags, std::function<HttpResponse(int position)> pageAt)
    {
        server.route("GET", u"/friend/list"_s, [tags](const HttpRequest&) {
            return HttpResponse::json(QJsonObject{{u"data"_s, tags}});
        });
        server.route("GET", u"/friend/listmember"_s, [this, pageAt = std::move(pageAt)](const HttpRequest& request) {
            const int position = request.query().queryItemValue(u"pos"_s).toInt();
            {
                std::lock_guard lock(mutex);
                positions.append(position);
            }
            return pageAt(position);
        });
        EXPECT_TRUE(server.listen());
    }

    std::shared_ptr<HttpResult> fetch()
    {
        FriendRequestOperationManager manager(server.baseUrl());
        std::shared_ptr<HttpResult> result;
        testsupport::StandInBackendTest::inBackground([&] { result = manager.getFriendGroupList(); });
        return result;
    }

    QList<int> askedPositions()
    {
        std::lock_guard lock(mutex);
        return positions;
    }

    loopback_http::LoopbackHttpServer server;
    std::mutex mutex;
    QList<int> positions; // guarded by mutex
};

QJsonArray groupsOf(const std::shared_ptr<HttpResult>& result)
{
    return QJsonDocument::fromJson(result->strRetContent().toUtf8()).object().value(u"data"_s).toArray();
}

TEST(FriendGroupListTest, MembersArePagedIntoTheirGroupsAndAFailedPageFailsTheFetch)
{
    struct Case {
        const char* name;
        std::function<HttpResponse(int)> pageAt;
        qint64 code;
        QList<int> positions;
        QList<int> membersPerGroup; // of tags 1 and 2, when the fetch succeeded
    };
    const auto fullPages = [](qint64 total, int last, int unknownEvery) {
        return [=](int position) {
            QJsonArray friends;
            const int size = position < last ? 50 : static_cast<int>(total - last);
            for (int index = 0; index < size && position <= last; ++index) {
                const int uid = 1000 + position + index;
                friends.append(member(index % unknownEvery == 0 ? 9 : 1 + index % 2, uid));
            }
            return HttpResponse::json(page(total, friends));
        };
    };
    const Case cases[] = {
        // 120 members in pages of 50, 50 and 20; every tenth files under tag 9, which is unknown.
        {"three pages", fullPages(120, 100, 10), 200, {0, 50, 100}, {48, 60}},
        {"page 2 failing", [](int position) {
             return position == 0 ? HttpResponse::json(page(120, QJsonArray{member(1, 5)}))
                                  : HttpResponse::json(QJsonObject{{u"msg"_s, u"忙"_s}}, 500);
         },
         500, {0, 50}, {}},
        {"page 2 unreadable", [](int position) {
             return position == 0 ? HttpResponse::json(page(120, QJsonArray{member(1, 5)})) : HttpResponse::text(u"<html>"_s);
         },
         0, {0, 50}, {}},
        {"a total never delivered ends at the empty page", [](int position) {
             return HttpResponse::json(page(200, position == 0 ? QJsonArray{member(1, 5), member(2, 6)} : QJsonArray()));
         },
         200, {0, 50}, {1, 1}},
    };
    for (const Case& c : cases) {
        ScriptedFriendService service({tag(1, u"同学"_s), tag(2, u"老师"_s)}, c.pageAt);
        const auto result = service.fetch();
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->dwRetCode(), c.code) << c.name;
        EXPECT_EQ(service.askedPositions(), c.positions) << c.name;
        if (c.code != 200)
            continue;
        const QJsonArray groups = groupsOf(result);
        ASSERT_EQ(groups.size(), 2) << c.name;
        for (qsizetype index = 0; index < groups.size(); ++index) {
            EXPECT_EQ(groups.at(index)[u"tagid"_s].toInteger(), index + 1) << c.name;
            EXPECT_EQ(groups.at(index)[u"friends"_s].toArray().size(), c.membersPerGroup.at(index)) << c.name;
        }
    }
}

TEST(FriendGroupListTest, AFailedListAnswersItsStatusAndText)
{
    loopback_http::LoopbackHttpServer server;
    server.route("GET", u"/friend/list"_s,
                 [](const HttpRequest&) { return HttpResponse::json(QJsonObject{{u"msg"_s, u"未登录"_s}}, 401); });
    ASSERT_TRUE(server.listen());
    FriendRequestOperationManager manager(server.baseUrl());
    std::shared_ptr<HttpResult> result;
    testsupport::StandInBackendTest::inBackground([&] { result = manager.getFriendGroupList(); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->dwRetCode(), 401);
    EXPECT_TRUE(result->strRetContent().contains(u"未登录"_s));
    EXPECT_TRUE(result->targetURL().endsWith(u"/friend/list"_s));
    EXPECT_EQ(server.requestCount(u"/friend/listmember"_s), 0);
}

// Records the profiles the friend service hands to the user cache.
class RecordingUsers : public UserInterface {
public:
    void updateUsersInfos(const QList<DetailUserInfoPtr>& infos, int mode) override
    {
        handed.append(infos);
        modes.append(mode);
    }
    QList<QList<DetailUserInfoPtr>> handed;
    QList<int> modes;
};

class FriendGroupParsingTest : public SnsStoreEnvironment {
protected:
    void SetUp() override
    {
        SnsStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [users = users] { return users; });
    }
    std::shared_ptr<RecordingUsers> users = std::make_shared<RecordingUsers>();
};

TEST_F(FriendGroupParsingTest, GroupsAreSortedStoredAndTheirProfilesGoToTheUserCache)
{
    const QJsonArray groups{
        QJsonObject{{u"tagid"_s, 7}, {u"tagname"_s, u"七"_s}, {u"friends"_s, QJsonArray{member(7, 71), member(7, 0)}}},
        QJsonObject{{u"tagid"_s, 2}, {u"tagname"_s, u"二"_s}, {u"friends"_s, QJsonArray{member(2, 21), member(2, 4294967397LL)}}},
        QJsonObject{{u"tagid"_s, 5}, {u"tagname"_s, u"五"_s}},
    };
    const QList<FriendGroupInfoPtr> parsed = FriendRequestNet::praseFriendGroupData(groups);
    ASSERT_EQ(parsed.size(), 3);
    EXPECT_EQ(parsed.at(0)->dwID, 2u);
    EXPECT_EQ(parsed.at(1)->dwID, 5u);
    EXPECT_EQ(parsed.at(2)->dwID, 7u);
    EXPECT_EQ(parsed.at(0)->sName, u"二"_s);
    EXPECT_EQ(parsed.at(0)->arrMember, (QList<quint64>{21, 4294967397ULL}));
    EXPECT_TRUE(parsed.at(1)->arrMember.isEmpty());
    EXPECT_EQ(parsed.at(2)->arrMember, QList<quint64>{71}) << "uid 0 joins no group";

    const QList<FriendGroupInfoPtr> stored = FriendGroupDao::instance().getAllFriendGroupInfo();
    ASSERT_EQ(stored.size(), 3);
    EXPECT_TRUE(FriendGroupDao::instance().isFriendExist(4294967397ULL));
    EXPECT_FALSE(FriendGroupDao::instance().isFriendExist(0));

    ASSERT_TRUE(testsupport::waitUntil([this] { return !users->handed.isEmpty(); }));
    ASSERT_EQ(users->handed.size(), 1);
    EXPECT_EQ(users->modes.first(), DetailUserInfo::MergeFriendList);
    QList<quint64> offered;
    for (const DetailUserInfoPtr& profile : users->handed.first())
        offered.append(profile->qwUid);
    EXPECT_EQ(offered, (QList<quint64>{21, 4294967397ULL, 71, 0})) << "uid 0 is offered to the user cache only";
}

TEST(FriendSearchResultsTest, UsersWithAUidBecomeRecordsWithTheirBloodGroupRead)
{
    EXPECT_FALSE(FriendRequestNet::decodeSearchResultArr({}).has_value());
    struct Case {
        QVariant blood;
        std::uint64_t expected;
    };
    const Case cases[] = {{u"AB"_s, 3}, {u"2"_s, 2}, {u"O"_s, 4}, {u"X"_s, 0}, {QVariant(), 0}};
    for (const Case& c : cases) {
        QVariantMap user{{u"uid"_s, u"4294967397"_s}, {u"username"_s, u"王芳"_s}, {u"site"_s, u"https://x"_s},
                         {u"workid"_s, u"W1"_s}, {u"unitid"_s, 1001}, {u"gender"_s, 2}};
        if (c.blood.isValid())
            user.insert(u"blood"_s, c.blood);
        const auto decoded = FriendRequestNet::decodeSearchResultArr({user, QVariantMap{{u"uid"_s, 0}}});
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ(decoded->size(), 1) << "a user without a uid is skipped";
        const DetailUserInfoPtr info = decoded->first();
        EXPECT_EQ(info->qwUid, 4294967397ULL);
        EXPECT_EQ(info->dwBlood, c.expected) << c.blood.toString().toStdString();
        EXPECT_EQ(info->strUserName, u"王芳"_s);
        EXPECT_EQ(info->strHomepage, u"https://x"_s);
        EXPECT_EQ(info->strWorkId, u"W1"_s);
        EXPECT_EQ(info->strStudentId, u""_s) << "absent keys keep the defaults";
        EXPECT_EQ(info->dwUnitID, 1001u);
        EXPECT_EQ(info->dwSex, 2u);
    }
}

} // namespace

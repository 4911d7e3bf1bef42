// The group and discussion REST paths against the stand-in backend with the generated
// university: the paged lists joined into one reply, how paging ends, which parameters each call
// sends, and how a failed call's error is decoded.
#include "group/net/GroupRequestOperationManager.h"

#include "GeneratedUniversity.h"
#include "GroupBackend.h"

#include "devserver/core/DevServer.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/TempSandbox.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using generated_university::kLargeGroup;
using generated_university::kStaffIn250;

class GroupRestPathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        ASSERT_TRUE(backend.started());
    }

    void TearDown() override
    {
        m_manager.reset();
        CurUserInfo::instance().renewInstance();
        platform::Bundle::setMainResourcePath({});
    }

    void signIn(const QString& account, const QString& password, quint64 uid)
    {
        ASSERT_TRUE(backend.signIn(account, password, uid));
        const QVariantMap hosts =
            zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
        m_manager = std::make_unique<GroupRequestOperationManager>(
            BaseHTTPRequestOperationManager::baseURLFromHost(hosts.value(u"main"_s).toString()));
    }

    void script(const QString& path, int status, const QJsonValue& body, int times = 1, const QString& fault = {})
    {
        backend.script(path, status, body, times, fault);
    }

    QList<loopback_http::HttpRequest> served(const QString& path) const
    {
        QList<loopback_http::HttpRequest> found;
        for (const auto& request : backend.server().requests()) {
            if (request.path() == path)
                found.append(request);
        }
        return found;
    }

    QStringList starts(const QString& path) const
    {
        QStringList values;
        for (const auto& request : served(path))
            values.append(request.query().queryItemValue(u"start"_s) + u'/' + request.query().queryItemValue(u"size"_s));
        return values;
    }

    static QJsonObject joined(const std::shared_ptr<RequestResult>& result)
    {
        return QJsonDocument::fromJson(result->strRetContent().toUtf8()).object();
    }

    static QJsonArray items(int count)
    {
        QJsonArray data;
        for (int i = 0; i < count; ++i)
            data.append(QJsonObject{{u"gid"_s, 900000 + i}, {u"gname"_s, u"g%1"_s.arg(i)}});
        return data;
    }

    // Runs the block on a thread of its own (the synchronous calls refuse the main thread).
    static void inBackground(const std::function<void()>& block) { testsupport::StandInBackendTest::inBackground(block); }

    testsupport::TempSandbox m_sandbox;
    GroupBackend backend{true};
    std::unique_ptr<GroupRequestOperationManager> m_manager;
};

TEST_F(GroupRestPathsTest, TheGroupListJoinsItsThreePagesWithTheSessionCookie)
{
    signIn(u"T2010@1001"_s, u"tv200010"_s, kStaffIn250);
    std::shared_ptr<RequestResult> result;
    std::optional<platform::Error> error;
    inBackground([&] { result = m_manager->getGroupList(&error); });
    ASSERT_FALSE(error);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->dwRetCode(), 200);
    const QJsonArray groups = joined(result).value(u"groups"_s).toArray();
    EXPECT_EQ(groups.size(), 250);
    EXPECT_EQ(groups.first().toObject().value(u"gid"_s).toInteger(), 800001);
    EXPECT_EQ(starts(u"/group/list"_s), (QStringList{u"0/100"_s, u"100/100"_s, u"200/100"_s}));
    for (const auto& request : served(u"/group/list"_s))
        EXPECT_TRUE(request.header("Cookie").contains("KIVSID=")) << "every page carries the session";
}

TEST_F(GroupRestPathsTest, TheGroupListStopsAtTotalAtAFailedPageAndAtAnEmptyPage)
{
    signIn(u"T2010@1001"_s, u"tv200010"_s, kStaffIn250);
    struct Case {
        const char* name;
        int status;
        QJsonValue body;
        int times;
        qint64 code;
        qsizetype groups;
        QStringList pages;
    };
    const Case cases[] = {
        {"exactly one full page", 200, QJsonObject{{u"total"_s, 100}, {u"data"_s, items(100)}}, 1, 200, 100, {u"0/100"_s}},
        {"one more than a page", 200, QJsonObject{{u"total"_s, 101}, {u"data"_s, items(100)}}, 2, 200, 200,
         {u"0/100"_s, u"100/100"_s}},
        {"an empty page before total", 200, QJsonObject{{u"total"_s, 50}, {u"data"_s, QJsonArray()}}, 1, 404, 0, {u"0/100"_s}},
        {"a page that is not 200", 202, QJsonObject{{u"total"_s, 50}, {u"data"_s, items(10)}}, 1, 202, 0, {u"0/100"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = served(u"/group/list"_s).size();
        script(u"/group/list"_s, c.status, c.body, c.times);
        std::shared_ptr<RequestResult> result;
        std::optional<platform::Error> error;
        inBackground([&] { result = m_manager->getGroupList(&error); });
        ASSERT_TRUE(result);
        EXPECT_FALSE(error);
        EXPECT_EQ(result->dwRetCode(), c.code);
        EXPECT_EQ(joined(result).value(u"groups"_s).toArray().size(), c.groups);
        EXPECT_EQ(starts(u"/group/list"_s).mid(before), c.pages);
    }

    // A refused page is a failed request: its error as it came, and no result.
    script(u"/group/list"_s, 403, QJsonObject{{u"msg"_s, u"no"_s}});
    std::shared_ptr<RequestResult> result;
    std::optional<platform::Error> error;
    inBackground([&] { result = m_manager->getGroupList(&error); });
    EXPECT_FALSE(result);
    ASSERT_TRUE(error);
    EXPECT_NE(error->domain, BaseHTTPRequestOperationManager::BaseHTTPRequestOperationManagerErrorDomain);
}

TEST_F(GroupRestPathsTest, TheLargeGroupsMemberPagesJoinIntoOneUpdateList)
{
    signIn(u"T2001@1001"_s, u"tv200001"_s, testsupport::kSeedTeacherUid);
    std::shared_ptr<RequestResult> result;
    std::optional<platform::Error> error;
    inBackground([&] { result = m_manager->getGroupMemberList(kLargeGroup, 1700000000, &error); });
    ASSERT_FALSE(error);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->dwRetCode(), 200);
    const QJsonObject reply = joined(result);
    EXPECT_EQ(reply.value(u"updatemember"_s).toArray().size(), 1000);
    EXPECT_TRUE(reply.value(u"deletemember"_s).toArray().isEmpty());
    EXPECT_EQ(starts(u"/group/members"_s),
              (QStringList{u"0/200"_s, u"200/200"_s, u"400/200"_s, u"600/200"_s, u"800/200"_s}));
    for (const auto& request : served(u"/group/members"_s)) {
        EXPECT_EQ(request.query().queryItemValue(u"gid"_s), u"810000"_s);
        EXPECT_FALSE(request.query().hasQueryItem(u"updatetime"_s)) << "the update time is never sent";
    }

    // A page that is not 200 ends the paging with 404; a refused one fails with its status.
    script(u"/group/members"_s, 202, QJsonObject{{u"total"_s, 1000}, {u"data"_s, QJsonArray()}});
    inBackground([&] { result = m_manager->getGroupMemberList(kLargeGroup, 0, &error); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->dwRetCode(), 404);
    EXPECT_TRUE(joined(result).value(u"updatemember"_s).toArray().isEmpty());
    script(u"/group/members"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});
    inBackground([&] { result = m_manager->getGroupMemberList(kLargeGroup, 0, &error); });
    EXPECT_FALSE(result);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 500);
    EXPECT_EQ(error->domain, BaseHTTPRequestOperationManager::BaseHTTPRequestOperationManagerErrorDomain);
}

TEST_F(GroupRestPathsTest, EachCallSendsItsParameters)
{
    signIn(u"T2001@1001"_s, u"tv200001"_s, testsupport::kSeedTeacherUid);
    inBackground([&] {
        std::optional<platform::Error> error;
        const auto created = m_manager->createGroup(u"新群"_s, u"简介"_s, 1, &error);
        ASSERT_TRUE(created) << (error ? error->localizedDescription().toStdString() : std::string());
        EXPECT_EQ(created->response()->statusCode, 201);
        EXPECT_TRUE(m_manager->searchGroup(kLargeGroup, u"ignored"_s, 0, 20, &error) || error);
        error.reset();
        EXPECT_TRUE(m_manager->searchGroup(0, u"张"_s, 20, 20, &error) || error);
    });
    const auto creates = served(u"/group/create"_s);
    ASSERT_EQ(creates.size(), 1);
    const QJsonObject body = creates.first().jsonBody().object();
    EXPECT_EQ(body.value(u"category"_s).toInt(), 2) << "always a personal group";
    EXPECT_EQ(body.value(u"gname"_s).toString(), u"新群"_s);
    EXPECT_EQ(body.value(u"introduction"_s).toString(), u"简介"_s);
    EXPECT_EQ(body.value(u"joinperm"_s).toInt(), 1);

    const auto searches = served(u"/group/search"_s);
    ASSERT_EQ(searches.size(), 2);
    EXPECT_EQ(searches[0].query().queryItemValue(u"gid"_s), u"810000"_s);
    EXPECT_FALSE(searches[0].query().hasQueryItem(u"key"_s));
    EXPECT_EQ(searches[1].query().queryItemValue(u"key"_s, QUrl::FullyDecoded), u"张"_s);
    EXPECT_FALSE(searches[1].query().hasQueryItem(u"gid"_s));
    EXPECT_EQ(searches[1].query().queryItemValue(u"start"_s), u"20"_s);
}

TEST_F(GroupRestPathsTest, AFailedCallCarriesTheHttpStatusOrCodeZeroWithoutAReply)
{
    signIn(u"T2001@1001"_s, u"tv200001"_s, testsupport::kSeedTeacherUid);
    std::optional<platform::Error> refused;
    std::optional<platform::Error> unanswered;
    BaseHTTPRequestOperationManager::OperationPtr info;
    inBackground([&] {
        info = m_manager->getGroupInfo(123, &refused);
        m_manager.reset(new GroupRequestOperationManager(QUrl(u"https://127.0.0.1:1"_s)));
        (void)m_manager->getDiscussionGroupInfo(5, &unanswered);
    });
    EXPECT_FALSE(info);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->domain, BaseHTTPRequestOperationManager::BaseHTTPRequestOperationManagerErrorDomain);
    EXPECT_EQ(refused->code, 404);
    EXPECT_TRUE(refused->userInfo.isEmpty());
    ASSERT_TRUE(unanswered);
    EXPECT_EQ(unanswered->code, 0);
    EXPECT_TRUE(unanswered->domain.isEmpty());
}

} // namespace

// The group REST client against the stand-in backend with the generated university: the lists
// mapped into records, 404 as "none" for the department and class lists, creating groups and
// discussions with their refusals, searches, member lists, and what happens before login.
#include "group/net/GroupInfoRequestNet.h"

#include "GeneratedUniversity.h"
#include "GroupBackend.h"

#include "testbackend/StandInBackendTest.h"
#include "testsupport/HostileReplies.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"

#include "foundation/foundation_framework/RequestResult.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using generated_university::kLargeGroup;
using generated_university::kStaffIn250;

QList<GroupInfoPtr> groupsOf(const std::shared_ptr<RequestResult>& result)
{
    return result->extendObject().value<QList<GroupInfoPtr>>();
}

class GroupInfoRequestNetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        ASSERT_TRUE(backend.started());
    }

    void TearDown() override
    {
        net.deleteNetRequestmanager();
        CurUserInfo::instance().renewInstance();
        platform::Bundle::setMainResourcePath({});
    }

    void signIn(const QString& account, const QString& password, quint64 uid)
    {
        ASSERT_TRUE(backend.signIn(account, password, uid));
        net.createNetRequestmanager();
    }
    void signInOwner() { signIn(u"T2001@1001"_s, u"tv200001"_s, testsupport::kSeedTeacherUid); }

    void script(const QString& path, int status, const QJsonValue& body) { backend.script(path, status, body); }

    static void inBackground(const std::function<void()>& block) { testsupport::StandInBackendTest::inBackground(block); }

    testsupport::TempSandbox m_sandbox;
    GroupBackend backend;
    GroupInfoRequestNet& net = GroupInfoRequestNet::instance();
};

TEST_F(GroupInfoRequestNetTest, ThePersonalListMapsEveryPageLeavingOutVideoGroups)
{
    signIn(u"T2010@1001"_s, u"tv200010"_s, kStaffIn250);
    std::shared_ptr<RequestResult> result;
    inBackground([&] { result = net.getGroupList(); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->dwRetCode(), 200);
    const QList<GroupInfoPtr> groups = groupsOf(result);
    EXPECT_EQ(groups.size(), 249) << "the one video group is left out";
    for (const GroupInfoPtr& group : groups) {
        EXPECT_TRUE(group->bIsAlreadyJoin);
        EXPECT_EQ(group->dwVideoType, 0u);
        EXPECT_EQ(group->dwType, 2u);
        EXPECT_FALSE(group->strName.isEmpty());
    }
    // An empty page before the total keeps the caller's list: a failure, no records.
    script(u"/group/list"_s, 200, QJsonObject{{u"total"_s, 250}, {u"data"_s, QJsonArray()}});
    inBackground([&] { result = net.getGroupList(); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->dwRetCode(), 404);
    EXPECT_FALSE(result->extendObject().isValid());
}

TEST_F(GroupInfoRequestNetTest, DepartmentAndClassListsTakeA404AsNoneAndLogNoErrorForIt)
{
    signInOwner();
    struct Case {
        const char* path;
        std::function<std::shared_ptr<RequestResult>()> call;
        bool ownerHasSome; // the seed gives the owner no department group: the backend answers 404
    };
    const Case cases[] = {{"/group/deptgroups", [this] { return net.getDeptGroupList(); }, false},
                          {"/group/classgroups", [this] { return net.getClassGroupList(); }, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::shared_ptr<RequestResult> listed;
        inBackground([&] { listed = c.call(); });
        EXPECT_EQ(listed->dwRetCode(), 200);
        EXPECT_EQ(!groupsOf(listed).isEmpty(), c.ownerHasSome);
        script(QString::fromLatin1(c.path), 404, QJsonObject{{u"msg"_s, u"none"_s}});
        std::shared_ptr<RequestResult> none;
        {
            const testsupport::LogRecorder log;
            inBackground([&] { none = c.call(); });
            EXPECT_FALSE(log.contains(platform::log::Level::Error, QString::fromLatin1(c.path))) << "an empty list is no error";
        }
        EXPECT_EQ(none->dwRetCode(), 200);
        EXPECT_FALSE(none->extendObject().isValid());
        script(QString::fromLatin1(c.path), 500, QJsonObject{{u"msg"_s, u"down"_s}});
        std::shared_ptr<RequestResult> failed;
        const testsupport::LogRecorder log;
        inBackground([&] { failed = c.call(); });
        EXPECT_EQ(failed->dwRetCode(), 500);
        EXPECT_EQ(failed->hintMessage(), u"执行失败"_s);
        EXPECT_TRUE(log.contains(platform::log::Level::Error, QString::fromLatin1(c.path))) << "a failure is";
        EXPECT_FALSE(log.contains(platform::log::Level::Error, u"down"_s)) << "named, its reply kept out of the error level";
    }
}

TEST_F(GroupInfoRequestNetTest, CreatingAGroupCallsOneBlockForEveryOutcome)
{
    signInOwner();
    struct Case {
        const char* name;
        int scriptedStatus; // 0: the backend's own answer
        bool succeeds;
        const char* failureKey;
    };
    const Case cases[] = {
        {"created", 0, true, nullptr},
        {"over the limit", 406, false, "CreateGroupViewController_hub_Msg_AllowTenGroup"},
        {"refused otherwise", 403, false, "CreateGroupViewController_hub_Msg_CreatGroupFailed"},
        {"answered but not created", 200, false, "CreateGroupViewController_hub_Msg_CreatGroupFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.scriptedStatus != 0)
            script(u"/group/create"_s, c.scriptedStatus, QJsonObject{{u"msg"_s, u"no"_s}});
        GroupInfoPtr created;
        QString failure;
        int calls = 0;
        inBackground([&] {
            net.createGroup(u"新建的群"_s, u"介绍"_s, 1, [&](const GroupInfoPtr& group) { created = group; ++calls; },
                            [&](const QString& text) { failure = text; ++calls; });
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(static_cast<bool>(created), c.succeeds);
        if (created) {
            EXPECT_NE(created->dwGid, 0u);
            EXPECT_EQ(created->dwCreatorId, testsupport::kSeedTeacherUid);
            EXPECT_EQ(created->dwType, 2u);
            EXPECT_EQ(created->strName, u"新建的群"_s);
            EXPECT_EQ(created->strIntroduction, u"介绍"_s);
            EXPECT_EQ(created->dwJoinPerm, 1u);
        } else {
            EXPECT_EQ(failure, platform::localizedString(QString::fromLatin1(c.failureKey)));
            EXPECT_FALSE(failure.isEmpty());
        }
    }
}

TEST_F(GroupInfoRequestNetTest, SearchAndRecordsMapTheirReplies)
{
    signInOwner();
    std::shared_ptr<RequestResult> byNumber;
    std::shared_ptr<RequestResult> byKeyword;
    std::shared_ptr<RequestResult> nothing;
    std::shared_ptr<RequestResult> info;
    std::shared_ptr<RequestResult> members;
    inBackground([&] {
        byNumber = net.searchGroup(kLargeGroup, {}, 0, 20);
        byKeyword = net.searchGroup(0, u"810000"_s, 0, 20);
        nothing = net.searchGroup(0, u"no group is named like this"_s, 0, 20);
        info = net.getGroupInfo(kLargeGroup);
        members = net.getGroupMemberList(kLargeGroup);
    });
    ASSERT_EQ(groupsOf(byNumber).size(), 1);
    EXPECT_EQ(groupsOf(byNumber).first()->dwGid, kLargeGroup);
    EXPECT_EQ(nothing->dwRetCode(), 404);
    EXPECT_EQ(nothing->hintMessage(), platform::localizedString(u"AddGroupViewController_showHUD_progress_no_result"_s));
    ASSERT_EQ(byKeyword->dwRetCode(), 200);
    EXPECT_EQ(groupsOf(byKeyword).first()->dwGid, kLargeGroup);
    const GroupInfoPtr record = info->extendObject().value<GroupInfoPtr>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->dwGid, kLargeGroup);
    EXPECT_EQ(record->dwCreatorId, testsupport::kSeedTeacherUid);
    const auto list = members->extendObject().value<QList<GroupMemberInfoPtr>>();
    EXPECT_EQ(list.size(), 1000);
    int owners = 0;
    for (const GroupMemberInfoPtr& member : list) {
        EXPECT_EQ(member->dwGid, kLargeGroup);
        owners += member->dwGrade == GroupMemberInfo::kOwnerGrade ? 1 : 0;
    }
    EXPECT_EQ(owners, 1);
}

// What one asynchronous search page answered on the main queue.
struct SearchAnswer {
    bool answered = false;
    QList<GroupInfoPtr> groups;
    bool hasMore = false;
    QString failure;
};

SearchAnswer searchPage(bool nextPage, quint32 gid, const QString& keyword)
{
    auto answer = std::make_shared<SearchAnswer>();
    const auto success = [answer](const QList<GroupInfoPtr>& groups, bool hasMore) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        answer->answered = true;
        answer->groups = groups;
        answer->hasMore = hasMore;
    };
    const auto failure = [answer](const QString& text) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        answer->answered = true;
        answer->failure = text;
    };
    GroupInfoRequestNet& net = GroupInfoRequestNet::instance();
    if (nextPage)
        net.searchGroupMore(gid, keyword, success, failure);
    else
        net.searchGroup(gid, keyword, success, failure);
    EXPECT_TRUE(testsupport::waitUntil([answer] { return answer->answered; }, testsupport::kBackendPatience));
    return *answer;
}

TEST_F(GroupInfoRequestNetTest, SearchPagesAnswerOnTheMainQueueUntilAnEmptyLastPage)
{
    signInOwner();
    const QString keyword = u"读书会"_s;
    SearchAnswer page = searchPage(false, 0, keyword);
    ASSERT_TRUE(page.failure.isEmpty()) << page.failure.toStdString();
    ASSERT_EQ(page.groups.size(), GroupInfoRequestNet::kSearchPageSize);
    EXPECT_TRUE(page.hasMore);
    QSet<quint32> seen;
    int pages = 1;
    for (;;) {
        for (const GroupInfoPtr& group : std::as_const(page.groups)) {
            EXPECT_TRUE(group->strName.contains(keyword)) << group->strName.toStdString();
            EXPECT_FALSE(seen.contains(group->dwGid)) << "each page moves on";
            seen.insert(group->dwGid);
        }
        if (!page.hasMore)
            break;
        page = searchPage(true, 0, keyword);
        ASSERT_TRUE(page.failure.isEmpty()) << page.failure.toStdString();
        ASSERT_LT(++pages, 10);
    }
    EXPECT_LT(page.groups.size(), GroupInfoRequestNet::kSearchPageSize);
    // Asking past the end is answered 404: an empty page with no more after it.
    if (!page.groups.isEmpty()) {
        page = searchPage(true, 0, keyword);
        EXPECT_TRUE(page.failure.isEmpty());
        EXPECT_TRUE(page.groups.isEmpty());
        EXPECT_FALSE(page.hasMore);
    }

    // By number: the one group, nothing more.
    page = searchPage(false, kLargeGroup, {});
    ASSERT_EQ(page.groups.size(), 1);
    EXPECT_EQ(page.groups.first()->dwGid, kLargeGroup);
    EXPECT_FALSE(page.hasMore);
    // A first page without a match fails with the no-result text.
    page = searchPage(false, 0, u"no group is named like this"_s);
    EXPECT_EQ(page.failure, platform::localizedString(u"AddGroupViewController_showHUD_progress_no_result"_s));
}

TEST_F(GroupInfoRequestNetTest, AFailedNextSearchPageIsSkippedByTheNextAsk)
{
    signInOwner();
    const QString keyword = u"群"_s;
    ASSERT_TRUE(searchPage(false, 0, keyword).hasMore);
    script(u"/group/search"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});
    EXPECT_EQ(searchPage(true, 0, keyword).failure, u"错误"_s);
    const SearchAnswer third = searchPage(true, 0, keyword);
    std::shared_ptr<RequestResult> atForty;
    inBackground([&] { atForty = net.searchGroup(0, keyword, 40, GroupInfoRequestNet::kSearchPageSize); });
    const QList<GroupInfoPtr> expected = groupsOf(atForty);
    ASSERT_EQ(third.groups.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(third.groups[i]->dwGid, expected[i]->dwGid);
}

TEST_F(GroupInfoRequestNetTest, DiscussionsAreCreatedAndRefusedWhenFull)
{
    signInOwner();
    std::shared_ptr<RequestResult> created;
    std::shared_ptr<RequestResult> full;
    inBackground([&] { created = net.createDiscussionGroup(u"期末讨论"_s, {200002, testsupport::kSeedTeacherUid}); });
    ASSERT_EQ(created->dwRetCode(), 201);
    const GroupInfoPtr discussion = created->extendObject().value<GroupInfoPtr>();
    ASSERT_TRUE(discussion);
    script(u"/discussion/add"_s, 409, QJsonObject{{u"msg"_s, u"full"_s}});
    inBackground([&] { full = net.addToDiscussionGroup(discussion->dwGid, {200003}); });
    EXPECT_EQ(discussion->dwType, GroupInfo::kDiscussionCategory);
    EXPECT_EQ(discussion->strName, u"期末讨论"_s);
    EXPECT_EQ(discussion->dwMemberNum, 2u);
    EXPECT_EQ(full->dwRetCode(), 409);
    EXPECT_EQ(full->hintMessage(), platform::localizedString(u"AddrBookForSelectViewController_showHUD_full"_s));
}

TEST_F(GroupInfoRequestNetTest, AMemberListThatIsNoListOfMembersFails)
{
    signInOwner();
    for (const testsupport::HostileReply& reply : testsupport::hostileListReplies(testsupport::countedListUnder(u"data"_s))) {
        SCOPED_TRACE(reply.name.toStdString());
        testsupport::scriptHostileReply(backend.server().controlUrl(), u"/group/members"_s, reply);
        std::shared_ptr<RequestResult> members;
        inBackground([&] { members = net.getGroupMemberList(kLargeGroup, 0); });
        testsupport::clearScript(backend.server().controlUrl(), u"/group/members"_s);
        ASSERT_TRUE(members);
        EXPECT_NE(members->dwRetCode(), 200);
        EXPECT_FALSE(members->extendObject().isValid()) << "no members are handed on";
    }
}

TEST_F(GroupInfoRequestNetTest, BeforeLoginNothingIsSent)
{
    GroupInfoPtr created;
    bool failed = false;
    inBackground([&] {
        EXPECT_FALSE(net.getGroupList());
        EXPECT_FALSE(net.getGroupMemberList(kLargeGroup));
        EXPECT_EQ(net.getGroupInfo(kLargeGroup)->dwRetCode(), 6);
        net.createGroup(u"x"_s, {}, 0, [&](const GroupInfoPtr& group) { created = group; }, [&](const QString&) { failed = true; });
    });
    EXPECT_FALSE(created);
    EXPECT_FALSE(failed);
    EXPECT_EQ(searchPage(false, 0, u"群"_s).failure, u"模糊搜索群组失败"_s);
}

TEST(GroupInfoRequestNetTexts, EachErrorCodeHasItsText)
{
    const std::pair<qint64, const char*> cases[] = {{0, "网络通信异常"}, {401, "未登录或会话过期"}, {403, "没有权限访问"},
                                                    {404, "不存在"},     {405, "参数超出允许范围"}, {500, "执行失败"},
                                                    {502, "错误"}};
    for (const auto& [code, text] : cases)
        EXPECT_EQ(GroupInfoRequestNet::localizedStringWithError(platform::Error{u"d"_s, code, {}}), QString::fromUtf8(text))
            << code;
}

} // namespace

// Every record rule of a list reader (a "reply_lists::RecordRule kName" constant under src/, as
// the build lists them) is run against the hostile-reply table by a test that names it here: a
// new list reader fails this test until its list is tested with the replies that must not empty
// it.
#include <gtest/gtest.h>

#include <QSet>
#include <QString>

#include <iterator>

using namespace Qt::StringLiterals;

namespace {

struct DefinedRule {
    const char* file;
    const char* name;
};

#include "ReplyListRules.inc"

struct Coverage {
    const char* file;  // where the rule is defined
    const char* rule;
    const char* table; // the test source that runs the hostile replies against the rule's lists
};

const Coverage kCoverage[] = {
    {"src/app_center/AppRequestNet.cpp", "kAppEntry", "tests/app_center/ApplicationCenterServiceTest.cpp"},
    {"src/app_center/AppRequestNet.cpp", "kAppTypeEntry", "tests/app_center/ApplicationCenterServiceTest.cpp"},
    {"src/backpack/core/detail/ItemReplyFields.h", "kHeldItemEntry", "tests/backpack/MyBackpackViewControllerTest.cpp"},
    {"src/backpack/core/detail/ItemReplyFields.h", "kItemTypeEntry", "tests/backpack/BackpackCacheTest.cpp"},
    {"src/forum_sdk/sdkinner/net/ForumNetRequest_News.cpp", "kNewsEntry", "tests/news/NewsServiceTest.cpp"},
    {"src/forum_sdk/sdkinner/net/ForumNetRequest_Posts.cpp", "kSubscribedPostEntry", "tests/square/PostListsTest.cpp"},
    {"src/group/core/GroupReplies.h", "kGroupEntry", "tests/group/GroupInterfaceInstanceTest.cpp"},
    {"src/group/core/GroupReplies.h", "kMemberEntry", "tests/group/GroupInfoRequestNetTest.cpp"},
    {"src/org/net/ClassNetRequest.cpp", "kPortalClassEntry", "tests/org/OrgNetRequestTest.cpp"},
    {"src/org/net/ClassNetRequest.cpp", "kPortalStudentEntry", "tests/org/OrgNetRequestTest.cpp"},
    {"src/org/net/ClassNetRequest.cpp", "kPortalRecommendedEntry", "tests/org/OrgNetRequestTest.cpp"},
    {"src/org/net/DeptNetRequest.cpp", "kPortalDeptEntry", "tests/org/OrgNetRequestTest.cpp"},
    {"src/org/net/DeptNetRequest.cpp", "kPortalStaffEntry", "tests/org/OrgNetRequestTest.cpp"},
    {"src/org/net/OldOrgNetRequest.cpp", "kUnitEntry", "tests/org/OrgDownloadTest.cpp"},
    {"src/org/net/OldOrgNetRequest.cpp", "kDeptEntry", "tests/org/OrgDownloadTest.cpp"},
    {"src/org/net/OldOrgNetRequest.cpp", "kRemovedDeptEntry", "tests/org/OrgNetRequestTest.cpp"},
    {"src/org/net/OldOrgNetRequest.cpp", "kPersonEntry", "tests/org/OrgDownloadTest.cpp"},
    {"src/org/net/OldOrgNetRequest.cpp", "kClassEntry", "tests/org/OrgNetRequestTest.cpp"},
    {"src/org/net/OldOrgNetRequest.cpp", "kCourseEntry", "tests/org/OrgNetRequestTest.cpp"},
    {"src/public_service/net/PublicSrvRequestNet.cpp", "kAccountEntry", "tests/public_service/PublicSrvManagerTest.cpp"},
    {"src/sns/friend/net/FriendRequestOperationManager.cpp", "kFriendTagEntry", "tests/sns/FriendServiceTest.cpp"},
    {"src/sns/friend/net/FriendRequestOperationManager.cpp", "kFriendEntry", "tests/sns/FriendServiceTest.cpp"},
    {"src/sns/net/YbNetReqKivBlacklist.cpp", "kBlockedEntry", "tests/sns/LoginSyncTest.cpp"},
    {"src/sns/net/YbNetReqKivSecretlove.cpp", "kLoverEntry", "tests/sns/RelationListRepliesTest.cpp"},
    {"src/sns/net/YbNetReqSNS.cpp", "kPersonEntry", "tests/sns/LoginSyncTest.cpp"},
    {"src/sns/net/YbNetReqSNS.cpp", "kFollowChangeEntry", "tests/sns/RelationListRepliesTest.cpp"},
    {"src/sns/net/YbNetReqSNS.cpp", "kAdvisedEntry", "tests/sns/RelationListRepliesTest.cpp"},
    {"src/sns/net/YbNetReqSNS.cpp", "kAdvisedIdolEntry", "tests/sns/RelationListRepliesTest.cpp"},
    {"src/square/net/SquareIndexRequest.cpp", "kBannerEntry", "tests/square/SquareHomeBackendTest.cpp"},
    {"src/square/net/SquareIndexRequest.cpp", "kHotPostEntry", "tests/square/SquareHomeBackendTest.cpp"},
    {"src/square/net/SquareIndexRequest.cpp", "kCommunityEntry", "tests/square/SquareHomeBackendTest.cpp"},
    {"src/square/net/SquareIndexRequest.cpp", "kTeamEntry", "tests/square/SquareHomeBackendTest.cpp"},
    {"src/weibo/service/WeiboSourceInterface_Lists.cpp", "kTopicEntry", "tests/weibo_app/FriendCircleEndToEndTest.cpp"},
};

QString ruleKey(const char* file, const char* rule)
{
    return QString::fromUtf8(file) + u": "_s + QString::fromUtf8(rule);
}

TEST(ReplyListCoverageTest, EveryRecordRuleIsRunAgainstTheHostileRepliesAndNoRowIsStale)
{
    ASSERT_GT(std::size(kDefinedRules), 0u) << "the build found no rule: the scan is broken";
    QSet<QString> defined;
    for (const DefinedRule& rule : kDefinedRules)
        defined.insert(ruleKey(rule.file, rule.name));
    QSet<QString> tables;
    for (const char* table : kHostileTables)
        tables.insert(QString::fromUtf8(table));

    QSet<QString> covered;
    for (const Coverage& row : kCoverage) {
        const QString key = ruleKey(row.file, row.rule);
        covered.insert(key);
        EXPECT_TRUE(defined.contains(key)) << key.toStdString() << " is no longer defined: remove its row";
        EXPECT_TRUE(tables.contains(QString::fromUtf8(row.table)))
            << row.table << " does not run the hostile replies (testsupport::hostileListReplies)";
    }
    for (const QString& key : defined)
        EXPECT_TRUE(covered.contains(key)) << key.toStdString()
                                           << " reads a list that no hostile-reply table covers: test its refresh with "
                                              "testsupport::hostileListReplies and add its row here";
}

} // namespace

// The relation, black-list and secret-love requests other modules send through the friends
// module's interface: each reaches its service as 张磊 and answers on the main queue; the face
// without the module's clients sends nothing and answers the network text.
#include "RelationBackendTest.h"

#include "sns/net/YbNetReqKivBlacklist.h"
#include "sns/net/YbNetReqKivSecretlove.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class RequestForwardsTest : public RelationBackendTest {
protected:
    void TearDown() override
    {
        YbNetReqKivBlacklist::deleteSnsBlacklistManager();
        YbNetReqKivSecretlove::deleteSnsSecretloveManager();
        RelationBackendTest::TearDown();
    }
    // The relation service answers under a prefix of its own on the backend.
    bool received(const QString& path)
    {
        for (const auto& request : server().requests()) {
            if (request.path().endsWith(path))
                return true;
        }
        return false;
    }
};

TEST_F(RequestForwardsTest, EachRequestReachesItsService)
{
    const auto sns = std::dynamic_pointer_cast<SNSInterface>(InterfaceFactory::factory().snsInterface());
    ASSERT_TRUE(sns);
    using Send = std::function<std::shared_ptr<HTTPRequestOperation>(SNSInterface&, SNSOperationBlock)>;
    struct Case {
        QString path;
        Send send;
    };
    const Case cases[] = {
        // The follow list always asks pages of 30.
        {u"/relation_api/idols/uid/100001/page/1/page_size/30"_s,
         [](SNSInterface& s, SNSOperationBlock b) { return s.netReqEntpWbFollowListWithUserID(kZhangLei, 1, 10, b); }},
        {u"/relation_api/fans/uid/100001/page/1/page_size/10"_s,
         [](SNSInterface& s, SNSOperationBlock b) { return s.netReqEntpWbFansListWithUserID(kZhangLei, 1, 10, b); }},
        {u"/relation_api/idol_batch/idol_uid_str/100123"_s,
         [](SNSInterface& s, SNSOperationBlock b) { return s.netReqEntpWbAddFollowWithArrUserID({100123}, b); }},
        {u"/relation_api/idols_change/uid/100001/ts/1708473600/page/1/page_size/10"_s,
         [](SNSInterface& s, SNSOperationBlock b) {
             return s.netReqEntpWbFollowChangeWithUserID(kZhangLei, u"1708473600"_s, 1, 10, b);
         }},
        {u"/relation_api/recommend"_s,
         [](SNSInterface& s, SNSOperationBlock b) { return s.netReqEntpWbCurrentAdvisedFollowWithPageStart(0, 20, b); }},
        {u"/relation_api/recommend_s"_s,
         [](SNSInterface& s, SNSOperationBlock b) { return s.netReqEntpWbInitAdvisedFollowWithOperationBlock(b); }},
        {u"/relation_api/friend_mining"_s,
         [](SNSInterface& s, SNSOperationBlock b) { return s.netReqEntpWbNetworkCircleWithOperationBlock(b); }},
        {u"/api/blacklist/list"_s,
         [](SNSInterface& s, SNSOperationBlock b) { return s.netReqKivBlackListWithUserID(kZhangLei, 0, 20, b); }},
        {u"/api/blacklist/check"_s,
         [](SNSInterface& s, SNSOperationBlock b) { return s.netReqKivCheckInBlackListwithUserID(100125, b); }},
        {u"/api/secretlove/addlover"_s, [](SNSInterface& s, SNSOperationBlock b) { return s.netReqKivSecretLoveRelation(1, 100004, b); }},
        {u"/api/secretlove/myloverinfo"_s,
         [](SNSInterface& s, SNSOperationBlock b) { return s.netReqKivMySecretLoveDestWithOperationBlock(b); }},
        {u"/api/secretlove/lovemeinfo"_s,
         [](SNSInterface& s, SNSOperationBlock b) { return s.netReqKivMySecretLoveSourceWithOperationBlock(b); }},
        {u"/api/secretlove/rank"_s,
         [](SNSInterface& s, SNSOperationBlock b) { return s.netReqKivRankSecretLoveWithDeptid(0, 0, 10, 1, 10, false, b); }},
        {u"/api/secretlove/rankad"_s,
         [](SNSInterface& s, SNSOperationBlock b) { return s.netReqKivPhotoEntranceSecretWithOperationBlock(b); }},
    };
    for (const Case& c : cases) {
        std::optional<Answer> answer;
        EXPECT_TRUE(c.send(*sns, recordInto(answer))) << c.path.toStdString() << ": the running request";
        ASSERT_TRUE(waitFor(answer)) << c.path.toStdString();
        EXPECT_TRUE(answer->success) << c.path.toStdString() << ": " << answer->text.toStdString();
        EXPECT_TRUE(received(c.path)) << c.path.toStdString();
    }
}

TEST_F(RequestForwardsTest, TheFaceSendsNothingAndAnswersTheNetworkText)
{
    SNSInterfaceInstance face;
    std::optional<Answer> answer;
    EXPECT_FALSE(face.netReqKivMySecretLoveDestWithOperationBlock(recordInto(answer)));
    ASSERT_TRUE(waitFor(answer));
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->text, platform::localizedString(u"YbQXWeiboEditorViewController_hub_Msg_NetError"_s));
    EXPECT_FALSE(received(u"/api/secretlove/myloverinfo"_s));
}

} // namespace

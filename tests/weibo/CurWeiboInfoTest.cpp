// The session's lists: made at login, emptied and partly dropped at logout, and the look-ups
// that find a topic, comment or user wherever it is shown.
#include "weibo/net/CurWeiboInfo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

YbQXEntpWeiboV2TopicPtr topicWithId(quint64 tid)
{
    auto topic = std::make_shared<YbQXEntpWeiboV2Topic>();
    topic->tid = tid;
    return topic;
}

class CurWeiboInfoTest : public ::testing::Test {
protected:
    void TearDown() override { session.clearAllCache(); }
    CurWeiboInfo& session = CurWeiboInfo::instance();
};

} // namespace

TEST_F(CurWeiboInfoTest, LooksTopicsUpInTheirListsAndOnlyTheTopEntries)
{
    EXPECT_FALSE(session.getFriendCircleTopicPlaza(1)) << "no lists before the first login";
    EXPECT_FALSE(session.getWeiboReply(1));
    EXPECT_TRUE(session.getAllPeopleHomeTopic(1).isEmpty());
    session.createAllCache();

    const auto plaza = topicWithId(1);
    const auto plazaTwin = topicWithId(1);
    (*session.dicAllFriendCircle)[CurWeiboInfo::kPlaza] = {plaza, plazaTwin};
    (*session.dicAllFriendCircle)[CurWeiboInfo::kAttention] = {topicWithId(2)};
    session.arrTheme->append(topicWithId(3));
    session.arrMessageBoxWeibo->append(topicWithId(4));
    const auto lowerHome = topicWithId(5);
    const auto upperHome = topicWithId(5);
    session.arrAllPeopleHome->append({quint64(6), {lowerHome}});
    session.arrAllPeopleHome->append({quint64(5), {upperHome}});
    auto lowerDetail = std::make_shared<TopicDetailCache>();
    lowerDetail->topicDetail = topicWithId(7);
    auto reply = std::make_shared<YbQXEntpWeiboV2Reply>();
    reply->rid = 8;
    lowerDetail->arrWeiboReply = {reply};
    auto upperDetail = std::make_shared<TopicDetailCache>();
    upperDetail->topicDetail = topicWithId(7);
    auto praiser = YbQXEntpWeiboV2User::empty();
    praiser->uid = 9;
    upperDetail->arrWeiboUser = {praiser};
    session.arrAllTopicDetail->append(lowerDetail);
    session.arrAllTopicDetail->append(upperDetail);

    EXPECT_EQ(session.getFriendCircleTopicPlaza(1), plaza) << "the first from the front";
    EXPECT_FALSE(session.getFriendCircleTopicPlaza(2));
    EXPECT_EQ(session.getFriendCircleTopicAttention(2)->tid, 2u);
    EXPECT_EQ(session.getThemeTopic(3)->tid, 3u);
    EXPECT_EQ(session.getMessageBoxWeibo(4)->tid, 4u);
    EXPECT_EQ(session.getPepopleHomeTopic(5), upperHome) << "only the personal list on top";
    EXPECT_FALSE(session.getPepopleHomeTopic(6)) << "never the entry's user id";
    EXPECT_EQ(session.getAllPeopleHomeTopic(5), (QList<YbQXEntpWeiboV2TopicPtr>{lowerHome, upperHome}));
    EXPECT_FALSE(session.getWeiboReply(8)) << "only the detail page on top";
    EXPECT_EQ(session.getWeiboUser(9), praiser);
    EXPECT_EQ(session.getAllWeiboDetailTopic(7),
              (QList<YbQXEntpWeiboV2TopicPtr>{lowerDetail->topicDetail, upperDetail->topicDetail}));
}

TEST_F(CurWeiboInfoTest, LogoutDropsSomeListsAndEmptiesTheRest)
{
    session.createAllCache();
    (*session.dicAllFriendCircle)[CurWeiboInfo::kPlaza] = {topicWithId(1)};
    session.arrAllPeopleHome->append(PeopleHomeTopicList());
    session.clearAllCache();
    EXPECT_FALSE(session.arrFriendCircle);
    EXPECT_FALSE(session.arrTheme);
    EXPECT_FALSE(session.arrMessageBoxWeibo);
    EXPECT_FALSE(session.afOperationManager());
    ASSERT_TRUE(session.dicAllFriendCircle && session.arrAllPeopleHome && session.arrAllTopicDetail);
    EXPECT_TRUE(session.dicAllFriendCircle->isEmpty());
    EXPECT_TRUE(session.arrAllPeopleHome->isEmpty());
    EXPECT_FALSE(session.getFriendCircleTopicPlaza(1));

    session.createAllCache();
    EXPECT_TRUE(session.arrTheme && session.arrTheme->isEmpty()) << "a second login makes them again";
    EXPECT_TRUE(session.afOperationManager());
}

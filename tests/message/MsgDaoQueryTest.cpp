// The read side of table `msg`: conversation pages, counts, unacknowledged and application
// reads, and the newest offline message the IM service asks for.
#include "MessageTestEnvironment.h"

#include "message/db/MsgDao.h"

#include "im/module/IMModuleServiceContext.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MsgDaoQueryTest : public MessageTestEnvironment {
protected:
    void SetUp() override
    {
        MessageTestEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
    }

    // Stores `count` chat messages from the friend, oldest first; answers their row ids.
    QList<quint64> storeChat(int count, quint64 friendUid = kFriend, quint32 type = 0)
    {
        QList<quint64> ids;
        for (int i = 0; i < count; ++i) {
            auto message = received(u"m%1"_s.arg(i), 1000 + static_cast<quint32>(i));
            message->friendUid = friendUid;
            message->type = type;
            EXPECT_TRUE(dao.addChatMsg(message));
            ids.append(message->dbId);
        }
        return ids;
    }

    static QList<quint64> idsOf(const QList<ChatMsgPtr>& messages)
    {
        QList<quint64> ids;
        for (const ChatMsgPtr& message : messages)
            ids.append(message->dbId);
        return ids;
    }

    MsgDao& dao = MsgDao::instance();
};

TEST_F(MsgDaoQueryTest, TheOldestHistoryPageHoldsTheRemainderOfFifteen)
{
    const struct {
        int older;
        int page;
    } cases[] = {{31, 1}, {30, 15}, {16, 1}, {7, 7}, {0, 0}};
    quint64 peer = 9000;
    for (const auto& c : cases) {
        ++peer;
        QList<quint64> ids = storeChat(c.older + 1, peer);
        storeChat(2, peer + 100); // another friend's rows in between do not count
        const quint64 newest = ids.last();
        const QList<ChatMsgPtr> page = dao.getOldestFrndMsgPage(peer, newest);
        ASSERT_EQ(page.size(), c.page) << c.older;
        if (c.page > 0) {
            EXPECT_EQ(page.last()->dbId, ids.first()) << "the oldest row ends the page";
        }
        if (c.page > 1) {
            EXPECT_GT(page.first()->dbId, page.last()->dbId) << "newest first";
        }
        EXPECT_EQ(dao.getOlderFrndMsgTotal(peer, newest), c.older);
    }
}

TEST_F(MsgDaoQueryTest, PagesByRowId)
{
    const QList<quint64> ids = storeChat(10);
    storeChat(1, kFriend, 101);
    EXPECT_EQ(idsOf(dao.getFrndMsgLaterThan(kFriend, ids[2], 3)), (QList<quint64>{ids[5], ids[4], ids[3]}))
        << "the messages right after the row, newest first";
    EXPECT_EQ(idsOf(dao.getFrndMsgEarlierThan(kFriend, ids[5], 2)), (QList<quint64>{ids[4], ids[3]}));
    EXPECT_EQ(dao.getFrndMsgWithErpEarlierThan(kFriend, ids.last() + 10, 20).size(), 11) << "type 101 included";
    EXPECT_EQ(dao.getFrndMsgEarlierThan(kFriend, ids.last() + 10, 20).size(), 10);
    EXPECT_EQ(dao.getLastFrndMsgs(kFriend, 4).size(), 4);
    EXPECT_EQ(dao.getLastFrndMsg(kFriend)->dbId, ids.last());
    EXPECT_FALSE(dao.getLastFrndMsg(12345));
}

TEST_F(MsgDaoQueryTest, UnreadCountsPerFriendInChunks)
{
    QList<quint64> friends;
    for (quint64 uid = 1; uid <= 1200; ++uid)
        friends.append(uid);
    storeChat(2, 5);
    storeChat(3, 1100);
    const QList<quint64> read = storeChat(1, 7);
    ASSERT_TRUE(dao.setMsgRead(read.first()));
    storeChat(4, 5000); // unread, of a friend not asked about
    storeChat(2, 5, 101); // application rows are no chat messages

    // A long list is counted from the unread rows at once, a short one friend by friend: the
    // same answers.
    const QHash<quint64, int> counts = dao.getUnReadMsgCountWithUids(friends);
    EXPECT_EQ(counts, (QHash<quint64, int>{{5, 2}, {1100, 3}})) << "friends with nothing unread have no entry";
    EXPECT_EQ(dao.getUnReadMsgCountWithUids({5, 7, 1100}), counts);
    // Every friend's, read on the database's reader.
    EXPECT_EQ(dao.getUnReadMsgCountOfEveryFriend(), (QHash<quint64, int>{{5, 2}, {1100, 3}, {5000, 4}}));
    EXPECT_EQ(dao.getUnReadMsgCountWithUid(1100), 3);
    dao.setAllChatMsgRead(1100);
    EXPECT_EQ(dao.getUnReadMsgCountWithUid(1100), 0);

    const QList<quint64> newestChat = storeChat(1, 1100, 195);
    storeChat(1, 1100, 101); // an application row after it is no chat message
    storeChat(1, 9999, 101); // nor is a friend's only row

    const QHash<QString, ChatMsgPtr> newest = dao.getLastFriendMsg(friends + QList<quint64>{9999});
    ASSERT_EQ(newest.size(), 3);
    EXPECT_EQ(newest.value(u"1100"_s)->dbId, newestChat.first()) << "each friend's highest chat row";
    EXPECT_EQ(newest.value(u"1100"_s)->friendUid, 1100u);
    EXPECT_EQ(newest.value(u"5"_s)->dbId, dao.getLastFrndMsg(5)->dbId);
    EXPECT_EQ(newest.value(u"7"_s)->sendStatus(), MsgBase::Sent);
}

TEST_F(MsgDaoQueryTest, UnacknowledgedMessages)
{
    storeChat(2, kFriend);
    storeChat(1, kFriend, 100);
    auto mine = sent(u"mine"_s, 5000);
    mine->friendUid = 42; // to another peer: found by sender, not by peer
    ASSERT_TRUE(dao.addChatMsg(mine));

    const QList<ChatMsgPtr> all = dao.getAllUnAckMsg({kFriend});
    EXPECT_EQ(all.size(), 3) << "application messages of the peer included";
    EXPECT_GT(all.first()->dbId, all.last()->dbId);
    EXPECT_EQ(dao.getUnAckMsgWithUid(kMe).size(), 3) << "as sender or receiver, chat types only";
    ASSERT_TRUE(dao.ackMsg(*all.first()));
    EXPECT_EQ(dao.getAllUnAckMsg({kFriend}).size(), 2);
}

TEST_F(MsgDaoQueryTest, ApplicationReadsNeverReturnChatRows)
{
    const auto app = [&](quint32 type, quint32 time) {
        auto message = received(u"{}"_s, time);
        message->type = type;
        message->appId = 8;
        message->appCode = u"news"_s;
        EXPECT_TRUE(dao.addChatMsg(message));
        return message;
    };
    EXPECT_EQ(dao.pageCountForAllAppMsgWithAppId(8, u"news"_s), 0);
    app(0, 1);
    EXPECT_FALSE(dao.getLastAppMsg(8, u"news"_s)) << "a chat row with the application's id and code";
    const ChatMsgPtr first = app(100, 2);
    EXPECT_EQ(dao.pageCountForAllAppMsgWithAppId(8, u"news"_s), 1);
    for (quint32 t = 3; t <= 16; ++t)
        app(101, t);
    EXPECT_EQ(dao.pageCountForAllAppMsgWithAppId(8, u"news"_s), 1);
    const ChatMsgPtr sixteenth = app(100, 17);
    EXPECT_EQ(dao.pageCountForAllAppMsgWithAppId(8, u"news"_s), 2);

    EXPECT_EQ(dao.getLastAppMsg(8, u"news"_s)->dbId, sixteenth->dbId);
    EXPECT_EQ(dao.getLastAppMsgs(8, u"news"_s, 3).first()->time(), 17u);
    EXPECT_EQ(dao.getAppMsgEarlierThan(8, u"news"_s, sixteenth->dbId, 100).size(), 15);
    EXPECT_EQ(dao.getAppMsgWithId(first->dbId, 8, u"news"_s)->dbId, first->dbId);
    EXPECT_FALSE(dao.getAppMsgWithId(first->dbId, 8, u"other"_s));
    EXPECT_EQ(dao.getUnreadAppMsg(8, u"news"_s).size(), 16);
    dao.setAppMsgRead(8, u"news"_s, sixteenth->dbId);
    EXPECT_EQ(dao.getLastUnreadAppMsg(8, u"news"_s)->time(), 16u);
    EXPECT_EQ(dao.getUnReadAppMsgCountWithAppId(8, u"news"_s), 15);
    ASSERT_TRUE(dao.setAppMsgAckRead(8, u"news"_s));
    EXPECT_TRUE(dao.getUnAckAppMsgWithAppId(8, u"news"_s).isEmpty());
    EXPECT_EQ(dao.getUnReadAppMsgCountWithAppId(8, u"news"_s), 0);
}

TEST_F(MsgDaoQueryTest, UnreadApplicationCountsComeGroupedByApplicationAndCode)
{
    struct Row {
        quint32 type;
        quint32 appId;
        QString appCode;
        bool read;
    } const rows[] = {
        {100, 8, u"news"_s, false}, {101, 8, u"news"_s, false}, {100, 8, u"news"_s, false}, {100, 8, u"news"_s, true},
        {100, 8, u"sports"_s, false}, {101, 8, u"sports"_s, false}, {101, 9, u"news"_s, false},
        {0, 8, u"news"_s, false}, // a chat row that happens to carry an application's id and code
    };
    quint32 time = 0;
    for (const Row& row : rows) {
        auto message = received(u"{}"_s, ++time);
        message->type = row.type;
        message->appId = row.appId;
        message->appCode = row.appCode;
        ASSERT_TRUE(dao.addChatMsg(message));
        if (row.read)
            dao.setAppMsgRead(row.appId, row.appCode, message->dbId);
    }
    using Counts = QHash<std::pair<quint32, QString>, int>;
    const Counts expected{{{8, u"news"_s}, 3}, {{8, u"sports"_s}, 2}, {{9, u"news"_s}, 1}};
    EXPECT_EQ(dao.getUnReadAppMsgCounts(), expected);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(dao.getUnReadAppMsgCountWithAppId(it.key().first, it.key().second), it.value()) << "each agrees with its own count";
}

TEST_F(MsgDaoQueryTest, TheNewestOfflineMessageIsTheIMServicesOfflineId)
{
    const IMModuleServiceContext context(nullptr); // asks nothing of its base here
    EXPECT_FALSE(dao.getLastOffineChatMsg());
    EXPECT_FALSE(context.lastOfflineMsgId());
    storeChat(3); // written here: no message-store id
    EXPECT_FALSE(dao.getLastOffineChatMsg());

    ASSERT_TRUE(dao.addChatMsg(received(u"old"_s, 100, 0, 501)));
    ASSERT_TRUE(dao.addChatMsg(received(u"new"_s, 200, 0, 502)));
    auto app = received(u"{}"_s, 300, 0, 503);
    app->type = 100;
    ASSERT_TRUE(dao.addChatMsg(app));
    EXPECT_EQ(dao.getLastOffineChatMsg()->omsId, 502u) << "types 0, 195 and 101 only";
    EXPECT_EQ(context.lastOfflineMsgId(), 502u);
    auto late = received(u"{}"_s, 400, 0, 504);
    late->type = 101;
    ASSERT_TRUE(dao.addChatMsg(late));
    EXPECT_EQ(context.lastOfflineMsgId(), 504u);
}

} // namespace

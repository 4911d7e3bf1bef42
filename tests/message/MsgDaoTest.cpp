// The write side of table `msg` on a temporary user database: de-duplicated saves, the task
// reminder replacement, marks, deletions and their events, and values that look like SQL.
#include "MessageTestEnvironment.h"

#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"
#include "message/db/UserTableAccess.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"
#include "foundation/event/UiNotification.h"
#include "shell/core/InterfaceFactory.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MsgDaoTest : public MessageTestEnvironment {
protected:
    void SetUp() override
    {
        MessageTestEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
        for (const std::uint32_t code : {MsgDao::kMsgStoredEvent, MsgDao::kConversationDeletedEvent,
                                         MsgDao::kAppMessagesDeletedEvent}) {
            m_tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                QString::number(code), [this](const platform::Notification& note) {
                    if (const UiNotification* event = UiNotification::from(note))
                        events.push_back(*event);
                }));
        }
    }

    int rowCount(const QString& where = u"1=1"_s) const
    {
        return dao.pickCountFromDB(u"select count(*) from msg where "_s + where);
    }

    static ChatMsgPtr appMessage(quint32 type, quint32 appId, const QString& appCode, quint32 time)
    {
        auto message = received(u"{}"_s, time);
        message->type = type;
        message->appId = appId;
        message->appCode = appCode;
        return message;
    }

    MsgDao& dao = MsgDao::instance();
    std::vector<UiNotification> events;
    std::vector<platform::ObserverToken> m_tokens;
};

TEST_F(MsgDaoTest, AnInsertedMessageReadsBackWithEveryFieldAndIsAnnounced)
{
    const ChatMsgPtr message = received(ChatMsgProcess::encodeMsg(u"你好"_s), 4000000000u, 9007199254740993ULL, 18446744073709551615ULL);
    message->multiId = 18446744073709551614ULL;
    message->multiDesc = u"桌面"_s;
    message->appId = 4000000001u;
    message->appCode = u"code"_s;
    message->subType = 1;
    message->isPlayed = true;
    message->setSendStatus(MsgBase::Failed);
    ASSERT_TRUE(dao.addChatMsg(message));
    ASSERT_NE(message->dbId, 0u);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.front().dwTypeCode(), MsgDao::kMsgStoredEvent);
    EXPECT_EQ(events.front().dwStatusCode(), 200);
    EXPECT_EQ(events.front().exData().value<ChatMsgPtr>(), message);

    const ChatMsgPtr row = dao.msgFor(message->dbId);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->fromUid, kFriend);
    EXPECT_EQ(row->toUid, kMe);
    EXPECT_EQ(row->friendUid, kFriend);
    EXPECT_EQ(row->time(), 4000000000u);
    EXPECT_EQ(row->ackId, 9007199254740993ULL) << "64-bit ids never pass through a double";
    EXPECT_EQ(row->omsId, 18446744073709551615ULL);
    EXPECT_EQ(row->multiId, 18446744073709551614ULL);
    EXPECT_EQ(row->multiDesc, u"桌面"_s);
    EXPECT_EQ(row->appId, 4000000001u);
    EXPECT_EQ(row->appCode, u"code"_s);
    EXPECT_TRUE(row->isPlayed);
    EXPECT_FALSE(row->isRead);
    EXPECT_EQ(row->sendStatus(), MsgBase::Failed);
    EXPECT_EQ(row->text, message->text);
    EXPECT_EQ(row->decodeText, u"你好"_s);
    EXPECT_FALSE(row->isSendByMe);
    ASSERT_TRUE(row->content) << "the row reader decodes the content";
}

TEST_F(MsgDaoTest, ASavedCopyOfAStoredMessageUpdatesItsRow)
{
    const struct {
        const char* name;
        quint64 storedAck, storedOms;
        quint64 copyAck, copyOms;
        QString copyText;
        bool duplicate;
    } cases[] = {
        {"same acknowledgement id", 11, 0, 11, 0, u"a"_s, true},
        {"message-store id against the ackid column", 12, 0, 0, 12, u"b"_s, true},
        {"message-store id against the omsid column", 0, 13, 0, 13, u"c"_s, true},
        {"no ids, the same content", 0, 0, 0, 0, u"d"_s, true},
        {"no ids, another text", 0, 0, 0, 0, u"other"_s, false},
        {"another acknowledgement id", 15, 0, 16, 0, u"f"_s, false},
    };
    quint32 time = 1000;
    for (const auto& c : cases) {
        ++time;
        const QString text = c.duplicate ? c.copyText : QString::fromLatin1(c.name);
        const ChatMsgPtr stored = received(text, time, c.storedAck, c.storedOms);
        ASSERT_TRUE(dao.saveChatMsg(stored)) << c.name;
        events.clear();
        const ChatMsgPtr copy = received(c.copyText, time, c.copyAck, c.copyOms);
        ASSERT_TRUE(dao.saveChatMsg(copy)) << c.name;
        EXPECT_EQ(copy->dbId == stored->dbId, c.duplicate) << c.name;
        EXPECT_EQ(events.empty(), c.duplicate) << c.name << ": only a new message is announced";
    }
    EXPECT_EQ(rowCount(), 8);
}

TEST_F(MsgDaoTest, ARedeliveredCopyKeepsWhatTheUserDidAndTakesTheCopysStoreId)
{
    const ChatMsgPtr stored = received(ChatMsgProcess::encodeMsg(u"听"_s), 2000, 21, 0);
    stored->subType = 5;
    ASSERT_TRUE(dao.saveChatMsg(stored));
    ASSERT_TRUE(dao.ackMsg(*stored));
    stored->isPlayed = true;
    stored->isAck = stored->isRead = true;
    ASSERT_TRUE(dao.updateChatMsg(*stored));

    const ChatMsgPtr copy = received(ChatMsgProcess::encodeMsg(u"听"_s), 2000, 21, 777);
    copy->subType = 5;
    ASSERT_TRUE(dao.saveChatMsg(copy));
    const ChatMsgPtr row = dao.msgFor(stored->dbId);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isRead);
    EXPECT_TRUE(row->isAck);
    EXPECT_TRUE(row->isPlayed);
    EXPECT_EQ(row->omsId, 777u);
    EXPECT_TRUE(copy->isRead) << "the caller's copy says what the row says";
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(MsgDaoTest, ReceivedMessagesSavedTogetherAreStoredOnceEachAndAnnouncedInOrder)
{
    const ChatMsgPtr stored = received(u"读过"_s, 3000, 30, 0);
    ASSERT_TRUE(dao.saveChatMsg(stored));
    stored->isRead = true;
    ASSERT_TRUE(dao.updateChatMsg(*stored));
    events.clear();

    // New, a copy of the stored one, the first again with its store id, another new one.
    const QList<ChatMsgPtr> batch{received(u"一"_s, 3001, 31, 0), received(u"读过"_s, 3000, 30, 930),
                                  received(u"一"_s, 3001, 31, 931), received(u"二"_s, 3002, 32, 0)};
    QStringList journal;
    ASSERT_TRUE(dao.saveReceivedChatMsgs(batch, [&](const ChatMsgPtr& message, bool existed) {
        // The announcements so far, then this one.
        journal.append(QString::number(events.size()) + u':' + message->text + (existed ? u" again"_s : u""_s));
    }));
    EXPECT_EQ(journal, (QStringList{u"1:一"_s, u"1:读过 again"_s, u"1:一 again"_s, u"2:二"_s}));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.at(0).exData().value<ChatMsgPtr>(), batch.at(0));
    EXPECT_EQ(events.at(1).exData().value<ChatMsgPtr>(), batch.at(3));
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(batch.at(2)->dbId, batch.at(0)->dbId) << "a copy earlier in the list counts as stored";
    const ChatMsgPtr first = dao.msgFor(batch.at(0)->dbId);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->omsId, 931u);
    const ChatMsgPtr copy = dao.msgFor(stored->dbId);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isRead) << "the redelivery undoes nothing";
    EXPECT_EQ(copy->omsId, 930u);

    // Without a database nothing is stored, announced or called.
    const MsgDao none([] { return std::shared_ptr<DbQueue>(); }, [] { return QString(); });
    events.clear();
    bool called = false;
    EXPECT_FALSE(none.saveReceivedChatMsgs({received(u"三"_s, 3003, 33, 0)}, [&](const ChatMsgPtr&, bool) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(events.empty());
}

TEST_F(MsgDaoTest, NewReceivedMessagesAreStoredTogetherAndCopiesFoundByIdsOrContentAreLeftAlone)
{
    const ChatMsgPtr stored = received(u"读过"_s, 3000, 30, 0);
    ASSERT_TRUE(dao.saveChatMsg(stored));
    stored->isRead = true;
    ASSERT_TRUE(dao.updateChatMsg(*stored));
    using Outcome = MsgDao::NewMsgOutcome;
    struct Case {
        const char* name;
        MsgDao::CopyCheck check;
        ChatMsgPtr message;
        Outcome outcome;
    };
    // The stored row's content again under a new id, and its id under a new content.
    const Case cases[] = {
        {"a new message by ids", MsgDao::CopyCheck::ByIds, received(u"一"_s, 3001, 31, 0), Outcome::Stored},
        {"the stored id with another text", MsgDao::CopyCheck::ByIds, received(u"改"_s, 3000, 30, 0), Outcome::CopyFound},
        {"the first again, earlier in the list", MsgDao::CopyCheck::ByIds, received(u"一"_s, 3001, 31, 0), Outcome::CopyFound},
        {"the stored content under a new id", MsgDao::CopyCheck::ByContent, received(u"读过"_s, 3000, 40, 0), Outcome::CopyFound},
        {"a new content", MsgDao::CopyCheck::ByContent, received(u"二"_s, 3002, 41, 0), Outcome::Stored},
    };
    for (const MsgDao::CopyCheck check : {MsgDao::CopyCheck::ByIds, MsgDao::CopyCheck::ByContent}) {
        QList<ChatMsgPtr> batch;
        QList<Outcome> expected;
        for (const Case& c : cases) {
            if (c.check == check) {
                batch.append(c.message);
                expected.append(c.outcome);
            }
        }
        events.clear();
        const std::optional<QList<Outcome>> outcomes = dao.saveNewChatMsgs(batch, check);
        ASSERT_TRUE(outcomes);
        EXPECT_EQ(*outcomes, expected);
        // 1600 for the inserted ones, in order.
        QList<ChatMsgPtr> announced;
        for (const UiNotification& event : events)
            announced.append(event.exData().value<ChatMsgPtr>());
        QList<ChatMsgPtr> inserted;
        for (qsizetype i = 0; i < batch.size(); ++i) {
            if (expected.at(i) == Outcome::Stored)
                inserted.append(batch.at(i));
        }
        EXPECT_EQ(announced, inserted);
    }
    EXPECT_EQ(rowCount(), 3);
    const ChatMsgPtr copy = dao.msgFor(stored->dbId);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text, u"读过"_s) << "a copy found is left as it is";
    EXPECT_TRUE(copy->isRead);
}

TEST_F(MsgDaoTest, MessagesSavedTogetherWhoseTransactionEndsMidwayLeaveNoRow)
{
    // The store ends the transaction at the second message, as a full disk would.
    const std::shared_ptr<DbQueue> queue = UserTableAccess::currentUserQueue()();
    ASSERT_TRUE(queue);
    queue->inDatabase([](DbConnection& db) {
        ASSERT_TRUE(db.executeStatements(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON msg WHEN NEW.ackid = 52 "
                                         "BEGIN SELECT RAISE(ROLLBACK, 'refused'); END;"_s));
    });
    const auto batch = [] {
        return QList<ChatMsgPtr>{received(u"一"_s, 5001, 51, 0), received(u"二"_s, 5002, 52, 0), received(u"三"_s, 5003, 53, 0)};
    };
    const QList<ChatMsgPtr> together = batch();
    EXPECT_FALSE(dao.saveReceivedChatMsgs(together, [](const ChatMsgPtr&, bool) { ADD_FAILURE() << "nothing was stored"; }));
    const QList<ChatMsgPtr> fresh = batch();
    EXPECT_FALSE(dao.saveNewChatMsgs(fresh, MsgDao::CopyCheck::ByIds));
    EXPECT_EQ(rowCount(), 0) << "no message after the failing one is committed by itself";
    EXPECT_TRUE(events.empty());
    for (const ChatMsgPtr& message : together + fresh)
        EXPECT_EQ(message->dbId, 0u) << message->text.toStdString();
}

TEST_F(MsgDaoTest, ANewerTaskReminderReplacesTheOlderOne)
{
    const auto reminder = [](const QString& business, quint32 time) {
        auto message = received(u"任务"_s, time);
        message->appCode = business;
        return message;
    };
    const ChatMsgPtr first = reminder(u"BIZ-1"_s, 100);
    ASSERT_TRUE(dao.saveErpChatMsg(first));
    ASSERT_TRUE(dao.saveChatMsg(received(u"between"_s, 150)));
    const ChatMsgPtr second = reminder(u"BIZ-1"_s, 200);
    ASSERT_TRUE(dao.saveErpChatMsg(second));
    EXPECT_GT(second->dbId, first->dbId);
    EXPECT_FALSE(dao.msgFor(first->dbId));
    EXPECT_EQ(rowCount(u"appcode='BIZ-1'"_s), 1);

    ASSERT_TRUE(dao.saveErpChatMsg(reminder(QString(), 300)));
    ASSERT_TRUE(dao.saveErpChatMsg(reminder(QString(), 300)));
    EXPECT_EQ(rowCount(u"msg='任务' and appcode=''"_s), 2) << "without a business id every reminder is new";
}

TEST_F(MsgDaoTest, MarksAndDeletions)
{
    const ChatMsgPtr chat = received(u"x"_s, 10);
    ASSERT_TRUE(dao.addChatMsg(chat));
    ASSERT_TRUE(dao.addChatMsg(sent(u"y"_s, 11)));
    ASSERT_TRUE(dao.addChatMsg(appMessage(100, 5, u"c"_s, 12)));
    ASSERT_TRUE(dao.addChatMsg(appMessage(100, 5, u"c"_s, 12)));
    ASSERT_TRUE(dao.addChatMsg(appMessage(101, 5, u"c"_s, 13)));
    ASSERT_TRUE(dao.addChatMsg(appMessage(200, 5, u"c"_s, 14)));

    EXPECT_TRUE(dao.setMsgRead(chat->dbId));
    EXPECT_TRUE(dao.setMsgRead(chat->dbId)) << "an already read row still reports success";
    EXPECT_FALSE(dao.ackAppMsg(*chat)) << "not an application message";
    EXPECT_TRUE(dao.ackAppMsg(*appMessage(100, 5, u"c"_s, 12)));
    EXPECT_EQ(rowCount(u"type=100 and ack=1 and read=1"_s), 2);
    EXPECT_TRUE(dao.ackAllAppMsgWithAppId(5, u"c"_s, false));
    EXPECT_EQ(rowCount(u"ack=1 and read=0 and type in (100, 101, 200)"_s), 4) << "200 is covered, read cleared";
    dao.setAllAppMsgRead(5, u"c"_s);
    EXPECT_EQ(rowCount(u"read=1 and type in (100, 101)"_s), 3);
    EXPECT_EQ(rowCount(u"read=0 and type=200"_s), 1);

    events.clear();
    EXPECT_TRUE(dao.deleteAllMsgWithUid(kFriend));
    EXPECT_EQ(rowCount(u"type=0"_s), 0) << "both directions";
    EXPECT_EQ(rowCount(u"type in (100, 101)"_s), 3) << "application messages stay";
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].dwTypeCode(), MsgDao::kConversationDeletedEvent);
    const QVariantMap conversation = events[0].exData().toMap();
    EXPECT_EQ(conversation.value(u"type"_s).toInt(), 4000);
    EXPECT_EQ(conversation.value(u"ex_id"_s).toString(), QString::number(kFriend));
    dao.deleteAllMsgWithUid(999);
    EXPECT_EQ(events.size(), 2u) << "announced even when no row matched";

    EXPECT_TRUE(dao.deleteAllAppMsgWithAppId(5, u"c"_s));
    EXPECT_EQ(rowCount(u"type in (100, 101)"_s), 0);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].dwTypeCode(), MsgDao::kAppMessagesDeletedEvent);
    EXPECT_EQ(events[2].exData().toMap().value(u"appid"_s).toUInt(), 5u);
    EXPECT_EQ(events[2].exData().toMap().value(u"appcode"_s).toString(), u"c"_s);
}

TEST_F(MsgDaoTest, ConversationMarksAndAcknowledgingFriendsInChunks)
{
    QList<quint64> friends;
    for (quint64 uid = 1; uid <= 1500; ++uid)
        friends.append(uid);
    for (const quint64 uid : {quint64(3), quint64(1200), quint64(1500)}) {
        auto message = received(u"m"_s, 1);
        message->friendUid = uid;
        ASSERT_TRUE(dao.addChatMsg(message));
    }
    dao.setAllMsgAck(friends);
    EXPECT_EQ(rowCount(u"ack=1 and read=1"_s), 3) << "ids past the 999th are acknowledged too";

    ASSERT_TRUE(dao.addChatMsg(received(u"n"_s, 2)));
    ASSERT_TRUE(dao.setFriendChatMsgAckRead(kFriend));
    EXPECT_EQ(rowCount(u"uidfrnd="_s + QString::number(kFriend) + u" and ack=1 and read=1"_s), 1);
}

TEST_F(MsgDaoTest, ValuesThatLookLikeSqlAreStoredVerbatimAndTheSchemaStays)
{
    const QString hostile = u"x'); DROP TABLE msg; --"_s;
    const QString hostileCode = u"a' OR '1'='1"_s;
    const ChatMsgPtr message = appMessage(100, 9, hostileCode, 50);
    message->text = hostile;
    message->multiDesc = u"[\"']"_s;
    ASSERT_TRUE(dao.addChatMsg(message));
    ASSERT_TRUE(dao.addChatMsg(appMessage(100, 9, u"a"_s, 51)));

    const ChatMsgPtr row = dao.msgFor(message->dbId);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text, hostile);
    EXPECT_EQ(row->appCode, hostileCode);
    EXPECT_EQ(row->multiDesc, u"[\"']"_s);
    EXPECT_EQ(dao.getUnReadAppMsgCountWithAppId(9, hostileCode), 1);
    EXPECT_EQ(dao.getUnAckAppMsgWithAppId(9, hostileCode).size(), 1);
    EXPECT_EQ(dao.pageCountForAllAppMsgWithAppId(9, hostileCode), 1);
    EXPECT_EQ(rowCount(), 2) << "the table is still there";
}

} // namespace

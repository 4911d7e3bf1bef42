// Table `pspmsg` on the current user's database: saves and their de-duplication by account,
// pages, counts, read and acknowledgement marks, history deletion with its event, and account
// ids that look like SQL.
#include "PublicSrvStoreEnvironment.h"

#include "public_service/db/PublicSrvDao.h"

#include "foundation/event/UiNotification.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kLibrary = u"10086"_s;
const QString kCanteen = u"10087"_s;

class PublicSrvDaoTest : public PublicSrvStoreEnvironment {
protected:
    void SetUp() override
    {
        PublicSrvStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
        m_token = platform::NotificationCenter::defaultCenter().addObserver(
            QString::number(PublicSrvDao::kHistoryDeletedEvent), [this](const platform::Notification& note) {
                if (const UiNotification* event = UiNotification::from(note))
                    events.push_back(*event);
            });
    }
    void TearDown() override
    {
        m_token.reset();
        PublicSrvStoreEnvironment::TearDown();
    }

    // A received text of the account.
    static PublicSrvMsgPtr received(const QString& pspid, const QString& text, quint32 time, quint64 msgid,
                                    quint32 type = 0)
    {
        auto message = std::make_shared<PublicSrvMsg>();
        message->pspid = pspid;
        message->setChatMsg(u"<msg><type>1</type><body><span>%1</span></body></msg>"_s.arg(text), 10086);
        message->setTime(time);
        message->msgid = msgid;
        message->type = type;
        return message;
    }

    static QList<quint64> idsOf(const QList<PublicSrvMsgPtr>& messages)
    {
        QList<quint64> ids;
        for (const PublicSrvMsgPtr& message : messages)
            ids.append(message->dbId);
        return ids;
    }

    // Stores `count` type-0 messages of the account; answers their row ids in order.
    QList<quint64> storeMany(const QString& pspid, int count)
    {
        QList<quint64> ids;
        for (int i = 0; i < count; ++i)
            ids.append(dao.addPSPMsg(received(pspid, u"m%1"_s.arg(i), 1000 + quint32(i), 500 + quint64(i))));
        return ids;
    }

    PublicSrvDao& dao = PublicSrvDao::instance();
    std::vector<UiNotification> events;

private:
    platform::ObserverToken m_token;
};

TEST_F(PublicSrvDaoTest, EveryFieldSurvivesTheRow)
{
    auto message = received(kLibrary, u"你好"_s, 1700000000, 18446744073709551615ULL);
    message->pspType = 1;
    message->ackType = 1;
    message->isAck = true;
    message->isPlayed = true;
    message->setSendStatus(MsgBase::Failed);
    const quint64 id = dao.addPSPMsg(message);
    ASSERT_NE(id, 0u);

    const PublicSrvMsgPtr read = dao.msgFor(id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pspid, kLibrary);
    EXPECT_EQ(read->text, message->text);
    EXPECT_EQ(read->time(), 1700000000u);
    EXPECT_EQ(read->msgid, 18446744073709551615ULL);
    EXPECT_EQ(read->pspType, 1);
    EXPECT_EQ(read->ackType, 1);
    EXPECT_TRUE(read->isAck);
    EXPECT_FALSE(read->isRead);
    EXPECT_TRUE(read->isPlayed);
    EXPECT_EQ(read->sendStatus(), MsgBase::Failed);
    EXPECT_EQ(read->decodeText, u"你好"_s) << "the display text is decoded from the text";
    EXPECT_EQ(read->fromUid, 10086u);
    EXPECT_FALSE(read->isSendByMe);
    EXPECT_EQ(read->msgdata.size(), 1) << "the parts are decoded from the text";

    read->isRead = true;
    dao.updatePSPMsg(*read);
    EXPECT_TRUE(dao.msgFor(id)->isRead);
    EXPECT_TRUE(dao.deleteMsgWithPSPMsgDwID(id));
    EXPECT_FALSE(dao.msgFor(id));
}

TEST_F(PublicSrvDaoTest, ASaveStoresEachMessageOncePerAccount)
{
    const quint64 first = dao.savePSPMsg(received(kLibrary, u"a"_s, 100, 7));
    EXPECT_EQ(dao.savePSPMsg(received(kLibrary, u"a"_s, 100, 7)), first) << "the same message again";

    // A voice whose payload changed (its file fetched) is still the same message.
    auto voice = received(kLibrary, u"v1"_s, 200, 8);
    voice->subType = 5;
    const quint64 voiceRow = dao.savePSPMsg(voice);
    auto fetched = received(kLibrary, u"v2"_s, 200, 8);
    fetched->subType = 5;
    EXPECT_EQ(dao.savePSPMsg(fetched), voiceRow);
    EXPECT_EQ(dao.msgFor(voiceRow)->text, fetched->text);

    // Another account's message with the same server id, time and text is its own.
    const quint64 other = dao.savePSPMsg(received(kCanteen, u"a"_s, 100, 7));
    EXPECT_NE(other, first);
    // Without a server id: time, type and text decide.
    const quint64 sent = dao.savePSPMsg(received(kLibrary, u"s"_s, 300, 0));
    EXPECT_EQ(dao.savePSPMsg(received(kLibrary, u"s"_s, 300, 0)), sent);
    EXPECT_EQ(dao.getAllPSPMsg().size(), 4);
}

TEST_F(PublicSrvDaoTest, AReceivedPacketStoresOnlyItsNewMessagesInOrder)
{
    const quint64 stored = dao.addPSPMsg(received(kLibrary, u"a"_s, 100, 7));
    const PublicSrvMsgPtr again = received(kLibrary, u"a"_s, 100, 7);
    const PublicSrvMsgPtr first = received(kLibrary, u"b"_s, 101, 8);
    const PublicSrvMsgPtr twiceInThePacket = received(kLibrary, u"b"_s, 101, 8);
    const PublicSrvMsgPtr other = received(kCanteen, u"a"_s, 100, 7);

    const QList<PublicSrvMsgPtr> added = dao.addNewPSPMsgs({again, first, nullptr, twiceInThePacket, other});
    EXPECT_EQ(added, (QList<PublicSrvMsgPtr>{first, other}));
    EXPECT_EQ(again->dbId, 0u);
    EXPECT_EQ(twiceInThePacket->dbId, 0u);
    EXPECT_EQ(dao.getLastPSPMsgs(kLibrary, 10).size(), 2);
    EXPECT_EQ(dao.msgFor(first->dbId)->text, first->text);
    EXPECT_GT(first->dbId, stored);
    EXPECT_GT(other->dbId, first->dbId);
}

TEST_F(PublicSrvDaoTest, PagesOfFifteen)
{
    const QList<quint64> ids = storeMany(kLibrary, 31);
    storeMany(kCanteen, 2);
    EXPECT_EQ(dao.pageCountForAllPSPMsgWithPspid(kLibrary), 3);
    EXPECT_EQ(dao.getAllMsgWithPspid(kLibrary, 1).size(), 15);
    EXPECT_EQ(dao.getAllMsgWithPspid(kLibrary, 2).size(), 15);
    EXPECT_EQ(idsOf(dao.getAllMsgWithPspid(kLibrary, 3)), QList<quint64>{ids.first()});
    EXPECT_TRUE(dao.getAllMsgWithPspid(kLibrary, 0).isEmpty());
    EXPECT_TRUE(dao.getAllMsgWithPspid(kLibrary, 4).isEmpty());

    EXPECT_EQ(idsOf(dao.getLastPSPMsgs(kLibrary, 2)), (QList<quint64>{ids[30], ids[29]}));
    EXPECT_EQ(idsOf(dao.getPSPMsgEarlierThan(kLibrary, ids[2], 15)), (QList<quint64>{ids[1], ids[0]}));
    EXPECT_EQ(dao.getLastPSPMsg(kLibrary)->dbId, ids[30]);
}

TEST_F(PublicSrvDaoTest, UnreadAndUnacknowledgedCounts)
{
    dao.addPSPMsg(received(kLibrary, u"a"_s, 100, 1));
    dao.addPSPMsg(received(kLibrary, u"b"_s, 101, 2));
    auto myVoice = received(kLibrary, u"v"_s, 102, 0, 1);
    dao.addPSPMsg(myVoice);
    dao.addPSPMsg(received(kCanteen, u"c"_s, 103, 3));

    EXPECT_EQ(dao.getUnReadMsgCountWithPspid(kLibrary), 3) << "a voice of type 1 counts for its account";
    EXPECT_EQ(dao.getAllUnReadMsgCount(), 3) << "but not in the total";
    EXPECT_EQ(dao.getUnReadMsgWithPspid(kLibrary).size(), 2);
    EXPECT_EQ(dao.getUnAckMsgCountWithPspid(kLibrary), 2);
    EXPECT_EQ(dao.getAllUnAckMsgCount(), 4);

    dao.setAllMsgRead(kLibrary);
    EXPECT_EQ(dao.getUnReadMsgCountWithPspid(kLibrary), 0);
    EXPECT_EQ(dao.getAllUnReadMsgCount(), 1);
    dao.setAllMsgAck(kLibrary);
    EXPECT_EQ(dao.getAllUnAckMsgCount(), 1);
    EXPECT_TRUE(dao.setMsgAckRead(kCanteen));
    EXPECT_EQ(dao.getAllUnAckMsgCount(), 0);
    EXPECT_EQ(dao.getAllUnReadMsgCount(), 0);
}

TEST_F(PublicSrvDaoTest, AnAcknowledgementMarksOnlyItsAccountsRows)
{
    const auto library = received(kLibrary, u"a"_s, 100, 7);
    dao.addPSPMsg(library);
    const auto canteen = received(kCanteen, u"a"_s, 100, 7);
    dao.addPSPMsg(canteen);

    dao.ackPSPMsg(*library, false);
    EXPECT_TRUE(dao.msgFor(library->dbId)->isAck);
    EXPECT_FALSE(dao.msgFor(library->dbId)->isRead);
    EXPECT_FALSE(dao.msgFor(canteen->dbId)->isAck);

    dao.setMsgPlayed(*library, true);
    dao.setMsgPlayed(kLibrary, canteen->dbId, true);
    EXPECT_TRUE(dao.msgFor(library->dbId)->isPlayed);
    EXPECT_FALSE(dao.msgFor(canteen->dbId)->isPlayed) << "the row id of another account";
}

TEST_F(PublicSrvDaoTest, NewestMessagesWithAServerId)
{
    dao.addPSPMsg(received(kLibrary, u"late"_s, 300, 5));
    const auto highest = received(kLibrary, u"high id"_s, 200, 9);
    dao.addPSPMsg(highest);
    dao.addPSPMsg(received(kLibrary, u"mine"_s, 400, 0));
    EXPECT_EQ(dao.getLastPSPMsgByPspid(kLibrary)->time(), 300u) << "a message sent here has no server id";
    EXPECT_EQ(dao.getMaxPSPMsgByPspid(kLibrary)->dbId, highest->dbId);
    EXPECT_EQ(dao.msgFor(kLibrary, 200, 0)->dbId, highest->dbId);
    EXPECT_FALSE(dao.getLastPSPMsgByPspid(kCanteen));
    EXPECT_EQ(dao.getPSPMsgWithMsgid(qint64(highest->dbId)).size(), 1);
    EXPECT_TRUE(dao.getPSPMsgWithMsgid(99999).isEmpty());
}

TEST_F(PublicSrvDaoTest, ClearingAHistoryKeepsOtherAccountsAndTellsTheScreens)
{
    storeMany(kLibrary, 3);
    auto notice = received(kLibrary, u"n"_s, 50, 0, 9);
    dao.addPSPMsg(notice);
    storeMany(kCanteen, 2);

    EXPECT_TRUE(dao.deleteAllMsgWithPspid(kLibrary, 2));
    EXPECT_EQ(idsOf(dao.getLastPSPMsgs(kLibrary, 10)), QList<quint64>{notice->dbId}) << "types above 4 stay";
    EXPECT_EQ(dao.getLastPSPMsgs(kCanteen, 10).size(), 2);
    ASSERT_EQ(events.size(), 1u);
    const QVariantMap data = events.front().exData().toMap();
    EXPECT_EQ(data.value(u"type"_s).toUInt(), 2u);
    EXPECT_EQ(data.value(u"ex_id"_s), kLibrary);
}

TEST_F(PublicSrvDaoTest, AnAccountIdThatLooksLikeSqlIsOnlyAValue)
{
    const QString hostile = u"1' OR '1'='1"_s;
    dao.addPSPMsg(received(hostile, u"x"_s, 1, 1));
    storeMany(kLibrary, 2);
    EXPECT_EQ(dao.getLastPSPMsgs(hostile, 10).size(), 1);
    EXPECT_EQ(dao.getUnReadMsgCountWithPspid(hostile), 1);
    EXPECT_EQ(dao.pageCountForAllPSPMsgWithPspid(hostile), 1);
    EXPECT_TRUE(dao.deleteAllMsgWithPspid(hostile));
    EXPECT_EQ(dao.getAllPSPMsg().size(), 2);
}

} // namespace

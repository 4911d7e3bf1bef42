// Table `groupmsg` on a temporary user database: inserts and their event, the duplicate checks,
// counts, newest rows, pages, deletion, and group ids that look like SQL.
#include "MessageTestEnvironment.h"

#include "message/ChatMsgProcess.h"
#include "message/db/GroupDao.h"

#include "foundation/event/UiNotification.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kGroup = u"500001"_s;
const QString kOtherGroup = u"500002"_s;

class GroupDaoTest : public MessageTestEnvironment {
protected:
    void SetUp() override
    {
        MessageTestEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
        for (const std::uint32_t code : {GroupDao::kGroupMsgStoredEvent, GroupDao::kConversationDeletedEvent}) {
            m_tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                QString::number(code), [this](const platform::Notification& note) {
                    if (const UiNotification* event = UiNotification::from(note))
                        events.push_back(*event);
                }));
        }
    }

    static GroupMsgPtr message(const QString& gid, const QString& typed, quint32 time, quint64 msgId = 0,
                               quint32 type = 0)
    {
        auto record = std::make_shared<GroupMsg>();
        record->strGid = gid;
        record->setChatMsg(ChatMsgProcess::encodeMsg(typed), kFriend);
        record->setTime(time);
        record->qwMsgId = msgId;
        record->type = type;
        return record;
    }

    // Stores `count` messages of the group in one batch; answers their row ids in order.
    QList<quint64> storeMany(const QString& gid, int count, quint32 type = 0)
    {
        QList<GroupMsgPtr> batch;
        for (int i = 0; i < count; ++i)
            batch.append(message(gid, u"消息 %1"_s.arg(i), 1000 + static_cast<quint32>(i), 0, type));
        dao.addGroupMsgs(batch);
        QList<quint64> ids;
        for (const GroupMsgPtr& record : batch)
            ids.append(record->dbId);
        return ids;
    }

    static QList<quint64> idsOf(const QList<GroupMsgPtr>& messages)
    {
        QList<quint64> ids;
        for (const GroupMsgPtr& record : messages)
            ids.append(record->dbId);
        return ids;
    }

    GroupDao& dao = GroupDao::instance();
    std::vector<UiNotification> events;
    std::vector<platform::ObserverToken> m_tokens;
};

TEST_F(GroupDaoTest, AnInsertIsAnnouncedAndReadsBackWithItsSender)
{
    const GroupMsgPtr sent = message(kGroup, u"大家好"_s, 4000000000u, 18446744073709551615ULL);
    sent->wGType = 10;
    sent->subType = 1;
    sent->setSendStatus(MsgBase::Sending);
    const quint64 id = dao.addGroupMsg(sent);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(sent->dbId, id);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].exData().value<GroupMsgPtr>(), sent);

    const GroupMsgPtr read = dao.getLastGroupMsg(kGroup);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->dbId, id);
    EXPECT_EQ(read->time(), 4000000000u);
    EXPECT_EQ(read->qwMsgId, 18446744073709551615ULL);
    EXPECT_EQ(read->wGType, 10);
    EXPECT_EQ(read->sendStatus(), MsgBase::Sending);
    EXPECT_EQ(read->fromUid, kFriend);
    EXPECT_FALSE(read->isSendByMe);
    EXPECT_EQ(read->decodeText, u"大家好"_s);

    // A batch posts nothing and gives every record its row.
    const QList<quint64> ids = storeMany(kGroup, 3);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(ids, (QList<quint64>{id + 1, id + 2, id + 3}));

    // A record without a row is never written.
    GroupMsg stray;
    stray.text = u"x"_s;
    dao.updateGroupMsg(stray);
    EXPECT_EQ(dao.getLastGroupMsgs(kGroup, 50).size(), 4);
}

TEST_F(GroupDaoTest, TheDuplicateChecksFindStoredCopies)
{
    const GroupMsgPtr voice = message(kGroup, u"语音"_s, 2000, 77);
    voice->subType = 5;
    const GroupMsgPtr text = message(kGroup, u"文字"_s, 2000, 78);
    const GroupMsgPtr local = message(kGroup, u"本地"_s, 2001);
    for (const GroupMsgPtr& record : {voice, text, local})
        dao.addGroupMsg(record);

    struct Case {
        const char* name;
        GroupMsgPtr probe;
        quint64 expected;
    };
    auto voiceChanged = message(kGroup, u"新的 key"_s, 2000, 77);
    voiceChanged->subType = 5;
    auto textChanged = message(kGroup, u"别的文字"_s, 2000, 78);
    auto textChangedWithRow = message(kGroup, u"别的文字"_s, 2000, 78);
    textChangedWithRow->dbId = text->dbId;
    const Case cases[] = {
        {"a voice row after its text changed", voiceChanged, voice->dbId},
        {"the same server id with other text", textChanged, 0},
        {"other text but its own row", textChangedWithRow, text->dbId},
        {"no server id: time, type and text", message(kGroup, u"本地"_s, 2001), local->dbId},
        {"no server id, another time", message(kGroup, u"本地"_s, 2002), 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dao.isGroupMsgExist(*row.probe), row.expected);
    }

    // Received batches: only ids stored at or after the batch's time count.
    EXPECT_EQ(dao.isGroupMsgsExist({77, 78, 79}, 2000), (QSet<QString>{u"77"_s, u"78"_s}));
    EXPECT_TRUE(dao.isGroupMsgsExist({77, 78}, 2001).isEmpty());

    // A save of a stored copy updates its row and announces nothing new.
    const size_t before = events.size();
    voiceChanged->setSendStatus(MsgBase::Failed);
    EXPECT_EQ(dao.saveGroupMsg(voiceChanged), voice->dbId);
    EXPECT_EQ(events.size(), before);
    EXPECT_EQ(dao.getMaxGroupMsgByGid(kGroup)->dbId, text->dbId);
}

TEST_F(GroupDaoTest, CountsAndNewestRowsPerGroup)
{
    for (const quint32 type : {0u, 1u, 2u, 3u, 4u, 195u})
        dao.addGroupMsg(message(kGroup, u"t"_s, 3000, 0, type));
    dao.addGroupMsg(message(kOtherGroup, u"t"_s, 3000, 90));
    const GroupMsgPtr newestChat = message(kOtherGroup, u"t2"_s, 3001, 91, 195);
    dao.addGroupMsg(newestChat);
    dao.addGroupMsg(message(kOtherGroup, u"notice"_s, 3002, 0, 3));

    EXPECT_EQ(dao.getUnReadMsgCountWithGid(kGroup), 3);
    const QHash<QString, int> counts = dao.getUnReadMsgCountWithGids({kGroup, kOtherGroup, u"nobody"_s});
    EXPECT_EQ(counts, (QHash<QString, int>{{kGroup, 3}, {kOtherGroup, 1}}));

    const QHash<QString, GroupMsgPtr> newest = dao.getLastGroupMsgByGids({kGroup, kOtherGroup});
    ASSERT_TRUE(newest.contains(kOtherGroup));
    EXPECT_EQ(newest.value(kOtherGroup)->dbId, newestChat->dbId);
    EXPECT_EQ(newest.value(kOtherGroup)->qwMsgId, 91u);
    EXPECT_EQ(newest.value(kGroup)->dbId, dao.getLastGroupMsgs(kGroup, 1).first()->dbId);

    const QList<GroupMsgPtr> unacknowledged = dao.getAllUnAckMsg({kGroup, kOtherGroup});
    ASSERT_EQ(unacknowledged.size(), 1);
    EXPECT_EQ(unacknowledged.first()->qwMsgId, 91u);
    dao.setAllMsgsAck({kOtherGroup});
    EXPECT_TRUE(dao.getAllUnAckMsg({kGroup, kOtherGroup}).isEmpty());
    EXPECT_TRUE(dao.getUnReadMsgCountWithGids({kOtherGroup}).isEmpty());

    dao.setAllMsgRead(kGroup);
    EXPECT_EQ(dao.getUnReadMsgCountWithGid(kGroup), 0);
}

TEST_F(GroupDaoTest, TheNewestServerIdPerGroupSkipsRowsWithoutOne)
{
    // Ids arrive out of row order, and the newest row of a group may be a notice without an id.
    dao.addGroupMsg(message(kGroup, u"a"_s, 3000, 120));
    dao.addGroupMsg(message(kGroup, u"b"_s, 3001, 110));
    dao.addGroupMsg(message(kGroup, u"notice"_s, 3002, 0));
    dao.addGroupMsg(message(kOtherGroup, u"sending"_s, 3003, 0));
    dao.addGroupMsg(message(u"500003"_s, u"c"_s, 3004, 7));
    EXPECT_EQ(dao.getNewestMsgIdOfGroups(), (QHash<QString, quint64>{{kGroup, 120}, {u"500003"_s, 7}}));
}

TEST_F(GroupDaoTest, LongIdListsRunInChunks)
{
    QStringList gids;
    for (int i = 0; i < 2500; ++i)
        gids.append(QString::number(700000 + i));
    for (const QString& gid : {gids.first(), gids.at(1500), gids.last()})
        dao.addGroupMsg(message(gid, u"t"_s, 3000, 5));
    dao.addGroupMsg(message(u"900001"_s, u"t"_s, 3000, 6)); // unread, of a group not asked about
    const QHash<QString, int> counts = dao.getUnReadMsgCountWithGids(gids);
    EXPECT_EQ(counts, (QHash<QString, int>{{gids.first(), 1}, {gids.at(1500), 1}, {gids.last(), 1}}));
    EXPECT_EQ(dao.getUnReadMsgCountWithGids({gids.first(), gids.at(1500), gids.last(), u"900002"_s}), counts)
        << "a short list, counted group by group, answers the same";
    EXPECT_EQ(dao.getUnReadMsgCountOfEveryGroup(),
              (QHash<QString, int>{{gids.first(), 1}, {gids.at(1500), 1}, {gids.last(), 1}, {u"900001"_s, 1}}));
    EXPECT_EQ(dao.getLastGroupMsgByGids(gids).size(), 3);
    EXPECT_EQ(dao.getAllUnAckMsg(gids).size(), 3);
}

TEST_F(GroupDaoTest, PagesThroughAGroupsHistory)
{
    const QList<quint64> ids = storeMany(kGroup, 31);
    storeMany(kOtherGroup, 2);
    EXPECT_EQ(idsOf(dao.getGroupMsgLaterThan(kGroup, ids[2], 3)), (QList<quint64>{ids[5], ids[4], ids[3]}));
    EXPECT_EQ(idsOf(dao.getGroupMsgEarlierThan(kGroup, ids[3], 2)), (QList<quint64>{ids[2], ids[1]}));
    EXPECT_EQ(dao.getOlderGroupMsgTotal(kGroup, ids[30]), 30);

    struct Case {
        quint64 before;
        qsizetype pageSize;
    };
    // 31 older rows leave one row on the oldest page, 30 a full page, none an empty one.
    const Case cases[] = {{ids[30] + 100, 1}, {ids[30], 15}, {ids[0], 0}};
    for (const Case& row : cases) {
        const QList<GroupMsgPtr> page = dao.getOldestGroupMsgPage(kGroup, row.before);
        ASSERT_EQ(page.size(), row.pageSize);
        if (!page.isEmpty()) {
            EXPECT_EQ(page.last()->dbId, ids[0]);
        }
    }
}

TEST_F(GroupDaoTest, DeletingAGroupKeepsItsOtherKindsAndIsAnnounced)
{
    for (const quint32 type : {0u, 2u, 4u, 5u, 195u})
        dao.addGroupMsg(message(kGroup, u"t"_s, 3000, 0, type));
    events.clear();
    EXPECT_TRUE(dao.deleteAllMsgWithGid(kGroup));
    QList<quint32> kept;
    for (const GroupMsgPtr& record : dao.getLastGroupMsgs(kGroup, 50))
        kept.append(record->type);
    EXPECT_EQ(kept, (QList<quint32>{195, 5}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].exData().toMap().value(u"ex_id"_s), kGroup);
    EXPECT_EQ(events[0].exData().toMap().value(u"type"_s).toUInt(), 4001u);

    // A group without rows succeeds too; a row deleted by id is gone.
    EXPECT_TRUE(dao.deleteAllMsgWithGid(u"empty"_s));
    EXPECT_EQ(events.size(), 2u);
    const GroupMsgPtr last = dao.getLastGroupMsg(kGroup);
    EXPECT_TRUE(last->deleteMessage());
    EXPECT_EQ(dao.getLastGroupMsgs(kGroup, 50).size(), 1);
}

TEST_F(GroupDaoTest, EveryCallTakingAGroupIdTouchesOnlyThatGroupsRows)
{
    // Rows of the two groups alternate, so a group id spliced into the SQL would reach the other group's rows
    // on either side of every row-id bound.
    const QString hostile = u"1' OR '1'='1"_s;
    QList<quint64> hostileRows;
    for (quint64 i = 1; i <= 3; ++i) {
        dao.addGroupMsg(message(kGroup, u"t"_s, 3000, 100 + i));
        const GroupMsgPtr mine = message(hostile, u"t"_s, 3000, 200 + i);
        dao.addGroupMsg(mine);
        hostileRows.append(mine->dbId);
    }
    dao.addGroupMsg(message(kGroup, u"t"_s, 3000, 104));
    const quint64 beyond = hostileRows.last() + 100;
    const quint64 middle = hostileRows[1];
    // The hostile group's rows by their server ids, which every read fills in.
    const QList<quint64> all{201, 202, 203};

    struct Read {
        const char* name;
        std::function<QList<GroupMsgPtr>()> read;
        QList<quint64> expectedMsgIds;
    };
    const Read reads[] = {
        {"getLastGroupMsgs", [&] { return dao.getLastGroupMsgs(hostile, 50); }, all},
        {"getGroupMsgEarlierThan", [&] { return dao.getGroupMsgEarlierThan(hostile, beyond, 50); }, all},
        {"getGroupMsgLaterThan", [&] { return dao.getGroupMsgLaterThan(hostile, 0, 50); }, all},
        {"getOldestGroupMsgPage", [&] { return dao.getOldestGroupMsgPage(hostile, beyond); }, all},
        {"getGroupMsgEarlierThan the middle", [&] { return dao.getGroupMsgEarlierThan(hostile, middle, 50); },
         {201}},
        {"getGroupMsgLaterThan the middle", [&] { return dao.getGroupMsgLaterThan(hostile, middle, 50); },
         {203}},
        {"getLastGroupMsg", [&] { return QList<GroupMsgPtr>{dao.getLastGroupMsg(hostile)}; }, {203}},
        {"getMaxGroupMsgByGid", [&] { return QList<GroupMsgPtr>{dao.getMaxGroupMsgByGid(hostile)}; },
         {203}},
        {"getLastGroupMsgByGids", [&] { return dao.getLastGroupMsgByGids({hostile}).values(); }, {203}},
        {"getAllUnAckMsg", [&] { return dao.getAllUnAckMsg({hostile}); }, {203}},
    };
    for (const Read& row : reads) {
        SCOPED_TRACE(row.name);
        const QList<GroupMsgPtr> read = row.read();
        ASSERT_FALSE(read.contains(nullptr));
        QList<quint64> ids;
        for (const GroupMsgPtr& record : read) {
            EXPECT_EQ(record->strGid, hostile);
            ids.append(record->qwMsgId);
        }
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, row.expectedMsgIds);
    }
    EXPECT_EQ(dao.getUnReadMsgCountWithGid(hostile), 3);
    EXPECT_EQ(dao.getUnReadMsgCountWithGids({hostile}), (QHash<QString, int>{{hostile, 3}}));
    EXPECT_EQ(dao.getOlderGroupMsgTotal(hostile, beyond), 3);

    // Each write reaches the hostile group and leaves the other one as it was.
    struct Write {
        const char* name;
        std::function<void()> write;
        std::function<bool()> hostileChanged;
    };
    const Write writes[] = {
        {"setAllMsgRead", [&] { dao.setAllMsgRead(hostile); },
         [&] { return dao.getUnReadMsgCountWithGid(hostile) == 0; }},
        {"setAllMsgAck", [&] { dao.setAllMsgAck(hostile); }, [&] { return dao.getAllUnAckMsg({hostile}).isEmpty(); }},
        {"setAllMsgsAck", [&] { dao.setAllMsgsAck({hostile, u"5) OR (1=1"_s}); },
         [&] { return dao.getAllUnAckMsg({hostile}).isEmpty(); }},
        {"deleteAllMsgWithGid", [&] { EXPECT_TRUE(dao.deleteAllMsgWithGid(hostile)); },
         [&] { return dao.getLastGroupMsgs(hostile, 50).isEmpty(); }},
    };
    for (const Write& row : writes) {
        SCOPED_TRACE(row.name);
        for (const GroupMsgPtr& record : dao.getLastGroupMsgs(hostile, 50)) {
            record->isRead = false;
            record->isAck = false;
            dao.updateGroupMsg(*record);
        }
        row.write();
        EXPECT_TRUE(row.hostileChanged());
        EXPECT_EQ(dao.getUnReadMsgCountWithGid(kGroup), 4);
        EXPECT_EQ(dao.getAllUnAckMsg({kGroup}).size(), 1);
        EXPECT_EQ(dao.getLastGroupMsgs(kGroup, 50).size(), 4);
    }
}

} // namespace

// Table `sysmsg` on a temporary user database: saves and their events, redelivered copies,
// marks, pages and clearing.
#include "MessageTestEnvironment.h"

#include "message/db/SysMsgDao.h"

#include "foundation/event/UiNotification.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SysMsgDaoTest : public MessageTestEnvironment {
protected:
    void SetUp() override
    {
        MessageTestEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
        for (const std::uint32_t code :
             {SysMsgDao::kSysMsgSavedEvent, SysMsgDao::kGroupSysMsgSavedEvent, SysMsgDao::kSysMsgClearedEvent}) {
            m_tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                QString::number(code), [this, code](const platform::Notification& note) {
                    if (const UiNotification* event = UiNotification::from(note))
                        events.push_back({code, *event});
                }));
        }
    }

    static SysMsgPtr notice(quint32 type, quint32 time, quint64 ackId, quint64 omsId = 0)
    {
        auto message = std::make_shared<SysMsg>();
        message->type = type;
        message->setTime(time);
        message->ackId = ackId;
        message->omsId = omsId;
        message->fromUid = kFriend;
        message->toUid = kMe;
        message->msg = u"我是你的同学"_s;
        return message;
    }

    static QList<quint64> idsOf(const QList<SysMsgPtr>& messages)
    {
        QList<quint64> ids;
        for (const SysMsgPtr& message : messages)
            ids.append(message->dbId);
        return ids;
    }

    SysMsgDao& dao = SysMsgDao::instance();
    std::vector<std::pair<std::uint32_t, UiNotification>> events;
    std::vector<platform::ObserverToken> m_tokens;
};

TEST_F(SysMsgDaoTest, SavesPostTheEventOfTheirKind)
{
    struct Case {
        quint32 type;
        std::optional<std::uint32_t> event;
    };
    const Case cases[] = {{65, SysMsgDao::kSysMsgSavedEvent},
                          {1, SysMsgDao::kSysMsgSavedEvent},
                          {10007, SysMsgDao::kGroupSysMsgSavedEvent},
                          {2, std::nullopt}};
    quint64 ackId = 1;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.type);
        events.clear();
        const SysMsgPtr message = notice(row.type, 5000, ackId++);
        ASSERT_TRUE(dao.saveSysMsg(message));
        EXPECT_NE(message->dbId, 0u);
        if (row.event) {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].first, *row.event);
            EXPECT_EQ(events[0].second.exData().value<SysMsgPtr>(), message);
        } else {
            EXPECT_TRUE(events.empty());
        }
    }
    EXPECT_EQ(dao.getAllUnreadSysMsgCount(), 4);
    EXPECT_EQ(dao.getLastSysMsg()->type, 2u);
}

TEST_F(SysMsgDaoTest, ARedeliveredCopyReplacesItsRowAndKeepsWhatTheUserDid)
{
    auto request = notice(10007, 6000, 0, 555);
    request->gid = u"500001"_s;
    request->approveContent = u"{\"msg\":\"让我进群\",\"type\":0,\"user\":[100001]}"_s;
    ASSERT_TRUE(dao.saveSysMsg(request));
    const quint64 row = request->dbId;
    // The user agrees: read, acted on, with the result.
    dao.setSysMsgRead(row, true);
    dao.setSysMsgActioned(row);
    auto handled = dao.getLastSysMsg();
    handled->iGApprvResult = 1;
    ASSERT_TRUE(dao.updateSysMsg(row, handled));

    // The offline store delivers it again, its acknowledgement id being the stored one.
    auto copy = notice(10007, 6000, 555);
    copy->gid = request->gid;
    copy->approveContent = request->approveContent;
    events.clear();
    EXPECT_EQ(dao.hasExistSysMsg(*copy), row);
    ASSERT_TRUE(dao.saveSysMsg(copy));
    EXPECT_EQ(copy->dbId, row);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, SysMsgDao::kGroupSysMsgSavedEvent);

    const QList<SysMsgPtr> all = dao.getLastSysMsgsCount(15);
    ASSERT_EQ(all.size(), 1);
    EXPECT_TRUE(all[0]->isRead);
    EXPECT_TRUE(all[0]->isAction);
    EXPECT_EQ(all[0]->iGApprvResult, 1u);
    EXPECT_EQ(all[0]->ackId, 555u);
}

TEST_F(SysMsgDaoTest, PagesUnderASharedSecondSkipNothing)
{
    // Twenty notices, four to a second.
    QList<quint64> stored;
    for (int i = 0; i < 20; ++i) {
        const SysMsgPtr message = notice(1, 7000 + static_cast<quint32>(i / 4), 100 + static_cast<quint64>(i));
        ASSERT_TRUE(dao.insertNewSysMsg(message));
        stored.prepend(message->dbId);
    }
    const QList<SysMsgPtr> first = dao.getLastSysMsgsCount(15);
    ASSERT_EQ(first.size(), 15);
    const SysMsgPtr boundary = first.last();
    const QList<SysMsgPtr> second = dao.getSysMsgEarlierThan(boundary->time(), boundary->dbId, 15);
    EXPECT_EQ(idsOf(first) + idsOf(second), stored);
    // The time-only call still returns only strictly older rows.
    for (const SysMsgPtr& message : dao.getSysMsgEarlierThan(boundary->time(), 15))
        EXPECT_LT(message->time(), boundary->time());
    EXPECT_EQ(dao.getLastSysMsgsCount(30).size(), 20);
}

TEST_F(SysMsgDaoTest, MarksAndClearing)
{
    for (quint64 ack = 1; ack <= 3; ++ack)
        dao.saveSysMsg(notice(4, 8000, ack));
    const QList<SysMsgPtr> unacknowledged = dao.getAllUnackSysMsg();
    ASSERT_EQ(unacknowledged.size(), 3);
    dao.setSysMsgAcked(unacknowledged[0]->dbId);
    EXPECT_EQ(dao.getAllUnackSysMsg().size(), 2);
    EXPECT_TRUE(dao.setAllSysMsgAckRead());
    EXPECT_TRUE(dao.getAllUnackSysMsg().isEmpty());
    EXPECT_EQ(dao.getAllUnreadSysMsgCount(), 0);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "with rows" : "already empty");
        events.clear();
        std::optional<bool> completed;
        EXPECT_TRUE(dao.clearSysMsg([&](bool ok) { completed = ok; }));
        EXPECT_EQ(completed, true);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].first, SysMsgDao::kSysMsgClearedEvent);
        EXPECT_EQ(dao.getLastSysMsg(), nullptr);
    }
}

} // namespace

// Conversation rows: made from messages, saved to table `recent`, following their last message.
#include "MessageTestEnvironment.h"

#include "message/ChatMsgProcess.h"
#include "message/GroupMsg.h"
#include "message/RecentInfo.h"
#include "message/SysMsg.h"
#include "message/db/RecentDao.h"

#include "foundation/dispatch/GlobalSerialQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class RecentInfoTest : public MessageTestEnvironment {
protected:
    void SetUp() override
    {
        MessageTestEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
    }

    // The stored rows as "type|key|time|detail|appid|appcode|stick".
    static QStringList stored()
    {
        QStringList rows;
        for (const RecentInfoPtr& row : RecentDao::instance().getAllRecentInfo())
            rows.append(u"%1|%2|%3|%4|%5|%6|%7"_s.arg(row->dwType)
                            .arg(row->strUid)
                            .arg(row->dwTime.load())
                            .arg(row->strDetail)
                            .arg(row->dwAppId)
                            .arg(row->sAppCode)
                            .arg(row->stickTime));
        return rows;
    }
};

TEST_F(RecentInfoTest, RowsMadeFromMessages)
{
    const ChatMsgPtr fromFriend = received(ChatMsgProcess::encodeMsg(u"  你好\n"_s), 500);
    fromFriend->decodeText = u"  你好\n"_s;
    const ChatMsgPtr mine = sent(ChatMsgProcess::encodeMsg(u"好"_s), 501);
    const ChatMsgPtr application = received(u"{}"_s, 502);
    application->type = 100;
    application->appId = 11;
    application->appCode = u"1110"_s;
    auto group = std::make_shared<GroupMsg>();
    group->strGid = u"5-u"_s;
    group->wGType = 10;
    group->setChatMsg(u"x"_s, kMe);
    auto notice = std::make_shared<SysMsg>();
    notice->fromUid = kMe;

    struct Case {
        const char* name;
        RecentInfoPtr row;
        quint32 type;
        QString key;
        quint64 unread;
    };
    const Case cases[] = {
        {"received", RecentInfo::initWithChatMsg(*fromFriend), 4000, u"3000002"_s, 1},
        {"my own", RecentInfo::initWithChatMsg(*mine), 4000, u"3000002"_s, 0},
        {"application", RecentInfo::initWithChatMsg(*application), 4003, u"11_1110"_s, 1},
        {"group, my own", RecentInfo::initWithGroupMsg(*group), 4001, u"5-u"_s, 0},
        {"notice", RecentInfo::initWithSysMsg(*notice), 4002, u""_s, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.row->dwType, row.type);
        EXPECT_EQ(row.row->strUid, row.key);
        EXPECT_EQ(row.row->uNofityNum, row.unread);
        EXPECT_EQ(row.row->dwLocalTime, static_cast<quint32>(clock->now().toSecsSinceEpoch()));
    }
    EXPECT_EQ(cases[0].row->strDetail, u"你好"_s) << "the summary is trimmed";
    EXPECT_EQ(cases[3].row->groupImsType, 10);

    // Equal by type and key only.
    EXPECT_TRUE(cases[0].row->isEqual(*cases[1].row));
    auto otherType = RecentInfo::initWithChatMsg(*fromFriend);
    otherType->dwType = 4001;
    EXPECT_FALSE(cases[0].row->isEqual(*otherType));
}

TEST_F(RecentInfoTest, ASaveNeverChangesTheApplication)
{
    const ChatMsgPtr application = received(u"{}"_s, 502);
    application->type = 100;
    application->appId = 11;
    application->appCode = u"1110"_s;
    application->decodeText = u"第一条"_s;
    const RecentInfoPtr row = RecentInfo::initWithChatMsg(*application);
    RecentDao::instance().saveRecentInfo(*row);
    row->dwTime = 600;
    row->strDetail = u"第二条"_s;
    row->stickTime = 700;
    row->dwAppId = 99;
    row->sAppCode = u"changed"_s;
    RecentDao::instance().saveRecentInfo(*row);
    EXPECT_EQ(stored(), QStringList{u"4003|11_1110|600|第二条|11|1110|700"_s});
    RecentDao::instance().removeRecentInfo(*row);
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(RecentInfoTest, TheRowFollowsItsLastMessage)
{
    const ChatMsgPtr message = sent(ChatMsgProcess::encodeMsg(u"在吗"_s), 800);
    const RecentInfoPtr row = RecentInfo::initWithChatMsg(*message);
    row->updateMessage(message);

    // A send state is copied, never saved.
    message->setSendStatus(MsgBase::Sent);
    EXPECT_EQ(row->sendStatus.load(), MsgBase::Sent);
    global_serial_queue()->sync([] {});
    EXPECT_TRUE(stored().isEmpty());

    // A time change moves the row and saves it once; the same time again does nothing.
    message->setTime(900);
    message->setTime(900);
    EXPECT_EQ(row->dwTime.load(), 900u);
    global_serial_queue()->sync([] {});
    EXPECT_EQ(stored(), QStringList{u"4000|3000002|900|在吗|0||0"_s});
    RecentDao::instance().removeRecentInfo(*row);
    global_serial_queue()->sync([] {});
    EXPECT_TRUE(stored().isEmpty()) << "no second save was queued";

    // A replaced message is no longer followed.
    row->updateMessage(sent(u"x"_s, 1));
    message->setTime(950);
    global_serial_queue()->sync([] {});
    EXPECT_EQ(row->dwTime.load(), 900u);
    EXPECT_TRUE(stored().isEmpty());
}

// A row's observed fields make their observers' centre at the first observation: what was written
// before is the value it starts from, and no write is lost or reported twice around it.
TEST(RecentInfoObservedTest, AFirstObserverHearsEachLaterWriteWithItsOldValue)
{
    RecentInfo::Observed<qint32> field(4);
    field = 7;
    EXPECT_EQ(field.load(), 7);

    std::vector<std::pair<qint32, qint32>> heard;
    platform::ObserverToken token = field.observe([&](const qint32& now, const qint32& before) { heard.emplace_back(now, before); });
    field = 9;
    field = 9; // equal or not, a write is reported
    EXPECT_EQ(heard, (std::vector<std::pair<qint32, qint32>>{{9, 7}, {9, 9}}));
    EXPECT_EQ(qint32(field), 9);

    token.reset();
    field = 11;
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(field.load(), 11);
}

TEST(RecentInfoObservedTest, AnObserverAddedWhileAnotherThreadWritesMissesNoWrite)
{
    constexpr size_t kHeardWrites = 5000;
    RecentInfo::Observed<qint32> field(0);
    std::vector<std::pair<qint32, qint32>> heard; // touched by the writing thread only, until joined
    std::atomic<size_t> heardCount = 0;
    // Writes on until the observer, added meanwhile, has heard enough of them.
    std::thread writer([&] {
        for (qint32 value = 1; heardCount.load() < kHeardWrites; ++value)
            field = value;
    });
    platform::ObserverToken token = field.observe([&](const qint32& now, const qint32& before) {
        heard.emplace_back(now, before);
        ++heardCount;
    });
    writer.join();

    // Every write after the observation is heard, in order, each with the value before it.
    ASSERT_EQ(heard.size(), kHeardWrites);
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].first, heard[i].second + 1) << "write " << i;
        if (i > 0)
            EXPECT_EQ(heard[i].second, heard[i - 1].first) << "write " << i;
    }
    EXPECT_EQ(field.load(), heard.back().first);
}

} // namespace

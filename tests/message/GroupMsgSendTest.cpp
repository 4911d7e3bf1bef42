// Sending and resending group records through the installed group sender.
#include "MessageTestEnvironment.h"

#include "message/ChatMsgProcess.h"
#include "message/GroupMsg.h"
#include "message/GroupMsgSender.h"
#include "message/db/GroupDao.h"

#include "foundation/dispatch/GlobalSerialQueue.h"

#include "platform/DispatchQueue.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// Records what the group service is asked, in order, with the row the record had then.
class RecordingGroupSender final : public GroupMsgSender {
public:
    void asyncSendMessage(const MsgBasePtr& message) override { record(u"send"_s, message); }
    void notifyRecentVtrlGroupMsgArrived(const MsgBasePtr& message) override { record(u"arrived"_s, message); }

    QStringList calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

private:
    void record(const QString& call, const MsgBasePtr& message)
    {
        std::lock_guard lock(m_mutex);
        m_calls.append(call + u" row %1 state %2"_s.arg(message->dbId).arg(message->sendStatus()));
    }

    mutable std::mutex m_mutex;
    QStringList m_calls;
};

class GroupMsgSendTest : public MessageTestEnvironment {
protected:
    void SetUp() override
    {
        MessageTestEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
        GroupMsgSender::install(fake);
    }

    void TearDown() override
    {
        GroupMsgSender::install(nullptr);
        MessageTestEnvironment::TearDown();
    }

    std::shared_ptr<RecordingGroupSender> fake = std::make_shared<RecordingGroupSender>();
};

TEST_F(GroupMsgSendTest, AResendIsStoredAndAnnouncedBeforeItIsSent)
{
    auto message = std::make_shared<GroupMsg>();
    message->strGid = u"500001"_s;
    message->setChatMsg(ChatMsgProcess::encodeMsg(u"再发一次"_s), kMe);
    message->setTime(1000);
    message->notifyNum = 1;
    message->setSendStatus(MsgBase::Failed);
    ASSERT_NE(GroupDao::instance().addGroupMsg(message), 0u);
    const quint64 oldRow = message->dbId;

    message->remakeAndSendMessage();
    const QString stored = u"arrived row %1 state 3"_s.arg(oldRow + 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return fake->calls() == QStringList{stored}; }));
    EXPECT_EQ(message->notifyNum, 0u);
    EXPECT_EQ(message->time(), static_cast<quint32>(clock->now().toSecsSinceEpoch()));
    EXPECT_EQ(GroupDao::instance().getLastGroupMsg(u"500001"_s)->dbId, oldRow + 1);

    // The send waits for its pause on the clock, which starts once the announcement is out: the
    // clock moves along with real time until the pause has passed from wherever it started.
    ASSERT_TRUE(testsupport::waitAdvancing([&](std::chrono::milliseconds step) { clock->advance(step); },
                                           [&] { return fake->calls().size() == 2; }));
    EXPECT_EQ(fake->calls().last(), u"send row %1 state 3"_s.arg(oldRow + 1));
}

TEST_F(GroupMsgSendTest, AResendDeletesItsOldRowOnlyWhileThatRowStillHoldsAFailedMessage)
{
    auto failed = std::make_shared<GroupMsg>();
    failed->strGid = u"500001"_s;
    failed->setChatMsg(ChatMsgProcess::encodeMsg(u"再发一次"_s), kMe);
    failed->setSendStatus(MsgBase::Failed);
    ASSERT_NE(GroupDao::instance().addGroupMsg(failed), 0u);
    const quint64 oldRow = failed->dbId;
    // Meanwhile the row came to hold another, sent message.
    auto other = std::make_shared<GroupMsg>();
    other->strGid = u"500001"_s;
    other->setChatMsg(ChatMsgProcess::encodeMsg(u"别删我"_s), kMe);
    other->setSendStatus(MsgBase::Sent);
    other->dbId = oldRow;
    GroupDao::instance().updateGroupMsg(*other);

    failed->remakeAndSendMessage();
    ASSERT_TRUE(testsupport::waitUntil([&] { return fake->calls().size() == 1; }));
    EXPECT_NE(failed->dbId, oldRow);
    bool otherKept = false;
    for (const GroupMsgPtr& row : GroupDao::instance().getLastGroupMsgs(u"500001"_s, 10))
        otherKept = otherKept || (row->dbId == oldRow && row->sendStatus() == MsgBase::Sent);
    EXPECT_TRUE(otherKept) << "the other message keeps its row";

    // A row that still holds the failed message goes once the new one is stored.
    auto second = std::make_shared<GroupMsg>();
    second->strGid = u"500001"_s;
    second->setChatMsg(ChatMsgProcess::encodeMsg(u"第二条"_s), kMe);
    second->setSendStatus(MsgBase::Failed);
    ASSERT_NE(GroupDao::instance().addGroupMsg(second), 0u);
    const quint64 secondRow = second->dbId;
    second->remakeAndSendMessage();
    ASSERT_TRUE(testsupport::waitUntil([&] { return fake->calls().size() == 2; }));
    EXPECT_NE(second->dbId, secondRow);
    bool oldSecondLeft = false;
    for (const GroupMsgPtr& row : GroupDao::instance().getLastGroupMsgs(u"500001"_s, 10))
        oldSecondLeft = oldSecondLeft || row->dbId == secondRow;
    EXPECT_FALSE(oldSecondLeft);
}

TEST_F(GroupMsgSendTest, WithNoServiceOnlineATextFailsAndItsRowSaysSo)
{
    GroupMsgSender::install(nullptr);
    auto message = std::make_shared<GroupMsg>();
    message->strGid = u"500001"_s;
    message->setChatMsg(ChatMsgProcess::encodeMsg(u"你好"_s), kMe);
    ASSERT_NE(GroupDao::instance().addGroupMsg(message), 0u);
    message->sendMessage();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const GroupMsgPtr row = GroupDao::instance().getLastGroupMsg(u"500001"_s);
        return row && row->sendStatus() == MsgBase::Failed;
    }));
}

} // namespace

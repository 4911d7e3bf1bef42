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

    clock->advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(testsupport::waitUntil([&] { return fake->calls().size() == 2; }));
    EXPECT_EQ(fake->calls().last(), u"send row %1 state 3"_s.arg(oldRow + 1));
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

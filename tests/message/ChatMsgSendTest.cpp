// Sending and resending one-to-one records through the installed sender, and the default
// sender of a message service that is not online.
#include "MessageTestEnvironment.h"

#include "message/ChatMsgProcess.h"
#include "message/ChatMsgSender.h"
#include "message/db/MsgDao.h"

#include "foundation/dispatch/GlobalSerialQueue.h"

#include "platform/DispatchQueue.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// Records every send with the queue it was called on.
class RecordingSender final : public ChatMsgSender {
public:
    struct Send {
        ChatMsgPtr message;
        platform::DispatchQueue* queue = nullptr;
        qint32 status = 0;
    };

    void asyncSendMessage(const ChatMsgPtr& message) override
    {
        std::lock_guard lock(m_mutex);
        m_sends.push_back({message, platform::DispatchQueue::current(), message->sendStatus()});
    }

    std::vector<Send> sends() const
    {
        std::lock_guard lock(m_mutex);
        return m_sends;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Send> m_sends;
};

class ChatMsgSendTest : public MessageTestEnvironment {
protected:
    void SetUp() override
    {
        MessageTestEnvironment::SetUp();
        clock->setWallTime(shanghai(2026, 3, 18, 10, 30));
        ASSERT_TRUE(setUpUserDatabase());
    }
    void TearDown() override
    {
        ChatMsgSender::install(nullptr);
        MessageTestEnvironment::TearDown();
    }

    std::shared_ptr<RecordingSender> installFake()
    {
        auto fake = std::make_shared<RecordingSender>();
        ChatMsgSender::install(fake);
        return fake;
    }

    MsgDao& dao = MsgDao::instance();
};

TEST_F(ChatMsgSendTest, WithNoServiceOnlineATextFailsAndItsRowSaysSo)
{
    const ChatMsgPtr message = sent(ChatMsgProcess::encodeMsg(u"晚上见"_s), 1773800000);
    ASSERT_TRUE(dao.addChatMsg(message));
    message->sendMessage();
    ASSERT_TRUE(testsupport::waitUntil([&] { return message->sendStatus() == MsgBase::Failed; }));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const ChatMsgPtr row = dao.msgFor(message->dbId);
        return row && row->sendStatus() == MsgBase::Failed;
    }));
}

TEST_F(ChatMsgSendTest, ATextGoesToTheSenderAtOnceInStateSending)
{
    const auto fake = installFake();
    const ChatMsgPtr message = sent(ChatMsgProcess::encodeMsg(u"你好"_s), 1773800000);
    message->setSendStatus(MsgBase::Failed);
    message->sendMessage();
    const auto sends = fake->sends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends.front().message, message);
    EXPECT_EQ(sends.front().status, MsgBase::Sending);
    EXPECT_EQ(sends.front().queue, platform::DispatchQueue::main().get()) << "on the caller's thread";
}

TEST_F(ChatMsgSendTest, AResendStoresANewRowWithTheCurrentTimeAndSendsItFromTheGlobalQueue)
{
    const auto fake = installFake();
    const ChatMsgPtr message = sent(ChatMsgProcess::encodeMsg(u"再发一次"_s), 1000);
    message->setSendStatus(MsgBase::Failed);
    ASSERT_TRUE(dao.addChatMsg(message));
    const quint64 oldRow = message->dbId;
    ASSERT_TRUE(dao.addChatMsg(received(ChatMsgProcess::encodeMsg(u"收到"_s), 1010)));
    ASSERT_TRUE(message->deleteMessage());

    message->remakeAndSendMessage();
    global_serial_queue()->sync([] {});
    EXPECT_EQ(message->sendStatus(), MsgBase::Sending);
    EXPECT_EQ(message->time(), static_cast<quint32>(shanghai(2026, 3, 18, 10, 30).toSecsSinceEpoch()));
    clock->advance(std::chrono::milliseconds(299));
    EXPECT_TRUE(fake->sends().empty()) << "the resend waits 0.3 s";

    clock->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !fake->sends().empty(); }));
    const auto send = fake->sends().front();
    EXPECT_EQ(send.message, message);
    EXPECT_EQ(send.queue, platform::DispatchQueue::global().get());
    EXPECT_NE(message->dbId, oldRow);
    EXPECT_FALSE(dao.msgFor(oldRow));
    const ChatMsgPtr row = dao.msgFor(message->dbId);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->time(), message->time());
    EXPECT_EQ(row->sendStatus(), MsgBase::Sending);
}

TEST_F(ChatMsgSendTest, DeletingReportsWhetherTheStatementRan)
{
    const ChatMsgPtr message = sent(ChatMsgProcess::encodeMsg(u"删掉"_s), 1000);
    ASSERT_TRUE(dao.addChatMsg(message));
    EXPECT_TRUE(message->deleteMessage());
    EXPECT_FALSE(dao.msgFor(message->dbId));
    auto base = std::make_shared<MsgBase>();
    EXPECT_FALSE(base->deleteMessage()) << "a record kind without a table deletes nothing";
}

TEST_F(ChatMsgSendTest, AVoiceKeyUpdateRewritesTheJsonAndTheContent)
{
    auto voice = std::make_shared<ChatMsg>();
    voice->subType = 5;
    voice->text = ChatMsgProcess::encodeAudio(u"local"_s, kMe, 3, 2048);
    ASSERT_TRUE(ChatMsgProcess::decodeMessageContent(voice));
    voice->updateKey(u"server-key"_s);
    EXPECT_TRUE(voice->text.contains(u"\"key\":\"server-key\""_s)) << voice->text.toStdString();
    EXPECT_TRUE(voice->text.contains(u"\"length\":2048"_s));
    ASSERT_TRUE(ChatMsgProcess::decodeMessageContent(voice));
    EXPECT_EQ(voice->decodeText, u"[语音]"_s);
}

} // namespace

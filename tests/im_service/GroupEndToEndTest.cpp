// Group and system messages end to end: the client under test (Alice) against the stand-in
// backend's IM server, Bob's client played raw. A member offline while a group talks gets the
// newest messages it asks for once, in order, and a second login doubles nothing; a system
// message and a group notice pushed by the backend are stored once, and acknowledged so the
// backend keeps them no longer.
#include "ImHandlerFixture.h"

#include "devserver/im/ImGroupContent.h"
#include "devserver/im/ImServer.h"

#include "im/model/IMMessagePackets.h"
#include "im/module/IMModuleServiceContext.h"
#include "im/module/IMNoticeQueue.h"
#include "im/module/SysMsgNet.h"
#include "im/net/IMCommand.h"

#include "group/core/GroupInterface.h"
#include "message/db/GroupDao.h"
#include "message/db/SysMsgDao.h"
#include "shell/core/InterfaceFactory.h"

#include "testsupport/Wait.h"

#include <QSet>

#include <gtest/gtest.h>

#include <atomic>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace im;

namespace {

class GroupEndToEndTest : public ImHandlerFixture {
protected:
    static constexpr quint32 kGroupId = 700001;

    void SetUp() override
    {
        m_useScriptedServer = false;
        ImHandlerFixture::SetUp();
        m_accounts->setGroup(kGroup, 0, {kAlice, kBob});
        // What the launch installs: the group store's joined groups reach the group logins.
        GroupInterface::registerInterface(InterfaceFactory::factory());
        auto group = std::make_shared<GroupInfo>();
        group->dwGid = kGroupId;
        group->bIsAlreadyJoin = true;
        GroupInterface::singleton()->saveGroupInfo(group);
        m_service->setContext(std::make_shared<IMModuleServiceContext>(m_service->context()));
    }

    // Bob's client, logged in to the group.
    std::unique_ptr<RawImClient> bobInGroup()
    {
        auto bob = connectBob();
        if (!bob)
            return nullptr;
        bob->send(KQ_GROUP_CMD_C2N_LOGIN, groupKey());
        const auto answer = bob->next(KQ_GROUP_CMD_C2N_LOGIN);
        return answer && answer->header.wStatusCode == kIMStatusSuccess ? std::move(bob) : nullptr;
    }

    static bool sendToGroup(RawImClient& client, const QString& text)
    {
        client.send(KQ_GROUP_CMD_C2N_SEND_MSG, groupKey().u16(0).str(text));
        const auto answer = client.next(KQ_GROUP_CMD_C2N_SEND_MSG);
        return answer && answer->header.wStatusCode == kIMStatusSuccess;
    }

    static QStringList groupTexts()
    {
        QStringList texts;
        for (const GroupMsgPtr& row : GroupDao::instance().getLastGroupMsgs(kGroup, 500))
            texts.prepend(row->chatMsg().value_or(QString()));
        return texts;
    }

    // Reading decodes the rows, which may ask the group service for a name: never on the main
    // thread.
    static qsizetype sysMsgCount()
    {
        qsizetype count = 0;
        imNoticeQueue()->sync([&] { count = SysMsgDao::instance().getLastSysMsgsCount(10).size(); });
        return count;
    }

    void logInAgain()
    {
        m_service->disconnectService();
        ASSERT_TRUE(waitForStatus(IMService::Offline));
        m_service->onLogin();
        ASSERT_TRUE(waitForStatus(IMService::Online));
    }

    // Another point of Alice logs in raw: what the backend still keeps for her is handed to it,
    // the kept group packets right after its login, the kept server messages in the offline
    // fetch. Answers the kept group notices and server messages seen by the fetch's answer.
    std::pair<int, int> keptForAlice()
    {
        RawImClient point(m_imServer->port(), kAlice);
        if (!point.logIn(kAliceSid, u"113|raw|1|1|alice"_s, kUnit))
            return {-1, -1};
        point.send(KQ_GET_OFFLINEMSG, {});
        const auto page = std::dynamic_pointer_cast<IMOfflineMsg>(point.next(KQ_GET_OFFLINEMSG));
        if (!page)
            return {-1, -1};
        int notices = 0;
        while (point.next(KQ_GROUP_CMD_N2C_NOTIFY, 0))
            ++notices;
        return {notices, int(page->msgs.size())};
    }
};

TEST_F(GroupEndToEndTest, AMemberOfflineWhileTheGroupTalksGetsTheNewestEightyOnceAndInOrder)
{
    const auto bob = bobInGroup();
    ASSERT_NE(bob, nullptr);
    QStringList expected;
    for (int i = 1; i <= 85; ++i) {
        ASSERT_TRUE(sendToGroup(*bob, u"第%1条"_s.arg(i)));
        if (i > 85 - IMService::kGroupOfflineMsgCount)
            expected.append(u"第%1条"_s.arg(i));
    }

    goOnline();
    ASSERT_TRUE(testsupport::waitUntil([&] { return groupTexts().size() >= int(expected.size()); }, 20s));
    drainHandlerQueues();
    EXPECT_EQ(groupTexts(), expected);

    // A second login asks after the last id and stores nothing twice; a new message still comes.
    logInAgain();
    ASSERT_TRUE(sendToGroup(*bob, u"第86条"_s));
    expected.append(u"第86条"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return groupTexts().size() >= int(expected.size()); }, 20s));
    drainHandlerQueues();
    EXPECT_EQ(groupTexts(), expected);
}

TEST_F(GroupEndToEndTest, ASystemMessageAndAGroupNoticeFromTheBackendAreStoredOnceAndAcknowledged)
{
    goOnline();
    devserver::im::ImServerMessage request;
    request.type = 65;
    request.sender = kBob;
    request.senderPoint = 3;
    request.content = "加个好友";
    ASSERT_TRUE(m_imServer->pushServerMessage(kAlice, request));
    devserver::im::ImGroupPacket notice;
    notice.command = devserver::im::ImGroupPacket::kNotice;
    notice.gid = kGroup;
    notice.msgType = 10004;
    notice.content = devserver::im::ImGroupContent::usersQuit({kBob});
    ASSERT_TRUE(m_imServer->pushGroupPacket(kAlice, notice));
    ASSERT_TRUE(testsupport::waitUntil([] { return sysMsgCount() >= 2; }, 20s));
    EXPECT_EQ(keptForAlice(), std::make_pair(1, 1));

    // Delivered again at the next login, they stay one row each.
    logInAgain();
    drainHandlerQueues();
    EXPECT_EQ(sysMsgCount(), 2);

    // As the system-message screen does it, off the main thread, which stays free: decoding a
    // notice of a group not stored yet asks for the group's record, and that request needs it.
    const auto acknowledged = std::make_shared<std::atomic<bool>>(false);
    imNoticeQueue()->async([acknowledged] {
        SysMsgNet::netAckAllSysMsg();
        SysMsgDao::instance().setAllSysMsgAckRead();
        *acknowledged = true;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return *acknowledged && keptForAlice() == std::make_pair(0, 0); }, 20s));
    EXPECT_EQ(sysMsgCount(), 2);
}

} // namespace

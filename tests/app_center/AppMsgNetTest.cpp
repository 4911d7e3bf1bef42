// The application-message receiver fed raw packets by a scripted IM server: which messages of
// 31, 36868, 65344 and 65348 become rows of `msg` (once each), which alert and post 1903 or
// 1905, the notify-only announcement, and the acknowledgements it writes back, also while the
// link is down.
#include "ImHandlerFixture.h"

#include "app_center/net/AppMsgNet.h"
#include "app_center/net/AppWhite_BlackList.h"

#include "im/module/MsgNet.h"
#include "im/module/SysMsgNet.h"
#include "im/net/IMCommand.h"

#include "message/db/MsgDao.h"
#include "message/db/UserTableAccess.h"
#include "message/sound/SoundPlayer.h"

#include "user/core/CurUserInfo.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"

#include "platform/PropertyList.h"

#include "testsupport/Wait.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace im;

namespace {

constexpr quint64 kPlatform = 10000;
constexpr quint64 kCarol = 1003;
constexpr quint64 kPoint = 3;
const QString kUnitGroup = u"5001-u"_s;


QByteArray jsonBody(quint32 appId, const QString& code, const QString& msgbody)
{
    const QJsonObject body{{u"appid"_s, qint64(appId)}, {u"permcode"_s, code}, {u"bussid"_s, u"B1001"_s},
                           {u"msgbody"_s, msgbody}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QByteArray followBody(quint64 follower, const char* desc)
{
    const QJsonObject inner{{u"fans_uid"_s, qint64(follower)}, {u"msg_desc"_s, QString::fromLatin1(desc)}};
    return jsonBody(AppMsgNet::kNewFansAppId, AppMsgNet::kNewFansAppCode,
                    QString::fromUtf8(QJsonDocument(inner).toJson(QJsonDocument::Compact)));
}

class AppMsgNetTest : public ImHandlerFixture {
protected:
    void SetUp() override
    {
        // The deployment's platform sender, beside the configuration the fixture writes.
        ASSERT_TRUE(platform::PropertyList::writeFile(
            m_folder.filePath(u"Settings.plist"_s),
            QVariantMap{{AppMsgNet::kPlatformSendersSetting, QVariantList{qulonglong(kPlatform)}}},
            platform::PropertyListFormat::Xml));
        ImHandlerFixture::SetUp();
        SoundPlayer::install(m_player);
        CurUserInfo::instance().setBVibra(true);
        CurUserInfo::instance().setBVibraApp(true);
        recordEvents({AppMsgNet::kAppMsgArrivedEvent, AppMsgNet::kNewFansMsgArrivedEvent});
        // In the launch's order: after the system messages, before the group messages.
        MsgNet::instance();
        SysMsgNet::instance();
        AppMsgNet::instance();
        goOnline();
    }

    // A 31 body from the platform (sender 0) unless a sender is named.
    static QByteArray srvMsg(quint8 type, quint64 ackId, const QByteArray& content, quint64 sender = 0,
                             quint32 time = 1700000000)
    {
        return imtest::Body().u8(type).u64(sender).u64(kPoint).u32(time).u64(ackId).str(content).str("113|platform");
    }

    // A 36868 body: the user's own message to the receiver, from another point.
    static QByteArray ownMsg(quint8 type, quint64 receiver, const QByteArray& content)
    {
        return imtest::Body().u8(type).u64(12).u64(receiver).u32(1700000000).str(content).str("111|pc").u64(888);
    }

    // A 65344 body with one message of the sender.
    static QByteArray groupMsg(const QString& gid, quint16 groupType, quint64 msgId, quint64 sender,
                               const QByteArray& content, quint16 msgType = 100)
    {
        return groupKey(gid, groupType).u16(1).u64(msgId).u16(msgType).u32(1700000000 + quint32(msgId))
            .block(chatBlock(sender, content));
    }

    // One offline page of kept packets, then the last page, which dispatches them.
    void pushOffline(const QList<std::tuple<quint64, quint16, QByteArray>>& items)
    {
        imtest::Body page;
        page.u16(quint16(items.size()));
        for (const auto& [omsId, cmd, body] : items)
            page.u64(omsId).u16(cmd).u16(quint16(body.size())).raw(body);
        m_server->push(imtest::packet(imtest::Header{.status = 206, .cmd = KQ_GET_OFFLINEMSG}, page));
        push(KQ_GET_OFFLINEMSG, imtest::Body().u16(0));
    }

    static QList<ChatMsgPtr> rows()
    {
        return MsgDao::instance().getAllMsgWithSql(u"select * from msg order by id"_s);
    }

    int alerts() { return settledVibrations(*m_player); }

    // Each message's acknowledgement id, else its message-store id.
    static QList<quint64> idsOf(const QList<ChatMsgPtr>& messages)
    {
        QList<quint64> ids;
        for (const ChatMsgPtr& message : messages)
            ids.append(message->ackId != 0 ? message->ackId : message->omsId);
        return ids;
    }
    QList<ChatMsgPtr> announcedMessages()
    {
        QList<ChatMsgPtr> announced;
        for (const QVariant& event : events(AppMsgNet::kAppMsgArrivedEvent))
            announced.append(event.value<ChatMsgPtr>());
        return announced;
    }

    const std::shared_ptr<CountingSoundPlayer> m_player = std::make_shared<CountingSoundPlayer>();
};

// --- Receiving ---

TEST_F(AppMsgNetTest, ServerAndOwnMessagesAreStoredByTypeOnceEachWithOneAlertAndEvent)
{
    const QByteArray card =
        "<msg><body appid=\"60\" permcode=\"6001\" bussid=\"\" type=\"1\" fmt=\"xml\"><app business=\"APP_CARD\">"
        "<title>卡片</title><summary>摘要</summary></app></body></msg>";
    struct Case {
        const char* name;
        quint16 cmd;
        QByteArray body;
        bool stored; // a new row, an alert and a 1903
        quint32 type = 0;
        quint32 appId = 0;
        QString text = {};
        quint64 friendUid = 0;
    };
    const Case cases[] = {
        {"a JSON message", KQ_SRV_MSG, srvMsg(100, 11, jsonBody(61, u"6101"_s, u"你好"_s)), true, 100, 61,
         QString::fromUtf8(jsonBody(61, u"6101"_s, u"你好"_s)), 0},
        {"the same ack id again", KQ_SRV_MSG, srvMsg(100, 11, jsonBody(61, u"6101"_s, u"你好"_s)), false},
        {"type 200, kept as 100", KQ_SRV_MSG, srvMsg(200, 12, jsonBody(61, u"6101"_s, u"二百"_s)), true, 100, 61,
         QString::fromUtf8(jsonBody(61, u"6101"_s, u"二百"_s)), 0},
        {"an XML card", KQ_SRV_MSG, srvMsg(101, 13, card), true, 101, 60, QString::fromUtf8(card), 0},
        {"another type", KQ_SRV_MSG, srvMsg(102, 14, jsonBody(61, u"6101"_s, u"x"_s)), false},
        {"a body that names no application", KQ_SRV_MSG, srvMsg(100, 15, "{\"msgbody\":\"x\"}"), false},
        {"a body that is no JSON", KQ_SRV_MSG, srvMsg(100, 16, "not json"), false},
        {"an XML body whose id comes from its own entity", KQ_SRV_MSG,
         srvMsg(101, 17, "<!DOCTYPE msg [<!ENTITY id \"60\">]><msg><body appid=\"&id;\" permcode=\"6001\"/></msg>"), false},
        {"an XML body whose id comes from its own DTD", KQ_SRV_MSG,
         srvMsg(101, 24, "<!DOCTYPE msg [<!ATTLIST body appid CDATA \"60\">]><msg><body permcode=\"6001\"/></msg>"), false},
        {"the points system's 9112/2102", KQ_SRV_MSG, srvMsg(100, 18, jsonBody(9112, u"2102"_s, u"x"_s)), false},
        {"9301/9301", KQ_SRV_MSG, srvMsg(100, 19, jsonBody(9301, u"9301"_s, u"x"_s)), false},
        {"the black-listed 9123/9191", KQ_SRV_MSG, srvMsg(100, 20, jsonBody(9123, u"9191"_s, u"只通知"_s)), false},
        {"9123 with another code", KQ_SRV_MSG, srvMsg(100, 21, jsonBody(9123, u"9192"_s, u"存"_s)), true, 100, 9123,
         QString::fromUtf8(jsonBody(9123, u"9192"_s, u"存"_s)), 0},
        {"a user's message through an application", KQ_SRV_MSG,
         srvMsg(100, 22, jsonBody(61, u"6101"_s, u"第一行<br/>第二行"_s), kBob), true, 0, 61, u"第一行\n第二行"_s, kBob},
        {"a user's message without a body", KQ_SRV_MSG, srvMsg(100, 23, jsonBody(61, u"6101"_s, {}), kCarol), true, 0,
         61, QString::fromUtf8(jsonBody(61, u"6101"_s, {})), kCarol},
        {"an own copy to Bob", KQ_MULTPOINT_OWN_MSG, ownMsg(100, kBob, jsonBody(61, u"6101"_s, u"发给你"_s)), true, 0,
         61, u"发给你"_s, kBob},
        {"the same own copy again", KQ_MULTPOINT_OWN_MSG, ownMsg(100, kBob, jsonBody(61, u"6101"_s, u"发给你"_s)),
         false},
        {"an own copy of type 200", KQ_MULTPOINT_OWN_MSG, ownMsg(200, kBob, "not json"), true, 0, 0, u"not json"_s,
         kBob},
        {"an own copy of type 101", KQ_MULTPOINT_OWN_MSG, ownMsg(101, kBob, card), false},
        {"a black-listed own copy", KQ_MULTPOINT_OWN_MSG, ownMsg(100, kBob, jsonBody(9123, u"9191"_s, u"x"_s)),
         false},
    };
    ASSERT_TRUE(rows().isEmpty());
    int stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        push(c.cmd, c.body);
        stored += c.stored ? 1 : 0;
        const QList<ChatMsgPtr> all = rows();
        ASSERT_EQ(all.size(), stored);
        EXPECT_EQ(events(AppMsgNet::kAppMsgArrivedEvent).size(), stored);
        EXPECT_EQ(alerts(), stored);
        if (!c.stored)
            continue;
        const ChatMsgPtr row = all.last();
        EXPECT_EQ(row->type, c.type);
        EXPECT_EQ(row->appId, c.appId);
        EXPECT_EQ(row->text, c.text);
        EXPECT_EQ(row->friendUid, c.friendUid);
        EXPECT_EQ(row->subType, 1u);
        const bool own = c.cmd == KQ_MULTPOINT_OWN_MSG;
        EXPECT_EQ(row->isAck, own);
        EXPECT_EQ(row->isRead, own);
        EXPECT_EQ(row->fromUid, own ? kAlice : c.friendUid);
        // The event carries the stored message.
        EXPECT_EQ(events(AppMsgNet::kAppMsgArrivedEvent).last().value<ChatMsgPtr>()->dbId, row->dbId);
    }
}

TEST_F(AppMsgNetTest, ANotifyOnlyApplicationIsAnnouncedWithItsBodyAndLeavesNoRow)
{
    QStringList announced;
    const platform::ObserverToken token =
        platform::NotificationCenter::defaultCenter().addObserver(u"9123:9191"_s, [&](const platform::Notification& note) {
            announced.append(std::any_cast<QString>(note.object));
        });
    const QByteArray body = jsonBody(9123, u"9191"_s, u"只通知"_s);
    push(KQ_SRV_MSG, srvMsg(100, 31, body));
    push(KQ_GROUP_CMD_N2C_MSG, groupMsg(u"102"_s, 0, 32, kPlatform, body));
    EXPECT_EQ(announced, (QStringList{QString::fromUtf8(body), QString::fromUtf8(body)}));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(events(AppMsgNet::kAppMsgArrivedEvent).isEmpty());
    EXPECT_EQ(alerts(), 0);

    // The registry's own answers behind it.
    const AppWhite_BlackList& registry = AppWhite_BlackList::instance();
    EXPECT_TRUE(registry.isAppInBlackList(9123, u"9191"_s, true));
    EXPECT_FALSE(registry.isAppInBlackList(9123, u"9191"_s, false));
    EXPECT_FALSE(registry.isAppInBlackList(9123, u"9191 "_s));
    EXPECT_TRUE(registry.isAppInWhiteList(9122, u"9180"_s));
    EXPECT_TRUE(registry.isAppInWhiteList(*AppInfoLite::infoWithAppId(9121, u"9170"_s, {})));
}

TEST_F(AppMsgNetTest, AWithdrawnFollowReadsThatFollowersNoticesAndPosts1905WithoutAlert)
{
    push(KQ_SRV_MSG, srvMsg(100, 51, followBody(kBob, "followed")));
    push(KQ_SRV_MSG, srvMsg(100, 52, followBody(kCarol, "followed")));
    push(KQ_SRV_MSG, srvMsg(100, 53, followBody(kBob, "unfollowed")));
    // A copy already stored changes nothing and posts nothing.
    push(KQ_SRV_MSG, srvMsg(100, 53, followBody(kBob, "unfollowed")));
    const QList<ChatMsgPtr> all = rows();
    ASSERT_EQ(all.size(), 3);
    EXPECT_TRUE(all.at(0)->isRead);
    EXPECT_FALSE(all.at(1)->isRead);
    EXPECT_TRUE(all.at(2)->isRead);
    EXPECT_EQ(MsgDao::instance().getUnReadAppMsgCountWithAppId(AppMsgNet::kNewFansAppId, AppMsgNet::kNewFansAppCode), 1);
    EXPECT_EQ(events(AppMsgNet::kNewFansMsgArrivedEvent).size(), 3);
    EXPECT_TRUE(events(AppMsgNet::kAppMsgArrivedEvent).isEmpty());
    EXPECT_EQ(alerts(), 0);

    // A later withdrawal of someone else reads the earlier withdrawal too.
    push(KQ_SRV_MSG, srvMsg(100, 54, followBody(kCarol, "unfollowed")));
    EXPECT_EQ(MsgDao::instance().getUnReadAppMsgCountWithAppId(AppMsgNet::kNewFansAppId, AppMsgNet::kNewFansAppCode), 0);
}

TEST_F(AppMsgNetTest, GroupMessagesAreTakenFromThePlatformsSendersAloneAndAlertEvenInTheBackground)
{
    m_services.applicationLifecycle->setApplicationState(platform::ApplicationState::Background);
    struct Case {
        const char* name;
        quint16 cmd;
        QByteArray body;
        bool stored;
        bool alerts;
    };
    const QByteArray card = jsonBody(11, u"1113"_s, u"社团已通过"_s);
    const Case cases[] = {
        {"the platform in a community group", KQ_GROUP_CMD_N2C_MSG, groupMsg(u"102"_s, 0, 61, kPlatform, card), true, true},
        {"the same message again", KQ_GROUP_CMD_N2C_MSG, groupMsg(u"102"_s, 0, 61, kPlatform, card), false, false},
        {"a member forging a card", KQ_GROUP_CMD_N2C_MSG, groupMsg(u"102"_s, 0, 62, kBob, card), false, false},
        {"the platform's private message", KQ_GROUP_CMD_N2C_PRIVMSG, groupMsg(u"102"_s, 0, 63, kPlatform, card), true,
         true},
        {"a plain group chat", KQ_GROUP_CMD_N2C_MSG, groupMsg(u"102"_s, 0, 64, kPlatform, "hi", 0), false, false},
        {"an empty text", KQ_GROUP_CMD_N2C_MSG, groupMsg(u"102"_s, 0, 65, kPlatform, ""), false, false},
        {"a server message in the background", KQ_SRV_MSG, srvMsg(100, 66, jsonBody(61, u"6101"_s, u"静音"_s)), true,
         false},
    };
    int stored = 0;
    int alerted = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        push(c.cmd, c.body);
        stored += c.stored ? 1 : 0;
        alerted += c.alerts ? 1 : 0;
        EXPECT_EQ(rows().size(), stored);
        EXPECT_EQ(events(AppMsgNet::kAppMsgArrivedEvent).size(), stored);
        EXPECT_EQ(alerts(), alerted);
    }
    EXPECT_EQ(logCount(u"not a platform sender"_s), 1);
    const ChatMsgPtr first = rows().first();
    EXPECT_EQ(first->type, 100u);
    EXPECT_EQ(first->fromUid, kPlatform);
    EXPECT_EQ(first->omsId, 61u);
    EXPECT_EQ(first->ackId, 0u);
    EXPECT_EQ(first->appId, 11u);
    EXPECT_EQ(first->appCode, u"1113"_s);
    EXPECT_FALSE(first->isRead);
}

TEST_F(AppMsgNetTest, AnOfflineFetchIsStoredTogetherThenAnnouncedInOrder)
{
    push(KQ_SRV_MSG, srvMsg(100, 401, jsonBody(61, u"6101"_s, u"一"_s)));
    ASSERT_EQ(rows().size(), 1);
    // How many rows the store holds at each announcement of the fetch.
    std::mutex mutex;
    QList<qsizetype> storedAtAnnouncement;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        QString::number(AppMsgNet::kAppMsgArrivedEvent), [&](const platform::Notification&) {
            const qsizetype stored = rows().size();
            std::lock_guard lock(mutex);
            storedAtAnnouncement.append(stored);
        });
    // Two new messages around a copy of the stored one, then a follower who withdraws and
    // follows again (newest first, as the server sends a fetch).
    pushOffline({{9105, KQ_SRV_MSG, srvMsg(100, 0, followBody(kBob, "followed"), 0, 1700000005)},
                 {9104, KQ_SRV_MSG, srvMsg(100, 0, followBody(kBob, "unfollowed"), 0, 1700000004)},
                 {9103, KQ_SRV_MSG, srvMsg(100, 0, jsonBody(61, u"6101"_s, u"三"_s), 0, 1700000003)},
                 {9102, KQ_SRV_MSG, srvMsg(100, 401, jsonBody(61, u"6101"_s, u"一"_s))},
                 {9101, KQ_SRV_MSG, srvMsg(100, 0, jsonBody(61, u"6101"_s, u"二"_s), 0, 1700000002)}});
    EXPECT_EQ(idsOf(rows()), (QList<quint64>{401, 9101, 9103, 9104, 9105})) << "the copy is not stored again";
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(storedAtAnnouncement, (QList<qsizetype>{5, 5})) << "stored in one write, announced after it";
    }
    EXPECT_EQ(idsOf(announcedMessages()), (QList<quint64>{401, 9101, 9103}));
    EXPECT_EQ(events(AppMsgNet::kNewFansMsgArrivedEvent).size(), 2);
    EXPECT_EQ(MsgDao::instance().getUnReadAppMsgCountWithAppId(AppMsgNet::kNewFansAppId, AppMsgNet::kNewFansAppCode), 1)
        << "a withdrawal reads the notices before it, not the follow after it in the same fetch";
}

TEST_F(AppMsgNetTest, AFetchWhoseTransactionFailsIsStoredMessageByMessage)
{
    // The store refuses one message by ending the transaction it is in, as a full disk would.
    const std::shared_ptr<DbQueue> queue = UserTableAccess::currentUserQueue()();
    ASSERT_TRUE(queue);
    queue->inDatabase([](DbConnection& db) {
        ASSERT_TRUE(db.executeStatements(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON msg WHEN NEW.omsid = 9203 "
                                         "BEGIN SELECT RAISE(ROLLBACK, 'refused'); END;"_s));
    });
    pushOffline({{9204, KQ_SRV_MSG, srvMsg(100, 0, jsonBody(61, u"6101"_s, u"六"_s), 0, 1700000004)},
                 {9203, KQ_SRV_MSG, srvMsg(100, 0, jsonBody(61, u"6101"_s, u"拒"_s), 0, 1700000003)},
                 {9202, KQ_SRV_MSG, srvMsg(100, 0, jsonBody(61, u"6101"_s, u"五"_s), 0, 1700000002)},
                 {9201, KQ_SRV_MSG, srvMsg(100, 0, jsonBody(61, u"6101"_s, u"四"_s), 0, 1700000001)}});
    EXPECT_EQ(idsOf(rows()), (QList<quint64>{9201, 9202, 9204}));
    EXPECT_EQ(idsOf(announcedMessages()), idsOf(rows())) << "every stored message is announced, once";
    EXPECT_EQ(logCount(u"not stored"_s), 1);
}

// --- Acknowledgements ---

TEST_F(AppMsgNetTest, AcknowledgingAnApplicationSendsOne36869ForItsPointAndEachKeptOrGroupEntry)
{
    for (quint64 ack : {101, 102, 103})
        push(KQ_SRV_MSG, srvMsg(100, ack, jsonBody(61, u"6101"_s, QString::number(ack)), 0, 1700000000 + quint32(ack)));
    pushOffline({{9001, KQ_SRV_MSG, srvMsg(100, 0, jsonBody(61, u"6101"_s, u"kept"_s))}});
    push(KQ_GROUP_CMD_N2C_MSG, groupMsg(kUnitGroup, 20, 71, kPlatform, jsonBody(61, u"6101"_s, u"全校"_s)));
    push(KQ_GROUP_CMD_N2C_MSG, groupMsg(u"102"_s, 0, 72, kPlatform, jsonBody(61, u"6101"_s, u"社团"_s)));
    // Another application's message is left alone.
    push(KQ_SRV_MSG, srvMsg(100, 104, jsonBody(62, u"6201"_s, u"别的"_s)));
    ASSERT_EQ(rows().size(), 7);

    EXPECT_TRUE(AppMsgNet::AckAppMsgWithAppId(61, u"6101"_s));
    // The live one is the last sent (the rows are walked newest first).
    ASSERT_TRUE(waitForSent(KQ_MULTPOINT_MSG_ACK, 1));
    EXPECT_EQ(sent(KQ_MULTPOINT_MSG_ACK), QList<QByteArray>{imtest::Body().u64(0).u64(kPoint).u64(103).bytes()});
    EXPECT_EQ(sent(KQ_OFFLINEMSG_ACK_ONE), (QList<QByteArray>{imtest::Body().u64(72).bytes(), imtest::Body().u64(9001).bytes()}));
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_ACK_MSG), QList<QByteArray>{groupKey(kUnitGroup, 20).u64(71).bytes()});
    for (const ChatMsgPtr& row : rows()) {
        const bool ofApplication = row->appId == 61;
        EXPECT_EQ(row->isAck, ofApplication) << row->dbId;
        EXPECT_EQ(row->isRead, ofApplication) << row->dbId;
    }

    // Nothing is left to acknowledge.
    EXPECT_TRUE(AppMsgNet::netAckAppMsgWithAppId(61, u"6101"_s));
    drainServiceQueue();
    EXPECT_EQ(sent(KQ_MULTPOINT_MSG_ACK).size(), 1);
}

TEST_F(AppMsgNetTest, AcknowledgingOneMessageSends36877ForItsRowOnly)
{
    push(KQ_SRV_MSG, srvMsg(100, 201, jsonBody(61, u"6101"_s, u"一"_s)));
    push(KQ_SRV_MSG, srvMsg(100, 202, jsonBody(61, u"6101"_s, u"二"_s), 0, 1700000001));
    const QList<ChatMsgPtr> before = rows();
    ASSERT_EQ(before.size(), 2);

    // Not a message of that application: nothing is sent or marked.
    EXPECT_FALSE(AppMsgNet::AckAppMsgWithId(before.at(0)->dbId, 61, u"6102"_s));
    EXPECT_FALSE(AppMsgNet::AckAppMsgWithId(before.at(1)->dbId + 100, 61, u"6101"_s));

    EXPECT_TRUE(AppMsgNet::AckAppMsgWithId(before.at(0)->dbId, 61, u"6101"_s));
    ASSERT_TRUE(waitForSent(KQ_MULTPOINT_MSG_ACK_ONE, 1));
    drainServiceQueue();
    EXPECT_EQ(sent(KQ_MULTPOINT_MSG_ACK_ONE), QList<QByteArray>{imtest::Body().u64(0).u64(kPoint).u64(201).bytes()});
    const QList<ChatMsgPtr> after = rows();
    EXPECT_TRUE(after.at(0)->isAck && after.at(0)->isRead);
    EXPECT_FALSE(after.at(1)->isAck || after.at(1)->isRead);
}

TEST_F(AppMsgNetTest, WhileTheLinkIsDownRowsAreOnlyReadAndTheNextOpeningSendsAgain)
{
    push(KQ_SRV_MSG, srvMsg(100, 301, jsonBody(61, u"6101"_s, u"一"_s)));
    push(KQ_SRV_MSG, srvMsg(100, 302, jsonBody(61, u"6101"_s, u"二"_s), 0, 1700000001));
    m_service->disconnectService();
    ASSERT_TRUE(waitForStatus(IMService::Offline));

    EXPECT_FALSE(AppMsgNet::AckAppMsgWithAppId(61, u"6101"_s));
    EXPECT_FALSE(AppMsgNet::AckAppMsgWithId(rows().at(0)->dbId, 61, u"6101"_s));
    for (const ChatMsgPtr& row : rows()) {
        EXPECT_TRUE(row->isRead);
        EXPECT_FALSE(row->isAck);
    }

    m_service->onLogin();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    EXPECT_TRUE(AppMsgNet::AckAppMsgWithAppId(61, u"6101"_s));
    ASSERT_TRUE(waitForSent(KQ_MULTPOINT_MSG_ACK, 1));
    EXPECT_EQ(sent(KQ_MULTPOINT_MSG_ACK), QList<QByteArray>{imtest::Body().u64(0).u64(kPoint).u64(302).bytes()});
    for (const ChatMsgPtr& row : rows())
        EXPECT_TRUE(row->isAck);
}

} // namespace

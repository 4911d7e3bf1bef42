// The parser of incoming packets, driven by bodies the test writes with its own encoder.
#include "WireEncoder.h"

#include "im/logic/parser/IMInPacketParser.h"
#include "im/model/IMFileTransferContents.h"
#include "im/model/IMGroupContents.h"
#include "im/model/IMGroupPackets.h"
#include "im/model/IMMessagePackets.h"
#include "im/model/IMPublicSrvPackets.h"
#include "im/model/IMSessionPackets.h"
#include "im/net/IMCommand.h"
#include "im/net/IMCurrentUser.h"

#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace im;
using namespace Qt::StringLiterals;
using imtest::Body;

constexpr quint32 kParserSeq = 4242;

IMInPacket inPacket(quint16 cmd, const QByteArray& body)
{
    IMInPacket packet;
    packet.header.dwFlag = IMPacketHeader::kFlag;
    packet.header.wStatusCode = kIMStatusSuccess;
    packet.header.wCmd = cmd;
    packet.header.dwSeq = kParserSeq;
    packet.header.dwLength = quint32(body.size());
    packet.body = body;
    return packet;
}

template<typename T, typename Object>
std::shared_ptr<T> as(const std::shared_ptr<Object>& object)
{
    return std::dynamic_pointer_cast<T>(object);
}

std::optional<QString> text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Blocks of group contents, shared by several rows.
QByteArray chatBlock(const char* content)
{
    return Body().u64(1002).u64(7).str("pc").str(content);
}

QByteArray groupKey(const char* gid = "g1", quint16 type = 0)
{
    return Body().str(gid).u16(type);
}

struct ParserRow {
    const char* name;
    quint16 cmd;
    QByteArray body;
    std::function<void(const IMReceivedPacketPtr&)> check;
};

std::vector<ParserRow> sessionRows()
{
    return {
        {"logout answer", KQ_LOGOUT, {}, [](auto& p) { EXPECT_TRUE(as<IMCommonHeader>(p)); }},
        {"status answer", KQ_CHANGE_STATUS, {}, [](auto& p) { EXPECT_TRUE(as<IMCommonHeader>(p)); }},
        {"keepalive answer", KQ_KEEPALIVE, {}, [](auto& p) { EXPECT_TRUE(as<IMCommonHeader>(p)); }},
        {"logged in elsewhere", KQ_EXIST_UIN, {}, [](auto& p) { EXPECT_TRUE(as<IMCommonHeader>(p)); }},
        {"push token answer", KQ_SET_APNS, {}, [](auto& p) { EXPECT_TRUE(as<IMCommonHeader>(p)); }},
        {"presence subscription answer", KQ_MULTPOINT_SUBSCRIBE_FRDS_ONLINE, {},
         [](auto& p) { EXPECT_TRUE(as<IMCommonHeader>(p)); }},
        {"push token held", KQ_GET_APNS, Body().str("tok").u32(99),
         [](auto& p) {
             auto o = as<IMGetAPNS>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->token, text("tok"));
             EXPECT_EQ(o->time, 99u);
         }},
        {"session check", KQ_VERIFY_CHECKCODE, Body().u32(3),
         [](auto& p) {
             auto o = as<IMVerifyCheckCode>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->server_ver, 3u);
         }},
        {"login info", KQ_GET_LOGININFO, Body().u64(1001).str("10.0.0.1").u32(100).u32(200),
         [](auto& p) {
             auto o = as<IMGetLoginInfo>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->frd_uid, 1001u);
             EXPECT_EQ(o->login_addr, text("10.0.0.1"));
             EXPECT_EQ(o->login_time, 100u);
             EXPECT_EQ(o->server_time, 200u);
         }},
        {"multipoint login", KQ_MULTPOINT_LOGIN, Body().u16(2).u64(11).str("phone").u64(12).str("pc").u64(12),
         [](auto& p) {
             auto o = as<IMMultpointLogin>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->multipoint_count, 2);
             ASSERT_EQ(o->multipoints.size(), 2);
             EXPECT_EQ(o->multipoints[1].multpt_id, 12u);
             EXPECT_EQ(o->multipoints[1].multpt_desc, text("pc"));
             EXPECT_EQ(o->my_multpt_id, 12u);
         }},
        {"status changed: one record, no points", KQ_SRV_STATUS_CHANGED, Body().u64(1002).u16(1).str("online"),
         [](auto& p) {
             auto o = as<IMMultpointList>(p);
             ASSERT_TRUE(o);
             ASSERT_EQ(o->multpoints.size(), 1);
             EXPECT_EQ(o->multpoints[0].uid, 1002u);
             EXPECT_EQ(o->multpoints[0].stasus_desc, text("online"));
             EXPECT_FALSE(o->multpoints[0].multDescs.has_value());
         }},
        {"status change ex", KQ_SRV_STATUS_CHANGE_EX,
         Body().u16(2).u64(1002).u16(1).str("on").u16(1).u64(5).str("113|iPhone").u64(1003).u16(0).str("off").u16(0),
         [](auto& p) {
             auto o = as<IMMultpointList>(p);
             ASSERT_TRUE(o);
             ASSERT_EQ(o->multpoints.size(), 2);
             ASSERT_TRUE(o->multpoints[0].multDescs);
             ASSERT_EQ(o->multpoints[0].multDescs->size(), 1);
             EXPECT_EQ(o->multpoints[0].multDescs->at(0).login_desc, text("113|iPhone"));
             // No points: an empty list, not an absent one.
             ASSERT_TRUE(o->multpoints[1].multDescs);
             EXPECT_TRUE(o->multpoints[1].multDescs->isEmpty());
         }},
        {"point list reads as 53", KQ_MULTPOINT_GET_LIST, Body().u16(1).u64(1002).u16(1).str("on").u16(0),
         [](auto& p) {
             auto o = as<IMMultpointList>(p);
             ASSERT_TRUE(o);
             ASSERT_EQ(o->multpoints.size(), 1);
             EXPECT_EQ(o->header.wCmd, KQ_MULTPOINT_GET_LIST);
         }},
    };
}

std::vector<ParserRow> messageRows()
{
    return {
        {"peer message", KQ_SRV_MSG, Body().u8(0).u64(1002).u64(7).u32(500).u64(88).str("hi").str("pc"),
         [](auto& p) {
             auto o = as<IMSrvMsg>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->sender_uid, 1002u);
             EXPECT_EQ(o->sender_multptid, 7u);
             EXPECT_EQ(o->send_time, 500u);
             EXPECT_EQ(o->ackid, 88u);
             EXPECT_EQ(o->msg_content, text("hi"));
             EXPECT_EQ(o->sender_login_desc, text("pc"));
             EXPECT_EQ(o->oms_id, 0u); // received live
             EXPECT_EQ(o->header.dwSeq, kParserSeq);
         }},
        {"message answer", KQ_MSG, Body().u32(600).u64(77),
         [](auto& p) {
             auto o = as<IMMsg>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->send_time, 600u);
             EXPECT_EQ(o->msg_id, 77u);
         }},
        {"own message from another point", KQ_MULTPOINT_OWN_MSG,
         Body().u8(0).u64(9).u64(1002).u32(700).str("yo").str("pc").u64(66),
         [](auto& p) {
             auto o = as<IMMultpointOwnMsg>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->receiver_uid, 1002u);
             EXPECT_EQ(o->msg_content, text("yo"));
             EXPECT_EQ(o->msgid, 66u);
         }},
        {"file message answer", KQ_MESSAGE, Body().u32(800).u64(78),
         [](auto& p) {
             auto o = as<IMMessage>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->msg_id, 78u);
         }},
        {"offline file arrives", KQ_MESSAGE_ARRIVE,
         Body().u64(5).u32(900).u64(1002).u64(7).str("pc").u16(1007).u8(5).str("s1").u8(3).u8(0).str("k.amr").u64(300)
             .str("").str("1002").str("k").str("1500").u64(0),
         [](auto& p) {
             auto o = as<IMMessageArrive>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->msg_type, 1007);
             auto file = as<IMMessageOfferOfflineFile>(o->content);
             ASSERT_TRUE(file);
             EXPECT_EQ(file->file_name, text("k.amr"));
             EXPECT_EQ(file->file_size, 300u);
             EXPECT_EQ(file->file_hash, text(""));
             EXPECT_EQ(file->file_key, text("k"));
             EXPECT_EQ(file->file_info, text("1500"));
             EXPECT_FALSE(as<IMMessageOfferRequest>(o->content));
         }},
        {"file offer arrives", KQ_MESSAGE_ARRIVE,
         Body().u64(5).u32(900).u64(1002).u64(7).str("pc").u16(1001).u8(1).str("s1").u8(3).u8(0).str("a.txt").u64(3)
             .str("h"),
         [](auto& p) {
             auto offer = as<IMMessageOfferRequest>(as<IMMessageArrive>(p)->content);
             ASSERT_TRUE(offer);
             EXPECT_EQ(offer->file_hash, text("h"));
         }},
        {"transfer closed", KQ_MESSAGE_ARRIVE, Body().u64(5).u32(900).u64(1002).u64(7).str("pc").u16(1006).u8(1).str("s1").u8(2),
         [](auto& p) {
             auto close = as<IMMessageClose>(as<IMMessageArrive>(p)->content);
             ASSERT_TRUE(close);
             EXPECT_EQ(close->result, 2);
         }},
        {"other file type: no content", KQ_MESSAGE_ARRIVE, Body().u64(5).u32(900).u64(1002).u64(7).str("pc").u16(1002).u8(1),
         [](auto& p) {
             auto o = as<IMMessageArrive>(p);
             ASSERT_TRUE(o);
             EXPECT_FALSE(o->content);
         }},
        {"recent contacts", KQ_GET_CONTACT, Body().u16(2).u64(1002).u32(10).u64(1003).u32(20),
         [](auto& p) {
             auto o = as<IMContact>(p);
             ASSERT_TRUE(o);
             ASSERT_EQ(o->contacts.size(), 2);
             EXPECT_EQ(o->contacts[1].contact, 1003u);
             EXPECT_EQ(o->contacts[1].time, 20u);
         }},
        {"no recent contacts", KQ_GET_CONTACT, Body().u16(0),
         [](auto& p) { EXPECT_TRUE(as<IMContact>(p)->contacts.isEmpty()); }},
        {"nickname", KQ_NICK_NOTIFY, Body().u64(1002).str("Bo"),
         [](auto& p) {
             auto o = as<IMNickNotify>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->value, text("Bo"));
         }},
        {"signature, empty", KQ_PERSONAL_SIGN_NOTIFY, Body().u64(1002).str(""),
         [](auto& p) {
             auto o = as<IMNickNotify>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->value, text(""));
             EXPECT_EQ(o->header.wCmd, KQ_PERSONAL_SIGN_NOTIFY);
         }},
        {"picture", KQ_PICTURE_NOTIFY, Body().u64(1002).u32(1).u32(4),
         [](auto& p) {
             auto o = as<IMPictureNotify>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->sys_avatar, 4u);
         }},
    };
}

std::vector<ParserRow> offlineRows()
{
    const QByteArray srvMsg = Body().u8(0).u64(1002).u64(7).u32(500).u64(88).str("hi").str("pc");
    const QByteArray answer = Body().u32(1).u64(2);
    return {
        {"offline page: a stored 32 has no content, the items after it read", KQ_GET_OFFLINEMSG,
         Body().u16(3).u64(40).u16(KQ_SRV_MSG).u16(quint16(srvMsg.size())).raw(srvMsg)
             .u64(41).u16(KQ_MSG).u16(quint16(answer.size())).raw(answer)
             .u64(42).u16(KQ_SRV_MSG).u16(quint16(srvMsg.size())).raw(srvMsg),
         [](auto& p) {
             auto o = as<IMOfflineMsg>(p);
             ASSERT_TRUE(o);
             ASSERT_EQ(o->msgs.size(), 3);
             EXPECT_EQ(o->msgs[0].msg_id, 40u);
             auto stored = as<IMSrvMsg>(o->msgs[0].msg_content);
             ASSERT_TRUE(stored);
             EXPECT_EQ(stored->msg_content, text("hi"));
             // The stored packet's header: the enclosing sequence number, the current user.
             EXPECT_EQ(stored->header.dwSeq, kParserSeq);
             EXPECT_EQ(stored->header.wCmd, KQ_SRV_MSG);
             EXPECT_EQ(stored->header.qwUin, 1001u);
             EXPECT_EQ(stored->oms_id, 0u); // set later, by the offline step
             EXPECT_EQ(o->msgs[1].msg_cmd, KQ_MSG);
             EXPECT_FALSE(o->msgs[1].msg_content);
             EXPECT_TRUE(as<IMSrvMsg>(o->msgs[2].msg_content));
         }},
        {"offline page: a stored packet too short keeps no content", KQ_GET_OFFLINEMSG,
         Body().u16(2).u64(40).u16(KQ_SRV_MSG).u16(5).raw(QByteArray(5, char(0))).u64(41).u16(KQ_SRV_MSG)
             .u16(quint16(srvMsg.size())).raw(srvMsg),
         [](auto& p) {
             auto o = as<IMOfflineMsg>(p);
             ASSERT_TRUE(o);
             ASSERT_EQ(o->msgs.size(), 2);
             EXPECT_EQ(o->msgs[0].msg_content_size, 5);
             EXPECT_FALSE(o->msgs[0].msg_content);
             EXPECT_TRUE(as<IMSrvMsg>(o->msgs[1].msg_content));
         }},
    };
}

std::vector<ParserRow> groupRows()
{
    return {
        {"group login answer", KQ_GROUP_CMD_C2N_LOGIN, groupKey("g1", 20),
         [](auto& p) {
             auto o = as<IMCommonGroupKey>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->gKey.gid, text("g1"));
             EXPECT_EQ(o->gKey.type, 20);
         }},
        {"alive check", KQ_GROUP_CMD_N2C_ALIVE_CHECK, groupKey(), [](auto& p) { EXPECT_TRUE(as<IMCommonGroupKey>(p)); }},
        {"start receiving", KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS,
         Body().raw(groupKey()).u64(1).u64(2).u64(3).u64(4).u64(5).u64(6).u64(7).u64(8).u64(9).u64(10).u64(11).u64(12),
         [](auto& p) {
             auto o = as<IMGroupC2NStartReceivingMsg>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->last_msgid, 1u);
             EXPECT_EQ(o->acked_msgid, 5u);
             EXPECT_EQ(o->mobile_acked_privsysmsgid, 12u);
         }},
        {"group send answer", KQ_GROUP_CMD_C2N_SEND_MSG, Body().raw(groupKey()).u64(55).u32(66),
         [](auto& p) {
             auto o = as<IMGroupC2NSendMsg>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->msg_id, 55u);
             EXPECT_EQ(o->msg_time, 66u);
         }},
        {"group messages: a type without reader is skipped by its length", KQ_GROUP_CMD_N2C_MSG,
         Body().raw(groupKey()).u16(3).u64(1).u16(0).u32(10).block(chatBlock("one")).u64(2).u16(3).u32(11)
             .block("\x01\x02\x03").u64(3).u16(100).u32(12).block(chatBlock("three")),
         [](auto& p) {
             auto o = as<IMGroupN2CMsg>(p);
             ASSERT_TRUE(o);
             ASSERT_EQ(o->msgs.size(), 3);
             auto first = as<IMGroupN2CMsgChat>(o->msgs[0].content);
             ASSERT_TRUE(first);
             EXPECT_EQ(first->sender_ptid.uid, 1002u);
             EXPECT_EQ(first->sender_ptid.pointid, 7u);
             EXPECT_EQ(first->content, text("one"));
             EXPECT_EQ(o->msgs[1].msg_id, 2u);
             EXPECT_FALSE(o->msgs[1].content);
             auto third = as<IMGroupN2CMsgChat>(o->msgs[2].content);
             ASSERT_TRUE(third);
             EXPECT_EQ(third->content, text("three"));
         }},
        {"group messages: a block too short for its type keeps no content", KQ_GROUP_CMD_N2C_PRIVMSG,
         Body().raw(groupKey()).u16(2).u64(1).u16(0).u32(10).block("\x01\x02").u64(2).u16(0).u32(11).block(chatBlock("ok")),
         [](auto& p) {
             auto o = as<IMGroupN2CMsg>(p);
             ASSERT_TRUE(o);
             ASSERT_EQ(o->msgs.size(), 2);
             EXPECT_FALSE(o->msgs[0].content);
             EXPECT_TRUE(as<IMGroupN2CMsgChat>(o->msgs[1].content));
         }},
        {"group file", KQ_GROUP_CMD_N2C_MSG,
         Body().raw(groupKey()).u16(1).u64(1).u16(1).u32(10)
             .block(Body().u64(1002).u64(7).str("pc").str("s1").u8(3).u8(0).str("v.amr").u64(300).str("").str("1002")
                        .str("k").str("1500")),
         [](auto& p) {
             auto file = as<IMGroupN2CMsgFile>(as<IMGroupN2CMsg>(p)->msgs.value(0).content);
             ASSERT_TRUE(file);
             EXPECT_EQ(file->filename, text("v.amr"));
             EXPECT_EQ(file->filetype, 3);
             EXPECT_EQ(file->autio_duration, text("1500"));
         }},
        {"group shared file and upload finished", KQ_GROUP_CMD_N2C_MSG,
         Body().raw(groupKey()).u16(2).u64(1).u16(4).u32(10)
             .block(Body().u64(1002).u64(7).str("pc").str("a.doc").u64(9).str("key").u32(77))
             .u64(2).u16(97).u32(11).block(Body().u64(1002).u64(7).str("pc").str("done")),
         [](auto& p) {
             auto o = as<IMGroupN2CMsg>(p);
             auto shared = as<IMGroupN2CMsgShareFile>(o->msgs.value(0).content);
             ASSERT_TRUE(shared);
             EXPECT_EQ(shared->uploadtime, 77u);
             auto finished = as<IMGroupN2CMsgUploadFinished>(o->msgs.value(1).content);
             ASSERT_TRUE(finished);
             EXPECT_EQ(finished->content, text("done"));
         }},
        {"group notices: two, the second after the first block", KQ_GROUP_CMD_N2C_NOTIFY,
         Body().raw(groupKey()).u16(2).u16(10004).u32(10).block(Body().ids({1002, 1003})).u16(10006).u32(11)
             .block(Body().u64(1001).ids({1004})),
         [](auto& p) {
             auto o = as<IMGroupN2CNotify>(p);
             ASSERT_TRUE(o);
             ASSERT_EQ(o->notifies.size(), 2);
             auto quit = as<IMGroupN2CMsgUserQuit>(o->notifies[0].content);
             ASSERT_TRUE(quit);
             EXPECT_EQ(quit->uids, (QList<quint64>{1002, 1003}));
             auto removed = as<IMGroupN2CMsgUserAdded>(o->notifies[1].content);
             ASSERT_TRUE(removed);
             EXPECT_EQ(removed->op_uid, 1001u);
             EXPECT_EQ(removed->uids, QList<quint64>{1004});
         }},
        {"group system messages", KQ_GROUP_CMD_N2C_SYSMSG,
         Body().raw(groupKey()).u16(6).u64(1).u16(10002).u32(1).block(Body().u64(1001).u64(1002))
             .u64(2).u16(10003).u32(2).block("{\"name\":\"n\"}")
             .u64(3).u16(10007).u32(3).block(Body().u16(1).str("let me in").ids({1005}))
             .u64(4).u16(10008).u32(4).block(Body().u16(1).u8(1).str("ok").ids({1005}))
             .u64(5).u16(10009).u32(5).block(Body().u64(1001).u16(2).u16(1).ids({1002}).u16(2).ids({1003, 1004}))
             .u64(6).u16(10001).u32(6).block(""),
         [](auto& p) {
             auto o = as<IMGroupN2CMsg>(p);
             ASSERT_TRUE(o);
             ASSERT_EQ(o->msgs.size(), 6);
             auto transfered = as<IMGroupN2CMsgGroupTransfered>(o->msgs[0].content);
             ASSERT_TRUE(transfered);
             EXPECT_EQ(transfered->uid_transfered_to, 1002u);
             auto change = as<IMGroupN2CMsgGroupInfoChange>(o->msgs[1].content);
             ASSERT_TRUE(change);
             EXPECT_EQ(change->groupInfoChange, text("{\"name\":\"n\"}"));
             auto approve = as<IMGroupN2CMsgToApprove>(o->msgs[2].content);
             ASSERT_TRUE(approve);
             EXPECT_EQ(approve->approval_msg, text("let me in"));
             auto approved = as<IMGroupN2CMsgApproved>(o->msgs[3].content);
             ASSERT_TRUE(approved);
             EXPECT_EQ(approved->approval_result, 1);
             EXPECT_EQ(approved->uids, QList<quint64>{1005});
             auto roles = as<IMGroupN2CMsgAuthorityRoleUpdated>(o->msgs[4].content);
             ASSERT_TRUE(roles);
             ASSERT_EQ(roles->roles.size(), 2);
             EXPECT_EQ(roles->roles[1].role, 2);
             EXPECT_EQ(roles->roles[1].uids, (QList<quint64>{1003, 1004}));
             EXPECT_FALSE(o->msgs[5].content); // 10001 has no reader
         }},
        {"outsider message", KQ_GROUP_CMD_N2C_OUSIDER_MSG,
         Body().raw(groupKey()).u64(1005).u64(7).u64(99).u16(0).u32(10).block(chatBlock("hello")),
         [](auto& p) {
             auto o = as<IMGroupN2COutSiderMsg>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->ack_id, 99u);
             EXPECT_FALSE(o->msg_data);
             EXPECT_TRUE(as<IMGroupN2CMsgChat>(o->content));
         }},
    };
}

std::vector<ParserRow> publicServiceRows()
{
    return {
        {"subscribe answer reads as the notice", KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE, groupKey("p9", 40),
         [](auto& p) {
             auto o = as<IMCommonGroupKey>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->gKey.gid, text("p9"));
         }},
        {"subscribe notice", KQ_GROUP_CMD_N2C_PSP_NOTIFY_SUBSCRIBE, groupKey("p9", 40),
         [](auto& p) { EXPECT_EQ(as<IMCommonGroupKey>(p)->gKey.type, 40); }},
        {"unsubscribe notice", KQ_GROUP_CMD_N2C_PSP_NOTIFY_UNSUBSCRIBE, groupKey("p9", 40),
         [](auto& p) { EXPECT_TRUE(as<IMCommonGroupKey>(p)); }},
        {"psp start receiving", KQ_GROUP_CMD_C2N_PSP_START_RECEIVING, Body().raw(groupKey("p9", 40)).u64(1).u64(2).u64(3).u64(4),
         [](auto& p) {
             auto o = as<IMPublicSrvC2NStartReceiving>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->acked_usermsgid, 4u);
         }},
        {"psp reply answer", KQ_GROUP_CMD_C2N_PSP_REPLYMSG, Body().raw(groupKey("p9", 40)).u64(8),
         [](auto& p) { EXPECT_EQ(as<IMPublicSrvC2NReplyMsg>(p)->msg_id, 8u); }},
        {"psp messages to this user", KQ_GROUP_CMD_N2C_PSP_MSG_USER,
         Body().raw(groupKey("p9", 40)).u16(1).u64(3).u32(30).str("<xml/>"),
         [](auto& p) {
             auto o = as<IMPublicSrvN2CMsg>(p);
             ASSERT_TRUE(o);
             EXPECT_EQ(o->count, 1);
             ASSERT_EQ(o->msgs.size(), 1);
             EXPECT_EQ(o->msgs[0].msg_data, text("<xml/>"));
         }},
    };
}

std::vector<ParserRow> allRows()
{
    std::vector<ParserRow> rows;
    for (auto part : {sessionRows(), messageRows(), offlineRows(), groupRows(), publicServiceRows()})
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

class InPacketParserTest : public ::testing::Test {
protected:
    void SetUp() override { IMCurrentUser::setUidSource([] { return quint64(1001); }); }
    void TearDown() override { IMCurrentUser::setUidSource({}); }
};

TEST_F(InPacketParserTest, EveryCommandReadsItsLayout)
{
    for (const ParserRow& row : allRows()) {
        SCOPED_TRACE(row.name);
        const IMReceivedPacketPtr packet = IMInPacketParser::parse(inPacket(row.cmd, row.body));
        ASSERT_TRUE(packet);
        EXPECT_EQ(packet->header.wCmd, row.cmd);
        row.check(packet);
        // Bytes after the last field are ignored.
        const IMReceivedPacketPtr padded = IMInPacketParser::parse(inPacket(row.cmd, row.body + "\xAA\xBB"));
        ASSERT_TRUE(padded);
        row.check(padded);
    }
}

TEST_F(InPacketParserTest, BodyCutAnywhereYieldsNothingAndALogLine)
{
    // Thousands of cut bodies: only the recorder hears them.
    platform::log::removeAllSinks();
    testsupport::LogRecorder log;
    for (const ParserRow& row : allRows()) {
        SCOPED_TRACE(row.name);
        for (qsizetype length = 0; length < row.body.size(); ++length)
            EXPECT_FALSE(IMInPacketParser::parse(inPacket(row.cmd, row.body.first(length)))) << "cut at " << length;
    }
    EXPECT_TRUE(log.contains(platform::log::Level::Error, QStringLiteral("ends before its layout")));
}

TEST_F(InPacketParserTest, CountsBeyondTheBodyAreNotTrusted)
{
    // A list that claims 65,535 entries in a body of a few bytes.
    for (quint16 cmd : {KQ_GET_CONTACT, KQ_GET_OFFLINEMSG, KQ_MULTPOINT_GET_LIST})
        EXPECT_FALSE(IMInPacketParser::parse(inPacket(cmd, Body().u16(0xFFFF).u64(1))));
    const auto quit = IMInPacketParser::parse_IMGroupN2CMsgContent(10004, Body().u16(0xFFFF).u64(1).bytes());
    EXPECT_FALSE(quit);
}

TEST_F(InPacketParserTest, UnknownAndUnparsedCommandsYieldNothing)
{
    testsupport::LogRecorder log;
    for (quint16 cmd : {quint16(KQ_OFFLINEMSG_ACK),
                        quint16(KQ_OFFLINEMSG_ACK_ONE), quint16(KQ_MULTPOINT_MSG_ACK), quint16(KQ_MULTPOINT_MSG_ACK_ONE),
                        quint16(KQ_GROUP_CMD_C2N_ACK_MSG), quint16(KQ_GROUP_CMD_C2N_ACK_SYSMSG),
                        quint16(KQ_GROUP_CMD_C2N_ACK_PRIVMSG), quint16(KQ_GROUP_CMD_C2N_ACK_PRIVSYSMSG),
                        quint16(KQ_GROUP_CMD_C2N_ACK_OUTSIDER_MSG), quint16(KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG),
                        quint16(KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG), quint16(65096), quint16(1)}) {
        EXPECT_FALSE(IMInPacketParser::parse(inPacket(cmd, groupKey()))) << cmd;
    }
    EXPECT_TRUE(log.contains(platform::log::Level::Info, QStringLiteral("public service recveive unknown cmd")));
}

TEST_F(InPacketParserTest, StringsAreKeptWholeWithU_FFFDForEachBadSequenceAndInnerZeroByte)
{
    const QString bad(QChar::ReplacementCharacter);
    struct Case {
        const char* name;
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {"plain", "Bo", u"Bo"_s},
        {"empty", "", u""_s},
        {"Chinese", "\xE4\xBD\xA0\xE5\xA5\xBD", u"你好"_s},
        {"a zero byte inside", QByteArray("ab\0cd", 5), u"ab"_s + bad + u"cd"_s},
        {"zero bytes inside a Chinese text", QByteArray("\xE4\xBD\xA0\0\0\xE5\xA5\xBD", 8), u"你"_s + bad + bad + u"好"_s},
        {"a terminator and padding are dropped", QByteArray("ab\0\0", 4), u"ab"_s},
        {"only zero bytes", QByteArray(3, '\0'), u""_s},
        {"not UTF-8", "\xFF\xFE", bad + bad},
        {"a bad byte between characters", "a\xFF\xE4\xBD\xA0", u"a"_s + bad + u"你"_s},
        {"a character cut short at the end", "ok\xE4\xBD", u"ok"_s + bad},
        {"a character cut short inside", "\xE4\xBDok", bad + u"ok"_s},
        {"a four-byte character, then a stray byte", "\xF0\x9F\x98\x80\xFF", u"\U0001F600"_s + bad},
        {"a four-byte character cut short", "\xF0\x9F\x98", bad},
        {"past U+10FFFF", "\xF4\x90\x80\x80", bad + bad + bad + bad},
        {"an overlong slash", "a\xC0\xAF" "b", u"a"_s + bad + bad + u"b"_s},
        {"a surrogate in UTF-8", "\xED\xA0\x80!", bad + bad + bad + u"!"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The field after the string is read at the right place whatever the string held.
        auto notice = as<IMNickNotify>(IMInPacketParser::parse(inPacket(KQ_NICK_NOTIFY, Body().u64(1002).str(c.bytes))));
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->value, c.expected);
        auto message = as<IMSrvMsg>(IMInPacketParser::parse(
            inPacket(KQ_SRV_MSG, Body().u8(0).u64(1).u64(2).u32(3).u64(4).str(c.bytes).str("after"))));
        ASSERT_TRUE(message);
        EXPECT_EQ(message->msg_content, c.expected);
        EXPECT_EQ(message->sender_login_desc, text("after"));
    }
}

TEST(IMPacketObjectTest, FreshObjectsStartEmpty)
{
    const IMGroupN2CMsg message;
    EXPECT_FALSE(message.gKey.gid.has_value());
    EXPECT_EQ(message.gKey.type, 0);
    EXPECT_TRUE(message.msgs.isEmpty());
    const IMGroupN2CMsgChat chat;
    EXPECT_EQ(chat.sender_ptid.uid, 0u);
    EXPECT_EQ(IMSrvMsg().oms_id, 0u);
}

} // namespace

// The flower requests as a recording server receives them, the records their replies map into,
// the flower count and the total notice they keep, the replies that do not decode, and the
// voice keys a message's link names.
#include "BackpackRequestRecorder.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/FlowerNotifications.h"
#include "user/core/CurUserInfo.h"

#include "foundation/audio/VoiceFilePaths.h"
#include "foundation/category/StringExt.h"
#include "testsupport/TempSandbox.h"

#include "platform/NotificationCenter.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <any>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

using Send = std::function<BackpackNetRequest::OperationPtr()>;
const auto noFlowerBlock = [](const auto&, const QString&, bool, const auto&) {};
constexpr quint64 kOther = 200002;

class FlowerNetRequestTest : public ::testing::Test {
protected:
    // The recorder signs its user in and the requests count the flowers: both go with the case.
    void TearDown() override
    {
        BackpackCache::instance().setFlowerLeftNum(-1);
        CurUserInfo::instance().setQwUid(0);
    }

    template <typename Result, typename Start>
    std::shared_ptr<BlockOutcome<Result>> run(Start start)
    {
        auto outcome = std::make_shared<BlockOutcome<Result>>();
        EXPECT_TRUE(start(recordInto(outcome)));
        EXPECT_TRUE(waitForCall(outcome));
        return outcome;
    }

    // The totals posted while the test runs, in order.
    QVariantList observedTotals() const { return *m_totals; }

    testsupport::TempSandbox sandbox;
    BackpackRequestRecorder recorder;

private:
    std::shared_ptr<QVariantList> m_totals = std::make_shared<QVariantList>();
    platform::ObserverToken m_totalToken = platform::NotificationCenter::defaultCenter().addObserver(
        kSendFlowerNotifyTotalReceivedFlowerCountUpdated,
        [totals = m_totals](const platform::Notification& note) {
            totals->append(std::any_cast<QVariant>(note.object));
        });
};

TEST_F(FlowerNetRequestTest, EachRequestSendsItsVerbPathQueryAndBodyWithTheSession)
{
    struct Case {
        const char* name;
        Send send;
        QByteArray method;
        QString path;
        QMap<QString, QString> query;
        QJsonObject body;
    } const cases[] = {
        {"tip", [] { return BackpackNetRequest::netReqGetFlowerTipWithOperationBlock(noFlowerBlock); }, "GET",
         u"/flowerc/flowernotice"_s, {}, {}},
        {"flower info", [] { return BackpackNetRequest::netReqUserFlowerInfoWithUid(kOther, noFlowerBlock); }, "GET",
         u"/flowerc/userflowerinfo"_s, {{u"fuid"_s, u"200002"_s}}, {}},
        {"received, first page, by count",
         [] { return BackpackNetRequest::netReqFlowerListWithPageStart(0, 20, kOther, 0, true, noFlowerBlock); }, "POST",
         u"/flowerc/flowerinforecv"_s, {},
         QJsonObject{{u"tuid"_s, 200002}, {u"total"_s, 1}, {u"pos"_s, 0}, {u"size"_s, 20}, {u"order"_s, 1}}},
        {"received, second page",
         [] { return BackpackNetRequest::netReqFlowerListWithPageStart(20, 20, kOther, 0, false, noFlowerBlock); }, "POST",
         u"/flowerc/flowerinforecv"_s, {}, QJsonObject{{u"tuid"_s, 200002}, {u"pos"_s, 20}, {u"size"_s, 20}}},
        {"sent, whatever user is given",
         [] { return BackpackNetRequest::netReqFlowerListWithPageStart(0, 20, kOther, 1, true, noFlowerBlock); }, "POST",
         u"/flowerc/flowerinfosend"_s, {}, QJsonObject{{u"pos"_s, 0}, {u"size"_s, 20}, {u"order"_s, 1}}},
        {"send by item id", [] { return BackpackNetRequest::netReqSendFlowerWithUserId(kOther, 3, 5, 20000, noFlowerBlock); },
         "POST", u"/itemc/useitem"_s, {},
         QJsonObject{{u"itemid"_s, 5}, {u"amount"_s, 3}, {u"sendflower"_s, QJsonObject{{u"tuid"_s, 200002}}}}},
        {"send by item type", [] { return BackpackNetRequest::netReqSendFlowerWithUserId(kOther, 1, 0, 20000, noFlowerBlock); },
         "POST", u"/itemc/useitem"_s, {},
         QJsonObject{{u"itemtype"_s, 20000}, {u"amount"_s, 1}, {u"sendflower"_s, QJsonObject{{u"tuid"_s, 200002}}}}},
        {"send with neither", [] { return BackpackNetRequest::netReqSendFlowerWithUserId(kOther, 1, 0, 0, noFlowerBlock); },
         "POST", u"/itemc/useitem"_s, {},
         QJsonObject{{u"amount"_s, 1}, {u"sendflower"_s, QJsonObject{{u"tuid"_s, 200002}}}}},
        {"save a text for givers",
         [] { return BackpackNetRequest::netReqSetFlowerMessage(1, u"谢谢你"_s, QByteArray("#!AMR\n"), noFlowerBlock); }, "POST",
         u"/itemc/setmessage"_s, {}, QJsonObject{{u"mtype"_s, 1}, {u"message"_s, u"谢谢你"_s}}},
        {"save a voice thank-you",
         [] { return BackpackNetRequest::netReqSetFlowerMessage(0, QString(), QByteArray("#!AMR\n\x01", 7), noFlowerBlock); },
         "POST", u"/itemc/setmessage"_s, {},
         QJsonObject{{u"mtype"_s, 2}, {u"voicedata"_s, QString::fromLatin1(QByteArray("#!AMR\n\x01", 7).toBase64())}}},
        {"read the givers' message", [] { return BackpackNetRequest::netReqGetFlowerMessage(1, kOther, noFlowerBlock); }, "GET",
         u"/itemc/getmessage"_s, {{u"mtype"_s, u"1"_s}, {u"fuid"_s, u"200002"_s}}, {}},
        {"read the thank-you", [] { return BackpackNetRequest::netReqGetFlowerMessage(0, kOther, noFlowerBlock); }, "GET",
         u"/itemc/getmessage"_s, {{u"mtype"_s, u"2"_s}, {u"fuid"_s, u"200002"_s}}, {}},
        {"delete a voice", [] { return BackpackNetRequest::netReqDelFlowerMessage(1, 1, noFlowerBlock); }, "GET",
         u"/itemc/delmessage"_s, {{u"mtype"_s, u"1"_s}, {u"dtype"_s, u"1"_s}}, {}},
        {"delete a text thank-you", [] { return BackpackNetRequest::netReqDelFlowerMessage(0, 0, noFlowerBlock); }, "GET",
         u"/itemc/delmessage"_s, {{u"mtype"_s, u"2"_s}, {u"dtype"_s, u"0"_s}}, {}},
    };
    const QString sessionQuery = u"?sid=%1&cuid=3000042"_s.arg(URLEncodedString(BackpackRequestRecorder::kSid));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.server.clearRequestLog();
        ASSERT_TRUE(c.send());
        ASSERT_TRUE(testsupport::waitUntil([&] { return !recorder.server.requests().isEmpty(); }));
        const HttpRequest request = recorder.lastRequest();
        EXPECT_EQ(request.method(), c.method);
        EXPECT_EQ(request.path(), c.path);
        EXPECT_EQ(request.header("CLOUDID"), QByteArray("7"));
        if (c.method == "POST")
            EXPECT_TRUE(request.target().endsWith(sessionQuery.toUtf8())) << request.target().constData();
        QMap<QString, QString> query = c.query;
        query.insert(u"sid"_s, BackpackRequestRecorder::kSid);
        query.insert(u"cuid"_s, u"3000042"_s);
        QMap<QString, QString> sent;
        for (const auto& [key, value] : request.query().queryItems(QUrl::FullyDecoded))
            sent.insert(key, value);
        EXPECT_EQ(sent, query);
        EXPECT_EQ(request.body().isEmpty() ? QJsonObject() : request.jsonBody().object(), c.body);
    }
}

TEST_F(FlowerNetRequestTest, TheFlowerInfoOfTheCurrentUserSetsTheFlowerCount)
{
    struct Case {
        quint64 uid;
        qint64 left;
        qint64 countAfter;
    } const cases[] = {{kOther, 9, 4}, {BackpackRequestRecorder::kMe, 6, 6}, {BackpackRequestRecorder::kMe, 0, 0}};
    BackpackCache::instance().setFlowerLeftNum(4);
    for (const Case& c : cases) {
        recorder.answer(QJsonObject{{u"flower"_s, 120}, {u"flowerleft"_s, c.left}, {u"message"_s, u"送我花吧"_s},
                                    {u"voiceurl"_s, u"https://items/v?f=k.amr"_s}, {u"issend"_s, true}});
        auto countInBlock = std::make_shared<std::int64_t>(-2);
        const auto info = run<FlowerInfo>([&](auto record) {
            return BackpackNetRequest::netReqUserFlowerInfoWithUid(c.uid, [=](const auto& op, const QString& e, bool ok, const FlowerInfo& r) {
                *countInBlock = BackpackCache::instance().flowerLeftNum();
                record(op, e, ok, r);
            });
        });
        ASSERT_TRUE(info->success) << c.uid;
        EXPECT_EQ(info->result.flowerReceiveCount, 120);
        EXPECT_EQ(info->result.flowerLeftCount, c.left);
        EXPECT_EQ(info->result.textMessage, u"送我花吧"_s);
        EXPECT_EQ(info->result.voiceurl, u"https://items/v?f=k.amr"_s);
        EXPECT_TRUE(info->result.bHaveSendFlower);
        EXPECT_EQ(*countInBlock, c.countAfter) << c.uid << ": set before the block runs";
    }

    recorder.answer(QJsonObject{});
    const auto empty = run<FlowerInfo>([](auto record) { return BackpackNetRequest::netReqUserFlowerInfoWithUid(kOther, record); });
    EXPECT_TRUE(empty->success);
    EXPECT_EQ(empty->result.flowerReceiveCount, 0);
    EXPECT_FALSE(empty->result.bHaveSendFlower) << "a missing value reads as false";
}

TEST_F(FlowerNetRequestTest, ListsReadTheirRowsInOrderAndOnlyTheFirstReceivedPagePostsTheTotal)
{
    recorder.answer(QJsonObject{{u"flowertotal"_s, 57},
                                {u"data"_s, QJsonArray{QJsonObject{{u"count"_s, 9}, {u"fuid"_s, 200003}, {u"tuid"_s, 1}},
                                                       u"no object"_s, QJsonObject{{u"count"_s, 1}, {u"fuid"_s, 200004}}}}});
    const auto first = run<QList<PersonFlowerList>>(
        [](auto record) { return BackpackNetRequest::netReqFlowerListWithPageStart(0, 20, kOther, 0, false, record); });
    ASSERT_TRUE(first->success);
    ASSERT_EQ(first->result.size(), 2);
    EXPECT_EQ(first->result.at(0).qwUid, 200003u) << "a received row names the giver";
    EXPECT_EQ(first->result.at(0).count, 9);
    EXPECT_EQ(first->result.at(0).name, u"200003"_s);
    EXPECT_EQ(first->result.at(1).qwUid, 200004u);
    EXPECT_EQ(observedTotals(), QVariantList{57});

    const auto second = run<QList<PersonFlowerList>>(
        [](auto record) { return BackpackNetRequest::netReqFlowerListWithPageStart(20, 20, kOther, 0, false, record); });
    EXPECT_TRUE(second->success);
    EXPECT_EQ(observedTotals().size(), 1) << "a later page posts no total";

    const auto sent = run<QList<PersonFlowerList>>(
        [](auto record) { return BackpackNetRequest::netReqFlowerListWithPageStart(0, 20, kOther, 1, false, record); });
    ASSERT_EQ(sent->result.size(), 2);
    EXPECT_EQ(sent->result.at(0).qwUid, 1u) << "a sent row names the receiver";
    EXPECT_EQ(sent->result.at(1).qwUid, 0u);
    EXPECT_EQ(observedTotals().size(), 1) << "the sent list posts no total";
}

TEST_F(FlowerNetRequestTest, RepliesMapIntoTheSendAndMessageRecords)
{
    recorder.answer(QJsonObject{
        {u"itemids"_s, QJsonArray{QJsonObject{{u"itemid"_s, 5}, {u"amount"_s, 17}, {u"itemtype"_s, 20000},
                                              {u"del_time"_s, QJsonValue(qint64(1766000000000000))}}}},
        {u"servertime"_s, QJsonValue(qint64(1765900000000000))},
        {u"sendflower"_s, QJsonObject{{u"num"_s, 123},
                                      {u"data"_s, QJsonArray{QJsonObject{{u"type"_s, 2}, {u"msg"_s, u"又多一朵"_s}},
                                                             QJsonObject{{u"msg"_s, u"任务完成"_s}}}}}}});
    const auto send = run<SendFlower>(
        [](auto record) { return BackpackNetRequest::netReqSendFlowerWithUserId(kOther, 3, 5, 0, record); });
    ASSERT_TRUE(send->success);
    ASSERT_EQ(send->result.itemids.size(), 1);
    EXPECT_EQ(send->result.itemids.first().amount, 17);
    EXPECT_EQ(send->result.itemids.first().del_time, 1766000000000000ull);
    EXPECT_EQ(send->result.flowerReceiveNum, 123);
    EXPECT_EQ(send->result.serverTime, 1765900000000000ull);
    ASSERT_EQ(send->result.msgData.size(), 2);
    EXPECT_EQ(send->result.msgData.at(1).toMap().value(u"msg"_s).toString(), u"任务完成"_s);

    const QString link = u"https://items/voice/77"_s;
    recorder.answer(QJsonObject{{u"message"_s, QString()}, {u"voiceurl"_s, link}});
    const auto saved = run<FlowerMessage>(
        [](auto record) { return BackpackNetRequest::netReqSetFlowerMessage(0, QString(), QByteArray("#!AMR\n"), record); });
    ASSERT_TRUE(saved->success);
    EXPECT_EQ(saved->result.messageType, 0);
    EXPECT_EQ(saved->result.voiceurl, link);
    EXPECT_EQ(saved->result.voiceNameKey, md5String16(link));
    EXPECT_EQ(saved->result.voicePath, AudioWavFilePathByKey(md5String16(link)));
    EXPECT_TRUE(saved->result.bSubmitSuccess);

    recorder.answer(QJsonObject{{u"message"_s, u"多谢"_s}});
    const auto read = run<FlowerMessage>([](auto record) { return BackpackNetRequest::netReqGetFlowerMessage(1, kOther, record); });
    EXPECT_EQ(read->result.messageType, 1);
    EXPECT_EQ(read->result.textMessage, u"多谢"_s);
    EXPECT_TRUE(read->result.voiceNameKey.isEmpty());
    EXPECT_TRUE(read->result.voicePath.isEmpty()) << "no link, no voice";

    recorder.answer(QJsonObject{{u"msg"_s, u"已删除"_s}});
    EXPECT_EQ(run<QString>([](auto record) { return BackpackNetRequest::netReqDelFlowerMessage(1, 1, record); })->result,
              u"已删除"_s);
    recorder.answer(QJsonObject{{u"msg"_s, u"每天都可以送花"_s}});
    EXPECT_EQ(run<QString>([](auto record) { return BackpackNetRequest::netReqGetFlowerTipWithOperationBlock(record); })->result,
              u"每天都可以送花"_s);
}

TEST_F(FlowerNetRequestTest, RepliesOfTheWrongShapeFailAsUndecodable)
{
    struct Case {
        const char* name;
        HttpResponse reply;
        bool listDecodes, sendDecodes, infoDecodes;
    } const cases[] = {
        {"an array", HttpResponse::json(QJsonArray{1, 2}), false, false, false},
        {"a list that is text", HttpResponse::json(QJsonObject{{u"data"_s, u"x"_s}, {u"flowertotal"_s, 3}}), false, true, true},
        {"a send result that is a list", HttpResponse::json(QJsonObject{{u"sendflower"_s, QJsonArray{}}}), true, false, true},
        {"send messages that are an object",
         HttpResponse::json(QJsonObject{{u"sendflower"_s, QJsonObject{{u"data"_s, QJsonObject{}}}}}), true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.answer(c.reply);
        const auto list = run<QList<PersonFlowerList>>(
            [](auto record) { return BackpackNetRequest::netReqFlowerListWithPageStart(0, 20, kOther, 0, false, record); });
        const auto send = run<SendFlower>(
            [](auto record) { return BackpackNetRequest::netReqSendFlowerWithUserId(kOther, 1, 0, 20000, record); });
        const auto info = run<FlowerInfo>([](auto record) { return BackpackNetRequest::netReqUserFlowerInfoWithUid(kOther, record); });
        EXPECT_EQ(list->success, c.listDecodes);
        EXPECT_EQ(send->success, c.sendDecodes);
        EXPECT_EQ(info->success, c.infoDecodes);
        for (const auto& [success, error] : {std::pair{list->success, list->error}, std::pair{send->success, send->error},
                                             std::pair{info->success, info->error}})
            EXPECT_EQ(error, success ? QString() : u"不是NSDictionary类型"_s);
        EXPECT_EQ(list->calls + send->calls + info->calls, 3);
    }
    EXPECT_EQ(observedTotals().size(), 2) << "only the two lists that decode post their total";
    EXPECT_FALSE(observedTotals().contains(QVariant(3))) << "a reply that does not decode posts no total";

    recorder.answer(HttpResponse::json(QJsonObject{{u"msg"_s, u"花不够了"_s}}, 409));
    const auto refused = run<SendFlower>(
        [](auto record) { return BackpackNetRequest::netReqSendFlowerWithUserId(kOther, 1, 0, 20000, record); });
    EXPECT_FALSE(refused->success);
    EXPECT_EQ(refused->error, u"花不够了"_s) << "a refusal keeps the service's text";
}

TEST(FlowerMessageRecordTest, AVoiceLinkNamesItsKeyOnlyWhenItIsAPlainFileName)
{
    testsupport::TempSandbox sandbox;
    const QString base = u"https://items/getvoice?voice_path=v%2F1"_s;
    struct Case {
        const char* name;
        QString link;
        QString key;
    } const cases[] = {
        {"a plain key", base + u"&f=ab_1.amr"_s, u"ab_1"_s},
        {"an escaped path", base + u"&f=%2E%2E%2Fx.amr"_s, md5String16(base + u"&f=%2E%2E%2Fx.amr"_s)},
        {"65 characters", base + u"&f="_s + QString(65, u'a') + u".amr"_s,
         md5String16(base + u"&f="_s + QString(65, u'a') + u".amr"_s)},
        {"64 characters", base + u"&f="_s + QString(64, u'a') + u".amr"_s, QString(64, u'a')},
        {"no &f=", base + u"&g=ab.amr"_s, QString()},
        {"no .amr", base + u"&f=ab"_s, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FlowerMessage message =
            FlowerMessage::instanceFromJsonOfDict({{u"to_message"_s, u"a&amp;b"_s}, {u"voice_path"_s, c.link}});
        EXPECT_EQ(message.voiceurl, c.link);
        EXPECT_EQ(message.voiceNameKey, c.key);
        EXPECT_EQ(message.voicePath, c.key.isEmpty() ? QString() : AudioWavFilePathByKey(c.key));
        EXPECT_EQ(message.messageType, 1);
        EXPECT_EQ(message.textMessage, u"a&b"_s);
    }

    const FlowerMessage both = FlowerMessage::instanceFromJsonOfDict({{u"to_message"_s, u"给我"_s}, {u"think_message"_s, u"谢谢"_s}});
    EXPECT_EQ(both.messageType, 0) << "the thank-you wins";
    EXPECT_EQ(both.textMessage, u"谢谢"_s);

    FlowerInfo info;
    info.textMessage = u"送我"_s;
    info.voiceurl = u"https://items/v/2"_s;
    const FlowerMessage fromInfo = FlowerMessage::instanceFromFlowerInfo(info);
    EXPECT_EQ(fromInfo.messageType, 1);
    EXPECT_EQ(fromInfo.textMessage, u"送我"_s);
    EXPECT_EQ(fromInfo.voiceNameKey, md5String16(info.voiceurl));
}

} // namespace

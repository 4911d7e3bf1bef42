#include "ClientSmileyCodes.h"
#include "ItemsFixture.h"

#include "platform/Clock.h"

#include <QJsonDocument>

using namespace devserver_test;
using namespace devserver_test::items_seed;

namespace {

QList<qint64> numbers(const QJsonArray& array, const QString& key)
{
    QList<qint64> found;
    for (const QJsonValue& value : array)
        found.append(value.toObject().value(key).toInteger());
    return found;
}

QByteArray amr(int frames)
{
    QByteArray bytes = "#!AMR\n";
    for (int i = 0; i < frames; ++i) {
        bytes += char(0x3C);
        bytes += QByteArray(31, char(i));
    }
    return bytes;
}

} // namespace

TEST_F(ItemsTest, TheCatalogueComesWholeThenOnlyTheTypeChangedSince)
{
    const HttpResult whole = get(owner(), QStringLiteral("/itemc/itemtypelist"), QStringLiteral("updateTime=0"));
    ASSERT_EQ(whole.status, 200) << whole.body.toStdString();
    const QJsonArray types = whole.json().value(QStringLiteral("data")).toArray();
    EXPECT_EQ(numbers(types, QStringLiteral("itemtype")),
              (QList<qint64>{kTicket, kSpecialDayTicket, kFlower, kTreasureBox, kGift, kMonopolyGift, 50001}));
    qint64 before = 0;
    qint64 changed = 0;
    for (const QJsonValue& value : types) {
        const QJsonObject type = value.toObject();
        EXPECT_TRUE(type.value(QStringLiteral("iconurl")).toString().contains(QStringLiteral("ICONSIZE")));
        EXPECT_EQ(type.value(QStringLiteral("monopoly")).toInt(), type.value(QStringLiteral("itemtype")).toInteger() == kMonopolyGift ? 1 : 0);
        if (type.value(QStringLiteral("itemtype")).toInteger() == kFlower)
            EXPECT_EQ(type.value(QStringLiteral("thankmsg")).toArray().size(), 3);
        const qint64 time = type.value(QStringLiteral("updatetime")).toInteger();
        (type.value(QStringLiteral("itemtype")).toInteger() == kGift ? changed : before) = time;
    }
    ASSERT_GT(changed, before);

    struct Case {
        qint64 since;
        QList<qint64> types;
    };
    for (const Case& test : {Case{before, {kGift}}, Case{changed, {}}}) {
        const HttpResult since = get(owner(), QStringLiteral("/itemc/itemtypelist"), QStringLiteral("updateTime=%1").arg(test.since));
        EXPECT_EQ(numbers(since.json().value(QStringLiteral("data")).toArray(), QStringLiteral("itemtype")), test.types) << test.since;
    }

    // The icon link serves a picture once the client puts its size in.
    const QString icon = types.first().toObject().value(QStringLiteral("iconurl")).toString().replace(QStringLiteral("ICONSIZE"), QStringLiteral("2"));
    const HttpResult picture = http().get(QUrl(icon).path() + QLatin1Char('?') + QUrl(icon).query());
    EXPECT_EQ(picture.status, 200);
    EXPECT_TRUE(picture.body.startsWith("\x89PNG"));
}

TEST_F(ItemsTest, ItemCountsAreNumbersOrTextsBySwitch)
{
    const struct {
        qint64 type;
        qint64 sum;
    } cases[] = {{kFlower, 30}, {kTicket, 5}, {kSpecialDayTicket, 2}, {kTreasureBox, 2}, {99999, 0}};
    for (const auto& test : cases)
        EXPECT_EQ(held(owner(), test.type), test.sum) << test.type;

    control(QStringLiteral("/control/items"), {{QStringLiteral("sumAsText"), true}});
    const HttpResult text = get(owner(), QStringLiteral("/itemc/getitembytype"), QStringLiteral("type=20000"));
    EXPECT_EQ(text.json().value(QStringLiteral("item_sum")), QJsonValue(QStringLiteral("30")));
    EXPECT_EQ(get(owner(), QStringLiteral("/itemc/getitembytype")).status, 400) << "no type";
}

TEST_F(ItemsTest, TheBackpackPagesBy20WithServerTimeAndDropsEntriesAsTheyExpire)
{
    QList<qsizetype> sizes;
    qint64 serverTime = 0;
    QList<qint64> delTimes;
    for (int start : {0, 20, 40}) {
        const QJsonObject page = get(owner(), QStringLiteral("/itemc/myitemlist"), QStringLiteral("type=1&count=20&start=%1").arg(start)).json();
        const QJsonArray data = page.value(QStringLiteral("data")).toArray();
        sizes.append(data.size());
        serverTime = page.value(QStringLiteral("servertime")).toInteger();
        for (const QJsonValue& entry : data) {
            if (const qint64 del = entry.toObject().value(QStringLiteral("del_time")).toInteger())
                delTimes.append(del);
        }
    }
    EXPECT_EQ(sizes, (QList<qsizetype>{20, 3, 0}));
    const qint64 realNow = platform::Clock::shared().now().toMSecsSinceEpoch() * 1000;
    EXPECT_LT(std::abs(serverTime - realNow), 60 * 1000000LL) << "microseconds of the server's day";
    ASSERT_EQ(delTimes.size(), 3);
    // 23, 24 and 25 hours from the seeding, which came before the page.
    EXPECT_EQ(delTimes.at(1) - delTimes.at(0), kHourMicros);
    EXPECT_EQ(delTimes.at(2) - delTimes.at(1), kHourMicros);
    EXPECT_GT(delTimes.at(0), serverTime + 22 * kHourMicros);

    // A day on: the entries due in 23 h and exactly 24 h are gone, the one of 25 h stays. The
    // test's own clock does not move.
    const QDateTime testNow = platform::Clock::shared().now();
    const HttpResult moved = controls().postJson(QStringLiteral("/control/clock"), {{QStringLiteral("offsetSeconds"), 24 * 3600}});
    ASSERT_EQ(moved.status, 200) << moved.body.toStdString();
    EXPECT_NEAR(double(moved.json().value(QStringLiteral("now")).toInteger()), double(testNow.toSecsSinceEpoch() + 24 * 3600), 60);
    EXPECT_LT(std::abs(platform::Clock::shared().now().secsTo(testNow)), 60);
    QList<qint64> left;
    for (const QJsonObject& entry : backpack(owner())) {
        if (const qint64 del = entry.value(QStringLiteral("del_time")).toInteger())
            left.append(del);
    }
    EXPECT_EQ(left, (QList<qint64>{delTimes.at(2)}));
}

TEST_F(ItemsTest, UsesTakeAnIdOrATypeAndATreasureBoxYieldsTicketsAndFlowers)
{
    const auto im = imClient(kOwner, m_owner);
    const qint64 ticketEntry = entryWhere(owner(), [](const QJsonObject& e) {
        return e.value(QStringLiteral("itemtype")).toInteger() == kTicket;
    })->value(QStringLiteral("itemid")).toInteger();
    struct Case {
        const char* what;
        QJsonObject body;
        int status;
        qint64 itemtype;
        qint64 heldAfter;
        qsizetype yielded;
    };
    const QList<Case> cases{
        {"by id", {{QStringLiteral("itemid"), ticketEntry}, {QStringLiteral("amount"), 2}}, 200, kTicket, 3, 0},
        {"by type", {{QStringLiteral("itemtype"), kSpecialDayTicket}, {QStringLiteral("amount"), 1}}, 200, kSpecialDayTicket, 1, 0},
        {"neither", {{QStringLiteral("amount"), 1}}, 400, kTicket, 3, 0},
        {"more than held", {{QStringLiteral("itemid"), ticketEntry}, {QStringLiteral("amount"), 4}}, 409, kTicket, 3, 0},
        {"a wrong type", {{QStringLiteral("itemid"), QStringLiteral("x")}, {QStringLiteral("amount"), 1}}, 400, kTicket, 3, 0},
        {"a treasure box", {{QStringLiteral("itemtype"), kTreasureBox}, {QStringLiteral("amount"), 1}}, 200, kTreasureBox, 1, 2},
    };
    for (const Case& test : cases) {
        const HttpResult used = post(owner(), QStringLiteral("/itemc/useitem"), test.body);
        EXPECT_EQ(used.status, test.status) << test.what << ": " << used.body.toStdString();
        if (test.status != 200) {
            EXPECT_TRUE(used.hasMessage()) << test.what;
        } else {
            const QJsonArray left = used.json().value(QStringLiteral("itemids")).toArray();
            qint64 sum = 0;
            for (const QJsonValue& entry : left)
                sum += entry.toObject().value(QStringLiteral("amount")).toInteger();
            EXPECT_EQ(sum, test.heldAfter) << test.what;
            EXPECT_GT(used.json().value(QStringLiteral("servertime")).toInteger(), 0) << test.what;
            EXPECT_EQ(used.json().value(QStringLiteral("getitems")).toArray().size(), test.yielded) << test.what;
        }
        EXPECT_EQ(held(owner(), test.itemtype), test.heldAfter) << test.what;
    }
    // The box's ticket and five flowers are in the backpack, each told by 4515.
    EXPECT_EQ(held(owner(), kTicket), 4);
    EXPECT_EQ(held(owner(), kFlower), 35);
    for (qint64 itemtype : {kTicket, kFlower}) {
        const auto notice = nextAppMessage(*im, QStringLiteral("4515"));
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->appid, 1064u);
        EXPECT_EQ(notice->msgbody.value(QStringLiteral("itemtype")).toInteger(), itemtype);
        EXPECT_EQ(notice->msgbody.value(QStringLiteral("type")).toInt(), 1);
        EXPECT_TRUE(notice->msgbody.value(QStringLiteral("content")).toString().contains(QStringLiteral("[#339900|")));
    }
}

TEST_F(ItemsTest, AGiftWithVoiceReachesTheReceiversGiftBoxAndItsIm)
{
    const auto im = imClient(kFriend, m_friend);
    const QJsonObject stack = *entryWhere(owner(), [](const QJsonObject& e) {
        return e.value(QStringLiteral("itemtype")).toInteger() == kGift && e.value(QStringLiteral("pack_num")).toInteger() == 1000;
    });
    const QByteArray voice = amr(50);
    const HttpResult given = post(owner(), QStringLiteral("/itemc/give"),
                                  {{QStringLiteral("tuid"), qint64(kFriend)},
                                   {QStringLiteral("itemid"), stack.value(QStringLiteral("itemid"))},
                                   {QStringLiteral("amount"), 2},
                                   {QStringLiteral("message"), QStringLiteral("送你两只小熊[微笑]")},
                                   {QStringLiteral("voicedata"), QString::fromLatin1(voice.toBase64())}});
    ASSERT_EQ(given.status, 200) << given.body.toStdString();
    EXPECT_EQ(given.json().value(QStringLiteral("itemid_num")).toInteger(), 998);
    const QString url = given.json().value(QStringLiteral("url")).toString();
    EXPECT_TRUE(url.startsWith(QStringLiteral("https://"))) << url.toStdString();
    EXPECT_TRUE(url.endsWith(QStringLiteral(".amr")));
    EXPECT_TRUE(url.contains(QStringLiteral("&f=")));

    const QJsonObject received = get(friendOf(), QStringLiteral("/itemc/recvlist"), QStringLiteral("start=0&count=20"))
                                     .json().value(QStringLiteral("data")).toArray().first().toObject();
    EXPECT_EQ(received.value(QStringLiteral("fuid")).toInteger(), qint64(kOwner));
    EXPECT_EQ(received.value(QStringLiteral("count")).toInteger(), 2);
    EXPECT_EQ(received.value(QStringLiteral("message")).toString(), QStringLiteral("送你两只小熊[微笑]"));
    EXPECT_EQ(received.value(QStringLiteral("voiceurl")).toString(), url);
    EXPECT_EQ(held(friendOf(), kGift), 2);

    const auto message = nextAppMessage(*im, QStringLiteral("1001"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->appid, 1064u);
    const QJsonObject body = message->msgbody;
    EXPECT_EQ(body.value(QStringLiteral("uid")).toInteger(), qint64(kOwner));
    EXPECT_EQ(body.value(QStringLiteral("itemtype")).toInteger(), kGift);
    EXPECT_EQ(body.value(QStringLiteral("count")).toInteger(), 2);
    EXPECT_TRUE(body.value(QStringLiteral("content")).toString().startsWith(QStringLiteral("收到礼物：")));
    EXPECT_TRUE(body.value(QStringLiteral("content")).toString().endsWith(QStringLiteral(" x2")));
    EXPECT_EQ(body.value(QStringLiteral("voiceurl")).toString(), url);
    EXPECT_GT(body.value(QStringLiteral("updatetime")).toInteger(), 0);
    EXPECT_GT(body.value(QStringLiteral("servertime")).toInteger(), 0);
    EXPECT_EQ(body.value(QStringLiteral("itemids")).toArray().first().toObject().value(QStringLiteral("amount")).toInteger(), 2);

    const QUrl link(url);
    const HttpResult download = http().get(link.path() + QLatin1Char('?') + link.query(QUrl::FullyEncoded));
    EXPECT_EQ(download.status, 200);
    EXPECT_EQ(download.body, voice) << "the same bytes";
}

TEST_F(ItemsTest, GivesThatCannotBeRefusedAndChangeNothing)
{
    const auto entryOf = [&](qint64 itemtype, bool whitelisted) {
        return entryWhere(owner(), [&](const QJsonObject& e) {
                   return e.value(QStringLiteral("itemtype")).toInteger() == itemtype
                       && e.value(QStringLiteral("whitelisted")).toInt() == (whitelisted ? 1 : 0);
               })->value(QStringLiteral("itemid")).toInteger();
    };
    const qint64 flowers = entryOf(kFlower, false);
    const qint64 monopoly = entryOf(kMonopolyGift, false);
    const qint64 whitelisted = entryOf(kMonopolyGift, true);
    const auto give = [](QJsonValue tuid, qint64 itemid, qint64 amount) {
        return QJsonObject{{QStringLiteral("tuid"), tuid}, {QStringLiteral("itemid"), itemid}, {QStringLiteral("amount"), amount}};
    };
    QJsonObject notAmr = give(qint64(kFriend), flowers, 1);
    notAmr.insert(QStringLiteral("voicedata"), QString::fromLatin1(QByteArray("RIFF0000WAVE").toBase64()));
    QJsonObject truncated = give(qint64(kFriend), flowers, 1);
    truncated.insert(QStringLiteral("voicedata"), QString::fromLatin1(amr(3).toBase64()).chopped(3));
    struct Case {
        const char* what;
        QJsonObject body;
        int status;
    };
    const QList<Case> cases{
        {"more than held", give(qint64(kFriend), flowers, 31), 409},
        {"a monopoly type not white-listed", give(qint64(kFriend), monopoly, 1), 403},
        {"oneself", give(qint64(kOwner), flowers, 1), 400},
        {"an unknown user", give(qint64(999999), flowers, 1), 404},
        {"a voice that is no AMR", notAmr, 400},
        {"truncated Base64", truncated, 400},
        {"a non-numeric receiver", give(QStringLiteral("wang"), flowers, 1), 400},
        {"no amount", QJsonObject{{QStringLiteral("tuid"), qint64(kFriend)}, {QStringLiteral("itemid"), flowers}}, 400},
        {"an item not held", give(qint64(kFriend), 999999, 1), 404},
    };
    for (const Case& test : cases) {
        const HttpResult refused = post(owner(), QStringLiteral("/itemc/give"), test.body);
        EXPECT_EQ(refused.status, test.status) << test.what << ": " << refused.body.toStdString();
        EXPECT_TRUE(refused.hasMessage()) << test.what;
    }
    EXPECT_EQ(held(owner(), kFlower), 30) << "nothing moved";
    EXPECT_EQ(held(friendOf(), kFlower), 0);
    EXPECT_EQ(get(friendOf(), QStringLiteral("/itemc/recvlist")).json().value(QStringLiteral("data")).toArray().size(), 0);

    // The white-listed entry of the same type may go.
    EXPECT_EQ(post(owner(), QStringLiteral("/itemc/give"), give(qint64(kFriend), whitelisted, 1)).status, 200);
    EXPECT_EQ(held(friendOf(), kMonopolyGift), 1);
}

TEST_F(ItemsTest, EveryItemRouteChecksTheQuerysIdentity)
{
    const QString live = QString::fromLatin1(QUrl::toPercentEncoding(m_owner));
    struct Case {
        const char* what;
        QString query;
        TestHttpClient::Headers headers;
        int status;
    };
    const TestHttpClient::Headers cloud = cloudHeader();
    const QList<Case> cases{
        {"no sid", QStringLiteral("cuid=100001"), cloud, 401},
        {"a dead sid", QStringLiteral("sid=nosuchsession&cuid=100001"), cloud, 401},
        {"no cuid", QStringLiteral("sid=") + live, cloud, 401},
        {"another cuid", QStringLiteral("sid=%1&cuid=100002").arg(live), cloud, 403},
        {"a non-numeric cuid", QStringLiteral("sid=%1&cuid=abc").arg(live), cloud, 400},
        {"a wrong CLOUDID", QStringLiteral("sid=%1&cuid=100001").arg(live), {{"CLOUDID", "2"}}, 403},
        {"no CLOUDID", QStringLiteral("sid=%1&cuid=100001").arg(live), {}, 403},
    };
    for (const char* path : {"/itemc/itemtypelist", "/itemc/getitembytype", "/itemc/myitemlist", "/itemc/recvlist"}) {
        for (const Case& test : cases) {
            const HttpResult refused = http().get(QString::fromLatin1(path) + QLatin1Char('?') + test.query + QStringLiteral("&type=1"), test.headers);
            EXPECT_EQ(refused.status, test.status) << path << ", " << test.what;
            EXPECT_TRUE(refused.hasMessage()) << path << ", " << test.what;
        }
    }
    for (const char* path : {"/itemc/useitem", "/itemc/give"}) {
        for (const Case& test : cases) {
            const HttpResult refused = http().postJson(QString::fromLatin1(path) + QLatin1Char('?') + test.query,
                                                       {{QStringLiteral("itemtype"), kTicket}, {QStringLiteral("amount"), 1}}, test.headers);
            EXPECT_EQ(refused.status, test.status) << path << ", " << test.what;
        }
    }
    EXPECT_EQ(held(owner(), kTicket), 5) << "nothing used";
}

TEST_F(ItemsTest, ReceivedGiftsPageNewestFirstWithTextsAndVoices)
{
    QList<qsizetype> sizes;
    QList<QJsonObject> gifts;
    for (int start : {0, 20, 40, 60}) {
        const QJsonArray data = get(owner(), QStringLiteral("/itemc/recvlist"), QStringLiteral("start=%1&count=20").arg(start))
                                    .json().value(QStringLiteral("data")).toArray();
        sizes.append(data.size());
        for (const QJsonValue& gift : data)
            gifts.append(gift.toObject());
    }
    EXPECT_EQ(sizes, (QList<qsizetype>{20, 20, 5, 0}));
    QSet<qint64> givers;
    int text = 0, voice = 0, both = 0, neither = 0;
    for (qsizetype i = 0; i < gifts.size(); ++i) {
        const QJsonObject& gift = gifts.at(i);
        if (i > 0)
            EXPECT_LE(gift.value(QStringLiteral("updatetime")).toInteger(), gifts.at(i - 1).value(QStringLiteral("updatetime")).toInteger());
        givers.insert(gift.value(QStringLiteral("fuid")).toInteger());
        const bool hasText = !gift.value(QStringLiteral("message")).toString().isEmpty();
        const bool hasVoice = !gift.value(QStringLiteral("voiceurl")).toString().isEmpty();
        (hasText && hasVoice ? both : hasText ? text : hasVoice ? voice : neither) += 1;
    }
    EXPECT_EQ(givers.size(), 45);
    EXPECT_GT(text, 0);
    EXPECT_GT(voice, 0);
    EXPECT_GT(both, 0);
    EXPECT_GT(neither, 0);
    QJsonArray messages;
    for (const QJsonObject& gift : gifts)
        messages.append(gift.value(QStringLiteral("message")));
    const ClientSmileyCodes smileys = ClientSmileyCodes::of(messages);
    EXPECT_FALSE(smileys.codes.isEmpty()) << "some messages carry smileys";
    EXPECT_TRUE(smileys.unknown.isEmpty()) << smileys.unknown.join(u' ').toStdString() << ": no smileys the client knows";
    // One was given at 23:59 yesterday.
    const QDateTime yesterday(platform::Clock::shared().now().date().addDays(-1), QTime(23, 59));
    EXPECT_TRUE(std::any_of(gifts.begin(), gifts.end(), [&](const QJsonObject& g) {
        return g.value(QStringLiteral("updatetime")).toInteger() == yesterday.toMSecsSinceEpoch() * 1000;
    }));
    // A greeting is 2 s of AMR-NB: a hundred 32-byte frames after the header.
    const auto withVoice = std::find_if(gifts.begin(), gifts.end(), [](const QJsonObject& g) {
        return !g.value(QStringLiteral("voiceurl")).toString().isEmpty();
    });
    const QUrl link(withVoice->value(QStringLiteral("voiceurl")).toString());
    const HttpResult greeting = http().get(link.path() + QLatin1Char('?') + link.query(QUrl::FullyEncoded));
    EXPECT_TRUE(greeting.body.startsWith("#!AMR\n"));
    EXPECT_EQ(greeting.body.size(), 6 + 100 * 32);
}

TEST_F(ItemsTest, ControlsGiveAsAnotherUserAndGrantItemsWithANotice)
{
    const auto im = imClient(kOwner, m_owner);
    control(QStringLiteral("/control/items/grant"),
            {{QStringLiteral("uid"), qint64(kFriend)}, {QStringLiteral("itemtype"), kFlower}, {QStringLiteral("amount"), 3}});
    const auto flowers = entryWhere(friendOf(), [](const QJsonObject&) { return true; });
    ASSERT_TRUE(flowers) << "王刚 holds nothing but the granted flowers";
    EXPECT_EQ(held(friendOf(), kFlower), 3);
    control(QStringLiteral("/control/items/give"), {{QStringLiteral("uid"), qint64(kFriend)},
                                                    {QStringLiteral("tuid"), qint64(kOwner)},
                                                    {QStringLiteral("itemid"), flowers->value(QStringLiteral("itemid"))},
                                                    {QStringLiteral("amount"), 2}});
    EXPECT_EQ(held(owner(), kFlower), 32);
    const auto gift = nextAppMessage(*im, QStringLiteral("1001"));
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->msgbody.value(QStringLiteral("uid")).toInteger(), qint64(kFriend));

    control(QStringLiteral("/control/items/grant"),
            {{QStringLiteral("uid"), qint64(kOwner)}, {QStringLiteral("itemtype"), 50001}, {QStringLiteral("amount"), 1}});
    const auto notice = nextAppMessage(*im, QStringLiteral("4515"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->msgbody.value(QStringLiteral("itemtype")).toInteger(), 50001);
    EXPECT_FALSE(notice->msgbody.value(QStringLiteral("contentwb")).toString().isEmpty());

    expectControlRefusals({
        {QStringLiteral("/control/items/grant"), {{QStringLiteral("uid"), qint64(kOwner)}, {QStringLiteral("itemtype"), 77}, {QStringLiteral("amount"), 1}}},
        {QStringLiteral("/control/items/grant"), {{QStringLiteral("uid"), QStringLiteral("x")}, {QStringLiteral("itemtype"), kFlower}, {QStringLiteral("amount"), 1}}},
        {QStringLiteral("/control/items/give"), {{QStringLiteral("uid"), qint64(kFriend)}, {QStringLiteral("tuid"), qint64(kOwner)}, {QStringLiteral("itemid"), 1}, {QStringLiteral("amount"), 1}}},
        {QStringLiteral("/control/items"), {{QStringLiteral("latencyMs"), -1}}},
        {QStringLiteral("/control/clock"), {{QStringLiteral("offsetSeconds"), QStringLiteral("tomorrow")}}},
    });
}

TEST_F(ItemsTest, PrefixScriptsCoverTheItemRoutes)
{
    for (const ScriptedReply& test : scriptedReplies(409, {{QStringLiteral("msg"), QStringLiteral("忙")}}, {{QStringLiteral("item_sum"), 7}})) {
        scriptPrefix(QStringLiteral("/itemc/"), test);
        const HttpResult scripted = get(owner(), QStringLiteral("/itemc/getitembytype"), QStringLiteral("type=20000"));
        EXPECT_EQ(scripted.status, test.status) << test.what;
        EXPECT_TRUE(scripted.body.contains(test.contains)) << test.what << ": " << scripted.body.toStdString();
        unscriptPrefix(QStringLiteral("/itemc/"));
        EXPECT_EQ(held(owner(), kFlower), 30) << test.what << ": the route answers itself again";
    }
}

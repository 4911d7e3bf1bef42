// The conversation list's application rows: application messages counted on one row per
// application (none for the new-follower notices, no count for the user's own), the row zeroed
// when the application's message screen is left and removed when its messages are deleted, and
// the community and gift notices' effects beyond their rows.
#include "RecentListTest.h"

#include "chat/controller/RecentAppMessageDecorator.h"
#include "chat/controller/detail/RecentRows.h"

#include "app_center/net/AppMsgNet.h"
#include "backpack/core/BackPackInterface.h"
#include "group/core/GroupInterface.h"
#include "message/ChatMsg.h"
#include "message/db/MsgDao.h"
#include "shell/core/InterfaceFactory.h"

#include "foundation/event/UiNotification.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace chattest;
using namespace Qt::StringLiterals;

namespace recent_app_rows_test {

constexpr quint32 kApp = RecentInfo::AppRow;
constexpr quint32 kFriend = RecentInfo::FriendRow;
constexpr quint64 kPlatform = 0;

// Posts the event from a thread of its own, as the services do.
void post(std::uint32_t code, const QVariant& exData = {})
{
    std::thread([code, exData] {
        UiNotification event = UiNotification::initWithCode(code, 200);
        event.setExData(exData);
        event.postNotification();
    }).join();
}

// An application message with a JSON body, as the IM service stores it.
ChatMsgPtr appMessage(quint32 appId, const QString& appCode, const QString& text, quint32 time, quint64 from = kPlatform,
                      const QString& body = {})
{
    auto message = std::make_shared<ChatMsg>();
    message->type = 100;
    message->appId = appId;
    message->appCode = appCode;
    message->decodeText = text;
    message->text = body;
    message->fromUid = from;
    message->setTime(time);
    return message;
}

// The group module's face: counts the refreshes of the user's groups. Any thread.
class CountingGroups : public GroupInterface {
public:
    void updateGroup() override { ++refreshes; }
    std::atomic<int> refreshes = 0;
};

// The backpack's face: the gift bodies it was handed. Any thread.
class RecordingBackPack : public BackPackInterface {
public:
    void setFlowerLeftNumForGiftAppMsg(const QVariantMap& body) override
    {
        const std::lock_guard lock(m_mutex);
        m_bodies.append(body);
    }
    QList<QVariantMap> bodies()
    {
        const std::lock_guard lock(m_mutex);
        return m_bodies;
    }

private:
    std::mutex m_mutex;
    QList<QVariantMap> m_bodies; // guarded by m_mutex
};

class RecentAppRowsTest : public RecentListTest {
protected:
    void SetUp() override
    {
        RecentListTest::SetUp();
        InterfaceFactory& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kGroupInterface, [groups = groups] { return groups; });
        registry.registerCreator(InterfaceFactory::kBackPackInterface, [backpack = backpack] { return backpack; });
    }
    void openWithLink()
    {
        openList();
        apps = RecentDecorator::make<RecentAppMessageDecorator>(list, nullptr);
    }
    void TearDown() override
    {
        apps.reset();
        RecentListTest::TearDown();
    }
    // Returns once the blocks the events queued, the row fills and the merges after them ran.
    void settle()
    {
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        recent_rows::rowFillQueue()->sync([] {});
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        advance(std::chrono::milliseconds(20));
        layout();
    }
    // A stored application row, as an earlier message left it.
    static void storeAppRow(quint32 appId, const QString& appCode, quint32 time, const QString& detail)
    {
        RecentInfo row;
        row.dwType = kApp;
        row.strUid = u"%1_%2"_s.arg(appId).arg(appCode);
        row.dwTime = time;
        row.strDetail = detail;
        row.dwAppId = appId;
        row.sAppCode = appCode;
        RecentDao::instance().addRecentInfo(row);
    }
    // The list's rows as "kind:key:unread", in display order.
    QStringList rowsWithCounts() const
    {
        QStringList rows;
        for (const RecentInfoPtr& row : list->recentMessages())
            rows.append(u"%1:%2:%3"_s.arg(row->dwType).arg(row->strUid).arg(row->uNofityNum));
        return rows;
    }

    std::shared_ptr<CountingGroups> groups = std::make_shared<CountingGroups>();
    std::shared_ptr<RecordingBackPack> backpack = std::make_shared<RecordingBackPack>();
    std::shared_ptr<RecentAppMessageDecorator> apps;
};

TEST_F(RecentAppRowsTest, EachApplicationsMessagesCountOnOneRow)
{
    storeRow(kFriend, u"3000002"_s, at(9), u"明天见"_s);
    openWithLink();

    // Applied in order; each row's expectation is the whole list after its message.
    struct Case {
        const char* what;
        ChatMsgPtr message;
        QStringList rows;
    };
    const QList<Case> cases = {
        {"a first message raises its application's row", appMessage(61, u"6101"_s, u" 期末考试安排\n"_s, at(10)),
         {u"4003:61_6101:1"_s, u"4000:3000002:0"_s}},
        {"a second one of the same application counts on that row", appMessage(61, u"6101"_s, u"下周一停课"_s, at(11)),
         {u"4003:61_6101:2"_s, u"4000:3000002:0"_s}},
        {"a new-follower notice makes no row", appMessage(45, u"5060"_s, u"王刚关注了你"_s, at(12)),
         {u"4003:61_6101:2"_s, u"4000:3000002:0"_s}},
        {"the user's own message shows without a count", appMessage(60, u"6001"_s, u"校园卡充值"_s, at(13), ChatFixtureDatabase::kMe),
         {u"4003:60_6001:0"_s, u"4003:61_6101:2"_s, u"4000:3000002:0"_s}},
        {"the same id with another code is another application", appMessage(61, u"6199"_s, u"选课提醒"_s, at(14)),
         {u"4003:61_6199:1"_s, u"4003:60_6001:0"_s, u"4003:61_6101:2"_s, u"4000:3000002:0"_s}},
    };
    for (const Case& c : cases) {
        post(AppMsgNet::kAppMsgArrivedEvent, QVariant::fromValue(c.message));
        settle();
        EXPECT_EQ(rowsWithCounts(), c.rows) << c.what;
    }

    const RecentInfoPtr row = list->recentInfoFor(kApp, u"61_6101"_s);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->strDetail, u"下周一停课"_s);
    EXPECT_EQ(row->dwTime.load(), at(11));
    EXPECT_EQ(row->dwAppId, 61u);
    EXPECT_EQ(row->sAppCode, u"6101"_s);
    EXPECT_EQ(row->sendStatus.load(), 1);
    EXPECT_EQ(row->name, u"61_6101"_s) << "named by the row handlers";
    EXPECT_EQ(list->recentInfoFor(kApp, u"60_6001"_s)->strDetail, u"校园卡充值"_s);
    EXPECT_EQ(list->recentInfoFor(kApp, u"61_6199"_s)->strDetail, u"选课提醒"_s);

    // The first message's text arrives trimmed at both ends.
    post(AppMsgNet::kAppMsgArrivedEvent, QVariant::fromValue(appMessage(61, u"6101"_s, u"\n 请按时查看考场 \r\n"_s, at(15))));
    settle();
    EXPECT_EQ(list->recentInfoFor(kApp, u"61_6101"_s)->strDetail, u"请按时查看考场"_s);

    // An event without a message makes no row.
    const QStringList before = rowsWithCounts();
    post(AppMsgNet::kAppMsgArrivedEvent);
    settle();
    EXPECT_EQ(rowsWithCounts(), before);
}

TEST_F(RecentAppRowsTest, LeavingAnApplicationZeroesItsRowAndDeletingItsMessagesRemovesIt)
{
    // A one-to-one row under the same key is no application's row.
    storeAppRow(61, u"6101"_s, at(12), u"期末考试安排"_s);
    storeAppRow(60, u"6001"_s, at(11), u"校园卡充值成功"_s);
    storeRow(kFriend, u"61_6101"_s, at(10), u"同号的人"_s);
    unread = {{u"61_6101"_s, 3}};
    openWithLink();
    list->recentInfoFor(kApp, u"60_6001"_s)->uNofityNum = 2;
    list->recentInfoFor(kFriend, u"61_6101"_s)->uNofityNum = 4;
    ASSERT_EQ(rowsWithCounts(), (QStringList{u"4003:61_6101:3"_s, u"4003:60_6001:2"_s, u"4000:61_6101:4"_s}));

    // Leaving the screen zeroes only that application's count; its text and time stay, and a
    // screen of an application without a row makes none.
    post(RecentAppMessageDecorator::kResetAppMsgEvent, QVariant::fromValue(appMessage(61, u"6101"_s, u"最后一条"_s, at(20))));
    post(RecentAppMessageDecorator::kResetAppMsgEvent, QVariant::fromValue(appMessage(62, u"6201"_s, u"别的应用"_s, at(21))));
    settle();
    EXPECT_EQ(rowsWithCounts(), (QStringList{u"4003:61_6101:0"_s, u"4003:60_6001:2"_s, u"4000:61_6101:4"_s}));
    const RecentInfoPtr zeroed = list->recentInfoFor(kApp, u"61_6101"_s);
    EXPECT_EQ(zeroed->strDetail, u"期末考试安排"_s);
    EXPECT_EQ(zeroed->dwTime.load(), at(12));
    EXPECT_EQ(cellAt(0)->contentLabel()->text(), u"期末考试安排"_s);

    // Deleting messages removes the row of exactly that application, from the list and the store.
    const QStringList all = rowsWithCounts();
    struct Case {
        const char* what;
        QVariant exData;
        QStringList rows;
    };
    const QList<Case> cases = {
        {"no dictionary", QVariant(u"61"_s), all},
        {"no application id", QVariantMap{{u"appcode"_s, u"6101"_s}}, all},
        {"another code", QVariantMap{{u"appid"_s, 61u}, {u"appcode"_s, u"6199"_s}}, all},
        {"an application without a row", QVariantMap{{u"appid"_s, 62u}, {u"appcode"_s, u"6201"_s}}, all},
        {"the application's id and code", QVariantMap{{u"appid"_s, 61u}, {u"appcode"_s, u"6101"_s}},
         {u"4003:60_6001:2"_s, u"4000:61_6101:4"_s}},
    };
    for (const Case& c : cases) {
        post(MsgDao::kAppMessagesDeletedEvent, c.exData);
        settle();
        EXPECT_EQ(rowsWithCounts(), c.rows) << c.what;
    }
    EXPECT_EQ(storedRows(), (QStringList{u"4003:60_6001|%1|校园卡充值成功|0"_s.arg(at(11)), u"4000:61_6101|%1|同号的人|0"_s.arg(at(10))}));
}

TEST_F(RecentAppRowsTest, CommunityAndGiftNoticesActBeyondTheirRows)
{
    openWithLink();
    const QString giftBody = QString::fromUtf8(
        QJsonDocument(QJsonObject{{u"appid"_s, 45}, {u"permcode"_s, u"1001"_s}, {u"msgbody"_s, u"{\"flower_left\":7,\"from\":\"王刚\"}"_s}})
            .toJson(QJsonDocument::Compact));
    struct Case {
        const char* what;
        ChatMsgPtr message;
        QString row;
        int refreshes;
        QList<QVariantMap> gifts;
    };
    const QList<Case> cases = {
        {"an ordinary application", appMessage(61, u"6101"_s, u"下周一停课"_s, at(10)), u"61_6101"_s, 0, {}},
        {"a community notice refreshes the groups", appMessage(11, u"1113"_s, u"篮球圈已通过审核"_s, at(11)), u"11_1113"_s, 1, {}},
        {"a gift notice tells the backpack", appMessage(45, u"1001"_s, u"王刚送你一朵花"_s, at(12), kPlatform, giftBody),
         u"45_1001"_s, 1, {QVariantMap{{u"flower_left"_s, 7}, {u"from"_s, u"王刚"_s}}}},
        {"a gift notice without a body tells nothing", appMessage(1064, u"1001"_s, u"送花"_s, at(13)), u"1064_1001"_s, 1,
         {QVariantMap{{u"flower_left"_s, 7}, {u"from"_s, u"王刚"_s}}}},
    };
    for (const Case& c : cases) {
        post(AppMsgNet::kAppMsgArrivedEvent, QVariant::fromValue(c.message));
        settle();
        EXPECT_TRUE(list->recentInfoFor(kApp, c.row)) << c.what;
        EXPECT_EQ(groups->refreshes.load(), c.refreshes) << c.what;
        const QList<QVariantMap> gifts = backpack->bodies();
        EXPECT_EQ(std::vector<QVariantMap>(gifts.begin(), gifts.end()), std::vector<QVariantMap>(c.gifts.begin(), c.gifts.end())) << c.what;
    }
}

} // namespace recent_app_rows_test

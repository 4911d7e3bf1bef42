// The backpack list driven offscreen against a recording item service: its pages of 20, the
// footer's states, a reload answered with no list, items of unknown types, merges of arriving
// gifts and given gifts, the return-gift refusal, and a pull while a reload runs.
#include "BackpackRequestRecorder.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/gift/MyBackpackViewController.h"

#include "UIKitTestSupport.h"
#include "testsupport/HostileReplies.h"

#include "app_center/net/AppMsgNet.h"
#include "foundation/event/UiNotification.h"
#include "message/ChatMsg.h"

#include "ui_framework/hud/NotifyHUD.h"

#include "uikit/UIApplication.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

constexpr qint64 kServerTime = 1766000000000000;
constexpr qint64 kUnknownType = 39999;

QJsonObject itemJson(qint64 id, qint64 type = 30001, qint64 count = 1)
{
    return QJsonObject{{u"itemid"_s, id}, {u"itemtype"_s, type}, {u"del_time"_s, 0}, {u"pack_num"_s, count}};
}

// Items with ids from `first` down, one of unknown type at `unknownAt` (or none).
QJsonArray items(qint64 first, int count, int unknownAt = -1)
{
    QJsonArray page;
    for (int i = 0; i < count; ++i)
        page.append(itemJson(first - i, i == unknownAt ? kUnknownType : 30001 + i % 3));
    return page;
}

class MyBackpackViewControllerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        QJsonArray types;
        for (qint64 type : {20000, 30001, 30002, 30003})
            types.append(QJsonObject{{u"itemtype"_s, type}, {u"title"_s, u"物品%1"_s.arg(type)}, {u"monopoly"_s, type == 30003 ? 1 : 0},
                                     {u"updatetime"_s, 5}});
        recorder.server.route("GET", u"/itemc/itemtypelist"_s, [types](const HttpRequest&) {
            return HttpResponse::json(QJsonObject{{u"data"_s, types}});
        });
        recorder.server.route("GET", u"/itemc/myitemlist"_s, [this](const HttpRequest& request) {
            if (hostile)
                return hostile->response();
            const int start = request.query().queryItemValue(u"start"_s).toInt();
            const auto page = pages.value(start);
            if (page.isEmpty() && failFrom >= 0 && start >= failFrom)
                return HttpResponse::json(QJsonObject{{u"msg"_s, u"忙"_s}}, 503);
            return HttpResponse::json(QJsonObject{{u"data"_s, page}, {u"servertime"_s, kServerTime}});
        });
    }
    void TearDown() override
    {
        recorder.server.close(); // its answers read this fixture's members
        window.reset();
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    MyBackpackViewController* open(std::int64_t type = 0)
    {
        auto* navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        auto* screen = ZqBaseViewController::create<MyBackpackViewController>();
        screen->type = type;
        screen->uid = 200002;
        navigation->pushViewController(screen, false);
        return screen;
    }
    bool settled(MyBackpackViewController* screen, qsizetype held)
    {
        return waitAdvancing([&] { return !screen->isReLoading() && screen->dataArray().size() == held; });
    }
    static void scrollToEnd(MyBackpackViewController* screen)
    {
        UITableView* table = screen->mainTableView();
        table->layoutIfNeeded();
        table->setContentOffset(QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->bounds().height())));
    }
    QString footerText(MyBackpackViewController* screen) const
    {
        return screen->loadMoreView()->isHidden() ? u"hidden"_s : screen->loadMoreLabel()->text();
    }

    // The texts of the toasts showing now.
    static QStringList toasts()
    {
        QStringList texts;
        for (UIWindow* shown : UIApplication::sharedApplication()->windows())
            for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
                texts << toast->text();
        return texts;
    }

    BackpackRequestRecorder recorder;
    QMap<int, QJsonArray> pages;
    int failFrom = -1;
    std::optional<testsupport::HostileReply> hostile; // what every list request gets while set
    // The start of every list request so far, from the server's log.
    QList<int> starts() const
    {
        QList<int> found;
        for (const HttpRequest& request : recorder.server.requests()) {
            if (request.path() == u"/itemc/myitemlist")
                found << request.query().queryItemValue(u"start"_s).toInt();
        }
        return found;
    }
};

TEST_F(MyBackpackViewControllerTest, PagesOfTwentyThenNineteen)
{
    pages[0] = items(100, 20);
    pages[20] = items(80, 19);
    MyBackpackViewController* screen = open();
    ASSERT_TRUE(settled(screen, 20));
    EXPECT_EQ(screen->mainTableView()->numberOfRowsInSection(0), 7) << "three to a row";
    EXPECT_EQ(footerText(screen), u"hidden"_s);
    scrollToEnd(screen);
    ASSERT_TRUE(settled(screen, 39));
    EXPECT_EQ(starts(), (QList<int>{0, 20}));
    EXPECT_EQ(footerText(screen), QString()) << "the no-more footer";
    EXPECT_EQ(screen->dataArray().first().itemid, 100) << "largest id first";
    EXPECT_EQ(screen->serverTime(), quint64(kServerTime));
    scrollToEnd(screen);
    advance(std::chrono::milliseconds(200));
    EXPECT_EQ(starts().size(), 2) << "nothing after the last page";
}

TEST_F(MyBackpackViewControllerTest, NineteenAtOnceOrAnEmptyReload)
{
    pages[0] = items(50, 19);
    MyBackpackViewController* screen = open();
    ASSERT_TRUE(settled(screen, 19));
    EXPECT_EQ(footerText(screen), QString()) << "no more";
    scrollToEnd(screen);
    advance(std::chrono::milliseconds(200));
    EXPECT_EQ(starts(), QList<int>{0});

    pages[0] = QJsonArray();
    screen->handleFirstReFresh();
    ASSERT_TRUE(settled(screen, 0));
    EXPECT_EQ(footerText(screen), u"暂无数据"_s);
    EXPECT_EQ(screen->mainTableView()->numberOfRowsInSection(0), 0);
}

TEST_F(MyBackpackViewControllerTest, AReloadAnsweredWithNoListKeepsTheItemsAndSaysSo)
{
    pages[0] = items(50, 19);
    MyBackpackViewController* screen = open();
    ASSERT_TRUE(settled(screen, 19));
    for (const testsupport::HostileReply& reply : testsupport::hostileListReplies(testsupport::listUnder(u"data"_s))) {
        SCOPED_TRACE(reply.name.toStdString());
        hostile = reply;
        const qsizetype asked = starts().size();
        screen->handleFirstReFresh();
        ASSERT_TRUE(waitAdvancing([&] { return starts().size() > asked && !screen->isReLoading(); }));
        EXPECT_EQ(screen->dataArray().size(), 19) << "the items shown stay";
        EXPECT_EQ(screen->mainTableView()->numberOfRowsInSection(0), 7);
        const QStringList told = toasts();
        ASSERT_EQ(told.size(), 1) << "the person is told";
        EXPECT_FALSE(told.first().isEmpty());
        advance(std::chrono::seconds(5)); // the toast goes before the next reply
        ASSERT_TRUE(toasts().isEmpty());
    }
}

TEST_F(MyBackpackViewControllerTest, AFailedNextPageWithAFullPageHeldTriesAgain)
{
    pages[0] = items(100, 20);
    failFrom = 20;
    MyBackpackViewController* screen = open();
    ASSERT_TRUE(settled(screen, 20));
    scrollToEnd(screen);
    ASSERT_TRUE(waitAdvancing([&] { return starts().size() == 2 && footerText(screen) == u"hidden"_s; }));
    pages[20] = items(80, 3);
    screen->mainTableView()->setContentOffset(QPointF(0, 0));
    scrollToEnd(screen);
    ASSERT_TRUE(settled(screen, 23));
    EXPECT_EQ(starts(), (QList<int>{0, 20, 20})) << "the next scroll to the end tried again";
}

TEST_F(MyBackpackViewControllerTest, APageWithAnUnknownTypeStillAsksForTheNext)
{
    pages[0] = items(100, 20, 4);
    pages[20] = items(80, 2);
    MyBackpackViewController* screen = open();
    ASSERT_TRUE(settled(screen, 19));
    for (const MyItemList& item : screen->dataArray())
        EXPECT_NE(item.itemtype, kUnknownType);
    scrollToEnd(screen);
    ASSERT_TRUE(settled(screen, 21));
    EXPECT_EQ(starts(), (QList<int>{0, 20})) << "twenty came: not the last page, and the next starts after all twenty";
}

TEST_F(MyBackpackViewControllerTest, ArrivingItemsAndAGivenGiftKeepTheCountsInStep)
{
    pages[0] = items(10, 3);
    MyBackpackViewController* screen = open();
    ASSERT_TRUE(settled(screen, 3));

    auto message = std::make_shared<ChatMsg>();
    message->appId = 1064;
    message->appCode = u"1001"_s;
    const QJsonObject body{{u"uid"_s, 200002}, {u"itemtype"_s, 30002}, {u"servertime"_s, kServerTime + 7},
                           {u"itemids"_s, QJsonArray{QJsonObject{{u"itemid"_s, 21}, {u"amount"_s, 1}},
                                                     QJsonObject{{u"itemid"_s, 10}, {u"amount"_s, 9}},
                                                     QJsonObject{{u"itemid"_s, 22}, {u"amount"_s, 2}}}}};
    message->text = QString::fromUtf8(QJsonDocument(QJsonObject{
        {u"appid"_s, 1064}, {u"permcode"_s, u"1001"_s}, {u"bussid"_s, u"b"_s},
        {u"msgbody"_s, QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact))}}).toJson(QJsonDocument::Compact));
    UiNotification event = UiNotification::initWithCode(AppMsgNet::kAppMsgArrivedEvent, 0);
    event.setExData(QVariant::fromValue(message));
    event.postNotification();
    ASSERT_TRUE(settled(screen, 5));
    QList<qint64> ids;
    for (const MyItemList& item : screen->dataArray())
        ids << item.itemid;
    EXPECT_EQ(ids, (QList<qint64>{22, 21, 10, 9, 8})) << "the two new ones in front, the second record first";
    EXPECT_EQ(screen->dataArray().at(2).pack_num, 9) << "the held one takes the new count";
    EXPECT_EQ(screen->serverTime(), quint64(kServerTime + 7));

    platform::NotificationCenter::defaultCenter().post(MyBackpackViewController::kSendGiftSuccessNotification,
                                                       QVariantMap{{u"itemid"_s, 9}, {u"itemid_num"_s, 0}});
    ASSERT_TRUE(waitAdvancing([&] { return screen->dataArray().at(3).pack_num == 0; }));
}

TEST_F(MyBackpackViewControllerTest, TheGalleryShowsTheReturnGiftListWithDeadlinesAndBadges)
{
    QJsonArray page;
    const qint64 deadlines[] = {kServerTime + 3600000000, kServerTime + 5 * 86400000000, 0, 0, kServerTime + 86400000000, 0};
    for (int i = 0; i < 6; ++i) {
        QJsonObject entry = itemJson(60 - i, 30001 + i % 3, i == 0 ? 1500 : i + 1);
        entry.insert(u"del_time"_s, deadlines[i]);
        page.append(entry);
    }
    pages[0] = page;
    MyBackpackViewController* screen = open(1);
    ASSERT_TRUE(settled(screen, 6));
    advance(std::chrono::milliseconds(500));
    EXPECT_FALSE(uikittest::saveGalleryImage(u"backpack_list.png"_s).isNull());
}

TEST_F(MyBackpackViewControllerTest, TheReturnGiftScreenRefusesAMonopolyItem)
{
    pages[0] = QJsonArray{itemJson(5, 30003)};
    MyBackpackViewController* screen = open(1);
    ASSERT_TRUE(settled(screen, 1));
    screen->photoClickeWithIndex(screen->dataArray().first());
    const auto labels = uikittest::subviewsOfType<UILabel>(window.get());
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](UILabel* label) { return label->text() == u"这件物品不能转送给别人"_s; }));
}

TEST_F(MyBackpackViewControllerTest, APullDuringAReloadSendsNoSecondRequest)
{
    pages[0] = items(10, 3);
    recorder.server.route("GET", u"/itemc/myitemlist"_s, [this](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{u"data"_s, pages[0]}, {u"servertime"_s, kServerTime}})
            .setDelay(std::chrono::milliseconds(500), HttpResponse::DelayClock::RealTime);
    });
    MyBackpackViewController* screen = open();
    ASSERT_TRUE(waitAdvancing([&] { return screen->isReLoading(); }));
    screen->reloadTableViewDataSource();
    screen->handleFirstReFresh();
    ASSERT_TRUE(settled(screen, 3));
    EXPECT_EQ(starts().size(), 1);
}

} // namespace

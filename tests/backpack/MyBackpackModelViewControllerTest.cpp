// The item-use panel over a backpack stand-in, against a recording item service: the kinds by
// item type with their buttons, the monopoly and white-list rules, the giver's line, the use of
// an openable item with the toast of what it yielded, a failed use, the prize draw, and where a
// finger's tap goes.
#include "BackpackRequestRecorder.h"
#include "GiftPeopleDirectory.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/flower/SendFlowerTaskViewController.h"
#include "backpack/gift/MyBackpackModelViewController.h"
#include "backpack/gift/SelectGiftPeopleViewController.h"

#include "lottery/LotteryViewController.h"

#include "UIKitTestSupport.h"

#include "shell/core/InterfaceFactory.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include <QBuffer>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;
using Kind = MyBackpackModelViewController::ItemKind;

namespace {

constexpr quint64 kGiver = 200002;

struct Backpack : MyBackpackModelViewControllerDelegate {
    std::vector<int> codes;
    void onCloseMyBackpackModelViewController(int code) override { codes.push_back(code); }
};

BpItemTypeListPtr typeOf(std::int64_t itemType, const QString& title, std::int64_t monopoly = 0)
{
    auto type = std::make_shared<BpItemTypeList>();
    type->itemtype = itemType;
    type->title = title;
    type->desc = u"打开后随机获得鲜花或者其他礼物，数量有限，先到先得。"_s;
    type->monopoly = monopoly;
    return type;
}

MyItemList itemOf(std::int64_t itemType, const QString& title = u"神秘宝箱"_s, std::int64_t monopoly = 0)
{
    MyItemList item;
    item.itemid = 501;
    item.itemtype = itemType;
    item.pack_num = 12;
    item.bpItemTypeList = typeOf(itemType, title, monopoly);
    return item;
}

class MyBackpackModelViewControllerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [users = users] { return users; });
        users->add(kGiver, u"王刚"_s);
        QJsonArray types;
        for (const auto& [type, title] : {std::pair{20000, u"鲜花"_s}, {30001, u"神秘宝箱"_s}, {10001, u"抽奖券"_s}})
            types.append(QJsonObject{{u"itemtype"_s, type}, {u"title"_s, title}, {u"updatetime"_s, 5}});
        recorder.server.route("GET", u"/itemc/itemtypelist"_s, [types](const HttpRequest&) {
            return HttpResponse::json(QJsonObject{{u"data"_s, types}});
        });
        recorder.server.route("POST", u"/itemc/useitem"_s, [this](const HttpRequest&) { return useReply; });
        navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
    }
    void TearDown() override
    {
        recorder.server.close(); // its answers read this fixture's members
        window.reset();
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    // The panel as the backpack lays it over itself, showing the item.
    MyBackpackModelViewController* open(const MyItemList& item, bool withDelegate = true)
    {
        UIViewController* host = navigation->topViewController();
        auto* panel = new MyBackpackModelViewController();
        if (withDelegate)
            panel->setDelegate(&backpack);
        host->addChildViewController(panel);
        panel->view()->setFrame(host->view()->bounds());
        host->view()->addSubview(panel->view());
        panel->didMoveToParentViewController(host);
        panel->changeDataHandle(item);
        return panel;
    }
    void answerUse(const QJsonArray& getitems)
    {
        useReply = HttpResponse::json(QJsonObject{{u"servertime"_s, 1}, {u"itemids"_s, QJsonArray()}, {u"getitems"_s, getitems}});
    }
    QList<HttpRequest> uses() const { return recorder.requestsTo(u"/itemc/useitem"_s); }
    QStringList toasts() const
    {
        QStringList texts;
        for (NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(window.get()))
            texts << toast->text();
        return texts;
    }

    HttpResponse useReply = HttpResponse::json(QJsonObject{});
    BackpackRequestRecorder recorder;
    std::shared_ptr<GiftPeopleDirectory> users = std::make_shared<GiftPeopleDirectory>();
    Backpack backpack;
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(MyBackpackModelViewControllerTest, TheKindFollowsTheItemTypeAndNamesTheUseButton)
{
    struct Case {
        std::int64_t itemType;
        Kind kind;
        QString useTitle;
    } const cases[] = {
        {9999, Kind::None, u"使用"_s},      {10000, Kind::DrawTicket, u"使用"_s}, {19999, Kind::DrawTicket, u"使用"_s},
        {20000, Kind::Flowers, u"使用"_s},  {29999, Kind::Flowers, u"使用"_s},    {30000, Kind::Openable, u"打开"_s},
        {49999, Kind::Openable, u"打开"_s}, {50000, Kind::None, u"使用"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MyBackpackModelViewController::itemKindOfType(c.itemType), c.kind) << c.itemType;
        MyBackpackModelViewController* panel = open(itemOf(c.itemType));
        EXPECT_EQ(panel->useButton()->titleForState(UIControlStateFlag::Normal), c.useTitle) << c.itemType;
        EXPECT_EQ(panel->sendButton()->titleForState(UIControlStateFlag::Normal), u"赠送"_s);
        panel->onCloseMyBackpackModelViewController(0);
    }
    backpack.codes.clear();

    MyBackpackModelViewController* none = open(itemOf(50000));
    uikittest::tapView(none->useButton());
    advance(500ms);
    EXPECT_TRUE(uses().isEmpty());
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "an item of no kind does nothing";
    EXPECT_TRUE(backpack.codes.empty());
}

TEST_F(MyBackpackModelViewControllerTest, MonopolyTypesHideTheUseButtonAndPresentUnlessWhiteListed)
{
    struct Case {
        std::int64_t monopoly;
        bool whiteListed;
        bool useShown;
        bool presentShown;
    } const cases[] = {{0, false, true, true}, {0, true, true, true}, {1, false, false, false}, {1, true, false, true}};
    MyBackpackModelViewController* panel = open(itemOf(30001));
    for (const Case& c : cases) {
        MyItemList item = itemOf(30001, u"神秘宝箱"_s, c.monopoly);
        item.isWhiteListed = c.whiteListed;
        panel->changeDataHandle(item); // the same panel shown again shows both buttons first
        EXPECT_EQ(!panel->useButton()->isHidden(), c.useShown) << c.monopoly << c.whiteListed;
        EXPECT_EQ(!panel->sendButton()->isHidden(), c.presentShown) << c.monopoly << c.whiteListed;
    }
}

TEST_F(MyBackpackModelViewControllerTest, TheCardShowsNameCountDescriptionAndWhereTheItemCameFrom)
{
    struct Case {
        std::int64_t sourceType;
        quint64 sourceId;
        QString shown;
    } const cases[] = {
        {0, 0, u"来自：系统"_s},
        {1, kGiver, u"来自：系统"_s},
        {2, kGiver, u"来自：王刚（200002）"_s},
        {2, kGiver + 2, u"来自：200004（200004）"_s}, // nobody knows the giver
        {2, 0, QString()},
    };
    for (const Case& c : cases) {
        MyItemList item = itemOf(30001);
        item.sourceType = c.sourceType;
        item.sourceId = c.sourceId;
        MyBackpackModelViewController* panel = open(item);
        EXPECT_TRUE(waitAdvancing([&] { return panel->sourceLabel()->text() == c.shown; }))
            << c.sourceType << " " << c.sourceId << ": " << panel->sourceLabel()->text().toStdString();
        EXPECT_EQ(panel->goodName()->text(), u"神秘宝箱"_s);
        EXPECT_EQ(panel->goodCount()->text(), u"12"_s);
        EXPECT_DOUBLE_EQ(panel->goodCountBg()->frame().left(), panel->goodName()->frame().right() + 4);
        const QRectF description = panel->goodDescriptionLabel()->frame();
        EXPECT_DOUBLE_EQ(panel->sourceLabel()->frame().top(),
                         description.top() + NSStringSizeWithFont(item.bpItemTypeList->desc, UIFont::systemFontOfSize(11),
                                                                  QSizeF(145, 100)).height() + 10)
            << "ten points below the whole description";
        EXPECT_LE(description.height(), 60) << "the label shows at most four lines";
        if (c.sourceType == 2 && c.sourceId == kGiver)
            EXPECT_FALSE(uikittest::saveGalleryImage(u"backpack_use_panel.png"_s).isNull());
        // Without its delegate the card takes itself away, so the next card shows alone rather
        // than over the dark veils of those before it.
        panel->setDelegate(nullptr);
        panel->onCloseMyBackpackModelViewController(0);
    }
}

TEST_F(MyBackpackModelViewControllerTest, TheIconLoadsOnlyFromAWebAddress)
{
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    recorder.server.route("GET", u"/icons/box.png"_s, [png](const HttpRequest&) { return HttpResponse::bytes(png, "image/png"); });
    const QImage placeholder = UIImage::imageNamed(u"backpack_default_loading.png"_s).image();
    for (const QString& url : {u"file:///etc/passwd"_s, u"ftp://example.org/a.png"_s, QString()}) {
        MyItemList item = itemOf(30001);
        auto type = std::make_shared<BpItemTypeList>(*item.bpItemTypeList);
        type->iconurl = url;
        item.bpItemTypeList = type;
        MyBackpackModelViewController* panel = open(item);
        advance(300ms);
        EXPECT_EQ(panel->goodImage()->image().image(), placeholder) << url.toStdString();
    }
    MyItemList item = itemOf(30001);
    auto type = std::make_shared<BpItemTypeList>(*item.bpItemTypeList);
    type->iconurl = recorder.server.url(u"/icons/box.png"_s).toString();
    item.bpItemTypeList = type;
    MyBackpackModelViewController* panel = open(item);
    EXPECT_TRUE(waitAdvancing([&] { return panel->goodImage()->image().image() != placeholder; }));
    EXPECT_EQ(recorder.requestsTo(u"/icons/box.png"_s).size(), 1);
}

TEST_F(MyBackpackModelViewControllerTest, AGiverShownForAnItemReplacedMeanwhileOrAGonePanelShowsNothing)
{
    users->hold(kGiver);
    MyItemList given = itemOf(30001);
    given.sourceType = 2;
    given.sourceId = kGiver;
    MyBackpackModelViewController* panel = open(given);
    ASSERT_TRUE(testsupport::waitUntil([&] { return users->waiting(); }));
    panel->changeDataHandle(itemOf(30001)); // from the system
    users->release();
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }))
        << "the hop to the main thread completes while the count is waited for";
    EXPECT_EQ(panel->sourceLabel()->text(), u"来自：系统"_s);

    users->hold(kGiver);
    QPointer<MyBackpackModelViewController> gone = open(given, false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return users->waiting(); }));
    gone->onCloseMyBackpackModelViewController(0); // without a delegate: out of its parent, then deleted
    ASSERT_TRUE(testsupport::waitUntil([&] { return gone.isNull(); }));
    users->release();
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
}

// Waits as logout does, on a global queue in 0.1-s steps of the shared clock, until no counted
// block is pending; then raises the flag.
void waitLikeLogout(const std::shared_ptr<std::atomic<bool>>& done)
{
    if (pendingDispatchCount() > 0) {
        platform::DispatchQueue::global()->after(100ms, [done] { waitLikeLogout(done); });
        return;
    }
    done->store(true);
}

TEST_F(MyBackpackModelViewControllerTest, ALogoutWaitingWhileTheGiverIsLookedUpEndsWithTheGiverShown)
{
    users->hold(kGiver);
    MyItemList given = itemOf(30001);
    given.sourceType = 2;
    given.sourceId = kGiver;
    MyBackpackModelViewController* panel = open(given);
    ASSERT_TRUE(testsupport::waitUntil([&] { return users->waiting(); }));
    const auto loggedOut = std::make_shared<std::atomic<bool>>(false);
    platform::DispatchQueue::global()->async([loggedOut] { waitLikeLogout(loggedOut); });
    advance(300ms);
    EXPECT_FALSE(loggedOut->load()) << "the look-up is counted";
    users->release();
    ASSERT_TRUE(waitAdvancing([&] { return loggedOut->load(); })) << "the hop to the main thread is not blocked by the wait";
    EXPECT_EQ(panel->sourceLabel()->text(), u"来自：王刚（200002）"_s);
}

TEST_F(MyBackpackModelViewControllerTest, OpeningAnItemToastsWhatItYielded)
{
    struct Case {
        const char* name;
        QJsonArray getitems;
        QString toast;
        bool closes;
    } const cases[] = {
        {"one kind", {QJsonObject{{u"itemtype"_s, 20000}, {u"count"_s, 3}}}, u"神秘宝箱打开成功，获得3朵鲜花! O(∩_∩)O~"_s, true},
        {"two kinds",
         {QJsonObject{{u"itemtype"_s, 30001}, {u"count"_s, 2}}, QJsonObject{{u"itemtype"_s, 20000}, {u"count"_s, 1}}},
         u"神秘宝箱打开成功，获得2个神秘宝箱等物品! O(∩_∩)O~"_s, true},
        {"a draw ticket has no unit", {QJsonObject{{u"itemtype"_s, 10001}, {u"count"_s, 1}}}, u"神秘宝箱打开成功，获得1抽奖券! O(∩_∩)O~"_s, true},
        {"none", {}, u"很遗憾，什么也没有得到"_s, false},
        {"an unknown type", {QJsonObject{{u"itemtype"_s, 39999}, {u"count"_s, 1}}}, u"很遗憾，什么也没有得到"_s, false},
    };
    for (const Case& c : cases) {
        answerUse(c.getitems);
        backpack.codes.clear();
        const qsizetype before = uses().size();
        MyBackpackModelViewController* panel = open(itemOf(30001));
        uikittest::tapView(panel->useButton());
        ASSERT_TRUE(panel->hubView()) << c.name;
        EXPECT_EQ(panel->hubView()->labelText(), u"正在打开…"_s);
        ASSERT_TRUE(waitAdvancing([&] { return toasts().contains(c.toast); })) << c.name << ": " << toasts().join(u'|').toStdString();
        ASSERT_EQ(uses().size(), before + 1);
        const QJsonObject body = uses().last().jsonBody().object();
        EXPECT_EQ(body, (QJsonObject{{u"itemid"_s, 501}, {u"amount"_s, 1}})) << "named by its id, one at a time";
        EXPECT_EQ(backpack.codes, c.closes ? std::vector<int>{1} : std::vector<int>{}) << c.name;
        EXPECT_FALSE(panel->hubView()->isShowing());
        advance(2500ms); // the toasts go
        panel->onCloseMyBackpackModelViewController(0);
    }
}

TEST_F(MyBackpackModelViewControllerTest, AFailedUseToastsItsTextAndLeavesThePanelOpen)
{
    useReply = HttpResponse::json(QJsonObject{{u"msg"_s, u"物品已过期"_s}}, 403);
    MyBackpackModelViewController* panel = open(itemOf(30001));
    panel->useButtonHandle();
    ASSERT_TRUE(waitAdvancing([&] { return toasts().contains(u"物品已过期"_s); }));
    EXPECT_TRUE(backpack.codes.empty());
    EXPECT_EQ(panel->itemData()->itemid, 501);
    EXPECT_FALSE(panel->isUsing());
}

TEST_F(MyBackpackModelViewControllerTest, ADrawTicketOpensThePrizeDrawAndFlowersTheSendFlowerWall)
{
    MyBackpackModelViewController* flowers = open(itemOf(20000, u"鲜花"_s));
    uikittest::tapView(flowers->useButton());
    advance(500ms);
    auto* wall = dynamic_cast<SendFlowerTaskViewController*>(navigation->topViewController());
    ASSERT_TRUE(wall);
    ASSERT_TRUE(wall->flowerItem());
    EXPECT_EQ(wall->flowerItem()->itemid, 501);
    EXPECT_EQ(wall->flowerItem()->pack_num, 12);
    EXPECT_TRUE(uses().isEmpty()) << "the wall gives the item; the panel uses nothing";
    wall->leftHeaderButtonClick(nullptr);
    advance(500ms);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    flowers->onCloseMyBackpackModelViewController(0);

    MyBackpackModelViewController* ticket = open(itemOf(10001, u"抽奖券"_s));
    uikittest::tapView(ticket->useButton());
    advance(500ms);
    auto* draw = dynamic_cast<LotteryViewController*>(navigation->topViewController());
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->itemType(), 10001);
    ASSERT_TRUE(ticket->currentData());
    EXPECT_EQ(ticket->currentData()->itemtype, 10001);
    EXPECT_TRUE(uses().isEmpty());
    draw->leftHeaderButtonClick(nullptr);
    advance(500ms);
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "the back button leaves the prize draw";
    EXPECT_TRUE(ticket->view()->superview()) << "the panel stayed under it";
}

TEST_F(MyBackpackModelViewControllerTest, ATapOnAButtonOnTheCardOrOnTheDimmedArea)
{
    MyBackpackModelViewController* panel = open(itemOf(30001));
    const QRectF card = panel->mainView()->frame();
    uikittest::tap(card.topLeft() + QPointF(20, 140)); // on the card, beside the buttons
    advance(300ms);
    EXPECT_TRUE(backpack.codes.empty());

    uikittest::tapView(panel->sendButton());
    advance(500ms);
    auto* picker = dynamic_cast<SelectGiftPeopleViewController*>(navigation->topViewController());
    ASSERT_TRUE(picker) << "present opens the recipient picker";
    ASSERT_EQ(picker->data.size(), 1);
    EXPECT_EQ(picker->data.first().itemid, 501);
    EXPECT_TRUE(backpack.codes.empty()) << "the button's tap does not close the panel";
    picker->leftHeaderButtonClick(nullptr);
    advance(500ms);

    uikittest::tap(QPointF(10, 10));
    advance(300ms);
    EXPECT_EQ(backpack.codes, std::vector<int>{0});

    MyBackpackModelViewController* alone = open(itemOf(30001), false);
    alone->onCloseModelView();
    EXPECT_TRUE(alone->view()->superview()) << "without a delegate a tap on the dimmed area does nothing";
    alone->onCloseMyBackpackModelViewController(1);
    EXPECT_FALSE(alone->view()->superview()) << "and a close takes the panel out of its parent";
}

} // namespace

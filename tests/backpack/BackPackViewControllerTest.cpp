// The backpack container driven offscreen against a recording item service and a fake points
// interface: the gift red point, the points corner, switching pages by swipe and by segment, and
// hosting the item-use panel.
#include "BackpackRequestRecorder.h"

#include "backpack/gift/BackPackViewController.h"
#include "backpack/gift/MyBackpackModelViewController.h"
#include "backpack/gift/GiftBoxViewController.h"
#include "backpack/gift/GiftRedPoint.h"
#include "backpack/gift/MyBackpackTableViewCell.h"
#include "backpack/gift/MyBackpackViewController.h"

#include "UIKitTestSupport.h"

#include "testsupport/RecordingAppMsgAcknowledger.h"
#include "testsupport/TempSandbox.h"

#include "app_center/net/AppMsgNet.h"
#include "experience/core/ExperienceInterfaceInstance.h"
#include "experience/core/ExperienceNotifications.h"
#include "experience/core/UserLevelInfo.h"
#include "foundation/event/UiNotification.h"
#include "message/ChatMsg.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace backpack_container_test {

// Answers the points query with the code and total money the test sets.
class FakePoints final : public ExperienceInterfaceInstance {
public:
    std::shared_ptr<RequestResult> getSignInUserInfo(const QVariant& parameters) override
    {
        asked.store(parameters.toMap().value(u"uid"_s).toULongLong());
        ++calls;
        UserLevelInfo info;
        info.qwTotalMoney = money.load();
        return RequestResult::requestResultWithResponsCode(code.load(), QVariant::fromValue(info));
    }
    std::atomic<std::int64_t> code{200};
    std::atomic<std::uint64_t> money{0};
    std::atomic<std::uint64_t> asked{0};
    std::atomic<int> calls{0};
};

ChatMsgPtr itemMessage(quint32 appId, const QString& code)
{
    auto message = std::make_shared<ChatMsg>();
    message->dbId = 3;
    message->appId = appId;
    message->appCode = code;
    message->text = QString::fromUtf8(QJsonDocument(QJsonObject{{u"appid"_s, qint64(appId)}, {u"permcode"_s, code},
                                                                {u"msgbody"_s, u"{}"_s}}).toJson(QJsonDocument::Compact));
    return message;
}

void postArrived(const ChatMsgPtr& message)
{
    UiNotification event = UiNotification::initWithCode(AppMsgNet::kAppMsgArrivedEvent, 200);
    event.setExData(QVariant::fromValue(message));
    event.postNotification();
}

class BackPackViewControllerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        AppMsgAcknowledger::install(acknowledger);
        // The screen reaches the points module from the global queue, where its last look-up may
        // run after this fixture is gone: the creator holds the fake itself.
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kExperienceInterface, [fake = points] { return fake; });
        recorder.server.route("GET", u"/itemc/itemtypelist"_s, [](const HttpRequest&) {
            QJsonArray types;
            for (const auto& [type, title] : {std::pair{30001, u"玫瑰"_s}, std::pair{30002, u"小熊"_s}})
                types.append(QJsonObject{{u"itemtype"_s, type}, {u"title"_s, title}, {u"updatetime"_s, 5}});
            return HttpResponse::json(QJsonObject{{u"data"_s, types}});
        });
        recorder.server.route("GET", u"/itemc/myitemlist"_s, [this](const HttpRequest&) {
            return HttpResponse::json(QJsonObject{{u"data"_s, heldItems}, {u"servertime"_s, qint64(1766000000000000)}});
        });
        recorder.server.route("GET", u"/itemc/recvlist"_s, [this](const HttpRequest&) {
            return HttpResponse::json(QJsonObject{{u"data"_s, receivedGifts}});
        });
    }
    void TearDown() override
    {
        recorder.server.close(); // its answers read this fixture's members
        window.reset();
        AppMsgAcknowledger::install(nullptr);
        backpack_gift::setGiftRedPoint(0);
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    BackPackViewController* open()
    {
        auto* navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        auto* screen = ZqBaseViewController::create<BackPackViewController>();
        navigation->pushViewController(screen, false);
        return screen;
    }
    bool pointsLoaded(BackPackViewController* screen, int calls = 1)
    {
        return waitAdvancing([&] { return points->calls.load() >= calls && coinText(screen) == u"0"_s; });
    }
    static QString coinText(BackPackViewController* screen)
    {
        auto* label = dynamic_cast<UILabel*>(screen->zqMoneyBtn()->viewWithTag(BackPackViewController::kZqMoneyLabelTag));
        return label ? label->text() : QString();
    }
    static QString moneyText(BackPackViewController* screen)
    {
        auto* label = dynamic_cast<UILabel*>(screen->goldBtn()->viewWithTag(BackPackViewController::kGoldLabelTag));
        return label ? label->text() : QString();
    }
    int listRequests() const
    {
        int count = 0;
        for (const HttpRequest& request : recorder.server.requests())
            count += request.path() == u"/itemc/myitemlist" ? 1 : 0;
        return count;
    }

    testsupport::TempSandbox sandbox;
    BackpackRequestRecorder recorder;
    QJsonArray heldItems;
    QJsonArray receivedGifts;
    std::shared_ptr<FakePoints> points = std::make_shared<FakePoints>();
    std::shared_ptr<testsupport::RecordingAppMsgAcknowledger> acknowledger = std::make_shared<testsupport::RecordingAppMsgAcknowledger>();
};

TEST_F(BackPackViewControllerTest, TheRedPointRisesOnPageZeroOnlyAndTheGiftPageClearsIt)
{
    BackPackViewController* screen = open();
    EXPECT_TRUE(screen->tipImageView()->isHidden());
    EXPECT_EQ(screen->currentPage(), 0);

    postArrived(itemMessage(1064, u"4515"_s));
    advance(100ms);
    EXPECT_TRUE(screen->tipImageView()->isHidden()) << "an item card is no gift";

    postArrived(itemMessage(45, u"1001"_s));
    ASSERT_TRUE(waitAdvancing([&] { return !screen->tipImageView()->isHidden(); })) << "application 45 counts as a gift too";
    EXPECT_EQ(backpack_gift::giftRedPoint(), 1);

    screen->changeToIndex(1);
    EXPECT_EQ(screen->currentPage(), 1);
    ASSERT_TRUE(screen->giftBoxController());
    EXPECT_TRUE(screen->tipImageView()->isHidden());
    EXPECT_TRUE(screen->mallView()->isHidden());
    EXPECT_EQ(backpack_gift::giftRedPoint(), 0);
    ASSERT_TRUE(waitAdvancing([&] { return acknowledger->acks() == QStringList{u"all 1064/1001"_s}; }))
        << "the gift box read the flag before it was cleared";

    postArrived(itemMessage(1064, u"1001"_s));
    advance(100ms);
    EXPECT_TRUE(screen->tipImageView()->isHidden()) << "the gift page is on view";
    EXPECT_EQ(backpack_gift::giftRedPoint(), 0);

    screen->changeToIndex(0);
    EXPECT_FALSE(screen->mallView()->isHidden());
}

TEST_F(BackPackViewControllerTest, LeavingWithTheGiftPageSeenClearsTheGiftRow)
{
    QList<ChatMsgPtr> cleared;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        QString::number(GiftBoxViewController::kAppMsgScreenClosedEvent), [&cleared](const platform::Notification& notification) {
            if (const UiNotification* event = UiNotification::from(notification))
                cleared.append(event->exData().value<ChatMsgPtr>());
        });
    BackPackViewController* screen = open();
    screen->changeToIndex(1);
    ASSERT_TRUE(screen->giftBoxController());
    const ChatMsgPtr gift = itemMessage(1064, u"1001"_s);
    postArrived(gift);
    ASSERT_TRUE(waitAdvancing([&] { return screen->giftBoxController()->lastMsg() == gift; }));
    advance(200ms);
    screen->navigationController()->popViewControllerAnimated(false);
    EXPECT_TRUE(waitAdvancing([&] { return cleared == QList<ChatMsgPtr>{gift}; })) << "once, with the gift page's newest message";
}

TEST_F(BackPackViewControllerTest, TheFlagAtOpeningShowsTheRedPointAtOnce)
{
    backpack_gift::setGiftRedPoint(1);
    BackPackViewController* screen = open();
    EXPECT_FALSE(screen->tipImageView()->isHidden());
}

TEST_F(BackPackViewControllerTest, ThePointsCornerShowsTheMoneyOnlyWhenThereIsSome)
{
    struct Case {
        std::int64_t code;
        std::uint64_t money;
        bool moneyShown;
    } const cases[] = {{200, 1234, true}, {200, 0, false}, {500, 1234, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code * 10000 + qint64(c.money));
        points->code = c.code;
        points->money = c.money;
        const int before = points->calls.load();
        BackPackViewController* screen = open();
        ASSERT_TRUE(pointsLoaded(screen, before + 1));
        ASSERT_TRUE(waitAdvancing([&] { return screen->goldBtn()->isHidden() == !c.moneyShown; }));
        EXPECT_EQ(points->asked.load(), BackpackRequestRecorder::kMe);
        if (c.moneyShown)
            EXPECT_EQ(moneyText(screen), u"1234"_s);
    }
}

TEST_F(BackPackViewControllerTest, FreshPointsOfTheCurrentUserLoadAgain)
{
    BackPackViewController* screen = open();
    ASSERT_TRUE(pointsLoaded(screen));
    UserLevelInfo other;
    other.qwUid = 99;
    platform::NotificationCenter::defaultCenter().post(ChangeSignInUserInfoByGetScore, other);
    advance(200ms);
    EXPECT_EQ(points->calls.load(), 1);
    UserLevelInfo mine;
    mine.qwUid = BackpackRequestRecorder::kMe;
    platform::NotificationCenter::defaultCenter().post(ChangeSignInUserInfoByGetScore, mine);
    EXPECT_TRUE(waitAdvancing([&] { return points->calls.load() == 2; }));
}

TEST_F(BackPackViewControllerTest, ASwipeSelectsTheSegmentAndTheSelectedSegmentTappedAgainDoesNothing)
{
    BackPackViewController* screen = open();
    UIButton* first = screen->tabBarView()->segmentArray().at(0);
    uikittest::tapView(first);
    advance(100ms);
    EXPECT_EQ(screen->currentPage(), 0);
    EXPECT_FALSE(screen->giftBoxController());

    UIScrollView* pager = screen->contentScrollView();
    const QPointF centre = pager->mapTo(pager->window(), pager->rect().center());
    uikittest::drag(centre + QPointF(120, 0), centre - QPointF(120, 0));
    ASSERT_TRUE(waitAdvancing([&] { return screen->currentPage() == 1; }));
    EXPECT_EQ(screen->tabBarView()->selectIndex(), 1);
    EXPECT_EQ(pager->contentOffset().x(), pager->bounds().width());
    EXPECT_TRUE(screen->giftBoxController());
    EXPECT_NEAR(screen->tabSelectedView()->frame().x(), 100, 1) << "the underline moved one segment";
}

TEST_F(BackPackViewControllerTest, TheItemUsePanelOpensOverTheScreenAndClosesByItsCode)
{
    BackPackViewController* screen = open();
    ASSERT_TRUE(waitAdvancing([&] { return listRequests() == 1 && !screen->myBackPackController()->isReLoading(); }));
    MyItemList item;
    item.itemid = 7;
    item.itemtype = 30001;
    screen->photoClickeWithIndex(item);
    QPointer<MyBackpackModelViewController> made = dynamic_cast<MyBackpackModelViewController*>(screen->modelViewController());
    ASSERT_TRUE(made) << "a tapped item opens the item-use panel";
    EXPECT_EQ(made->delegate(), screen);
    ASSERT_TRUE(made->itemData());
    EXPECT_EQ(made->itemData()->itemid, 7) << "the panel shows the tapped item";
    EXPECT_EQ(made->parentViewController(), screen);
    EXPECT_EQ(made->view()->frame(), screen->view()->bounds());
    EXPECT_FALSE(made->view()->isHidden());

    screen->onCloseMyBackpackModelViewController(2);
    EXPECT_EQ(screen->modelViewController(), made.data()) << "another code leaves it open";

    screen->onCloseMyBackpackModelViewController(1);
    EXPECT_FALSE(screen->modelViewController());
    EXPECT_TRUE(waitAdvancing([&] { return listRequests() == 2; })) << "a used item reloads the list";

    screen->photoClickeWithIndex(item);
    ASSERT_TRUE(screen->modelViewController());
    screen->onCloseMyBackpackModelViewController(0);
    EXPECT_FALSE(screen->modelViewController());
    advance(200ms);
    EXPECT_EQ(listRequests(), 2);
}

TEST_F(BackPackViewControllerTest, BothPagesEndAtTheScreensBottomSoTheListsLastRowTakesAFinger)
{
    for (qint64 id = 18; id > 0; --id)
        heldItems.append(QJsonObject{{u"itemid"_s, id}, {u"itemtype"_s, 30001}, {u"del_time"_s, 0}, {u"pack_num"_s, 1}});
    BackPackViewController* screen = open();
    MyBackpackViewController* list = screen->myBackPackController();
    ASSERT_TRUE(waitAdvancing([&] { return list->dataArray().size() == 18 && !list->isReLoading(); }));
    screen->changeToIndex(1);
    ASSERT_TRUE(waitAdvancing([&] { return screen->giftBoxController() && !screen->giftBoxController()->bRefreshLoading(); }));
    const qreal bottom = screen->view()->bounds().height();
    UIScrollView* pager = screen->contentScrollView();
    EXPECT_EQ(pager->frame().bottom(), bottom);
    for (UIViewController* page : {static_cast<UIViewController*>(list), static_cast<UIViewController*>(screen->giftBoxController())})
        EXPECT_EQ(page->view()->frame().height(), pager->frame().height()) << "no taller than the pager";

    screen->changeToIndex(0);
    ASSERT_TRUE(waitAdvancing([&] { return pager->contentOffset().x() == 0; }));
    UITableView* table = list->mainTableView();
    const NSIndexPath last = NSIndexPath::indexPathForRow(table->numberOfRowsInSection(0) - 1, 0);
    table->scrollToRowAtIndexPath(last, UITableViewScrollPosition::Bottom, false);
    advance(500ms);
    table->layoutIfNeeded();
    auto* row = dynamic_cast<MyBackpackTableViewCell*>(table->cellForRowAtIndexPath(last));
    ASSERT_TRUE(row);
    UIControl* slot = row->slot(MyBackpackTableViewCell::kSlotCount - 1).control;
    EXPECT_LE(slot->convertRectToView(slot->bounds(), nullptr).bottom(), bottom) << "the whole row shows";
    ASSERT_TRUE(uikittest::takesTouches(slot));
    uikittest::tapView(slot);
    ASSERT_TRUE(screen->modelViewController());
    ASSERT_TRUE(dynamic_cast<MyBackpackModelViewController*>(screen->modelViewController())->itemData());
    EXPECT_EQ(dynamic_cast<MyBackpackModelViewController*>(screen->modelViewController())->itemData()->itemid, 1) << "the last item";
}

TEST_F(BackPackViewControllerTest, GalleryBothPagesWithTheRedPointAndThePointsCorner)
{
    for (qint64 id = 9; id > 4; --id)
        heldItems.append(QJsonObject{{u"itemid"_s, id}, {u"itemtype"_s, 30001 + id % 2}, {u"del_time"_s, 0}, {u"pack_num"_s, id}});
    const qint64 now = 1766000000000000;
    receivedGifts = QJsonArray{
        QJsonObject{{u"fuid"_s, 200001}, {u"itemtype"_s, 30001}, {u"count"_s, 3}, {u"message"_s, u"生日快乐，天天开心！"_s},
                    {u"voiceurl"_s, u"https://items.example/v?f=a.amr"_s}, {u"updatetime"_s, now - 600000000}, {u"servertime"_s, now}},
        QJsonObject{{u"fuid"_s, 200002}, {u"itemtype"_s, 30002}, {u"count"_s, 1}, {u"message"_s, u"谢谢你的帮助"_s},
                    {u"updatetime"_s, now - 7200000000}, {u"servertime"_s, now}}};
    points->money = 1234;
    backpack_gift::setGiftRedPoint(1);
    BackPackViewController* screen = open();
    ASSERT_TRUE(waitAdvancing([&] { return screen->myBackPackController()->dataArray().size() == 5 && !screen->goldBtn()->isHidden(); }));
    advance(500ms);
    EXPECT_FALSE(screen->tipImageView()->isHidden());
    const QImage backpack = uikittest::saveGalleryImage(u"backpack_container_page0.png"_s);
    EXPECT_FALSE(backpack.isNull());

    uikittest::tapView(screen->tabBarView()->segmentArray().at(1));
    ASSERT_TRUE(waitAdvancing([&] { return screen->giftBoxController() && screen->giftBoxController()->giftInfoArray().size() == 2; }));
    advance(500ms);
    const QImage gifts = uikittest::saveGalleryImage(u"backpack_container_giftbox.png"_s);
    EXPECT_FALSE(gifts.isNull());
}

} // namespace backpack_container_test

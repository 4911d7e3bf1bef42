// The draw history against the stand-in backend as a finger uses it, signed in as 张磊 (45
// seeded winnings), on the virtual clock: the request of the own history and of another user's,
// the pages 20 at a time up to the footer's end, an empty, a failed and an unreachable refresh,
// a pull during a refresh, the rows of each delivery state with their actions (the prize
// service's chat, the earn-points screen whose close reloads, the market's editor) and the
// deletion of a record.
#include "LotteryScreenTest.h"

#include "lottery/controller/LotteryHistoryViewController.h"
#include "lottery/net/LotteryCache.h"
#include "lottery/net/LotteryRequestNet.h"

#include "experience/core/ExperienceInterfaceInstance.h"
#include "experience/core/ExperienceNotifications.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "im/ChatScreenFactory.h"
#include "im/IMInterface.h"
#include "secondary/controller/DealEditViewController.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "foundation/ProgressHUDExt.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "platform/VirtualClock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr quint64 kHistoryOwner = lottery_test::kZhangLei;
constexpr quint64 kHistoryVisitor = 100002;

// The chats asked for, each a plain screen.
class RecordingChats final : public ChatScreenFactory {
public:
    UIViewController* createChatController(std::uint64_t uid, std::uint64_t) override
    {
        chats << uid;
        return new UIViewController;
    }
    QList<std::uint64_t> chats;
};

// The points face, answering a plain screen for each earn-points screen asked for.
class RecordingPoints final : public ExperienceInterfaceInstance {
public:
    UIViewController* getScoreViewController() override
    {
        ++scoreScreens;
        return new UIViewController;
    }
    int scoreScreens = 0;
};

class RecordingToasts final : public ProgressHUDExt {
public:
    void presentTextToast(bool, const QString& text) override { texts << text; }
    QStringList texts;
};

QJsonObject record(int id, const QString& name, int flag, int status, int sale, qint64 time = 1735700000)
{
    return {{u"id"_s, id},     {u"uid"_s, qint64(kHistoryOwner)}, {u"user_name"_s, u"张磊"_s}, {u"prize_id"_s, 401},
            {u"prize_name"_s, name}, {u"type"_s, flag},        {u"rank"_s, 4},             {u"create_dt"_s, time},
            {u"flag"_s, flag}, {u"status"_s, status},        {u"sale"_s, sale},          {u"comment"_s, u""_s}};
}

class LotteryHistoryViewControllerTest : public lottery_test::LotteryScreenTest {
protected:
    void SetUp() override
    {
        LotteryScreenTest::SetUp();
        InterfaceFactory& registry = InterfaceFactory::factory();
        IMInterface::registerInterface(registry);
        ChatScreenFactory::install(chats);
        registry.registerCreator(InterfaceFactory::kExperienceInterface, [this] { return points; });
        ProgressHUDExt::registerInstance(toasts);
        showStack();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        closeWindow();
        ProgressHUDExt::registerInstance(nullptr);
        ChatScreenFactory::install(nullptr);
        LotteryScreenTest::TearDown();
    }

    void script(const QJsonValue& body, int status = 200)
    {
        LotteryScreenTest::script(u"/api/log/user"_s, body, status);
    }
    // Nothing loading, and the list at rest at its top: a moving list takes no taps.
    static bool settled(LotteryHistoryViewController* screen)
    {
        const UITableView* table = screen->tableView();
        return !screen->netOperation() && !screen->bReLoading() && !screen->firstLoading() && !table->isDecelerating()
            && !table->layer()->hasAnimationsBlockingInteraction() && table->contentOffset().y() == 0;
    }
    // The screen pushed as the home page pushes it, once its first answer has been taken in.
    LotteryHistoryViewController* open(quint64 uid = kHistoryOwner, bool waitForFirstPage = true)
    {
        auto* screen = LotteryHistoryViewController::initWithUserID(uid);
        navigation->pushViewController(screen, false);
        if (waitForFirstPage)
            EXPECT_TRUE(waitFor([&] { return settled(screen); }));
        return screen;
    }
    // The history requests since the last forgetRequests().
    QList<QUrlQuery> historyRequests()
    {
        QList<QUrlQuery> found;
        for (const auto& request : server().requests()) {
            if (request.path() == u"/api/log/user"_s)
                found << request.query();
        }
        return found.mid(forgotten);
    }
    void forgetRequests() { forgotten += historyRequests().size(); }
    QStringList requestedStarts()
    {
        QStringList starts;
        for (const QUrlQuery& query : historyRequests())
            starts << query.queryItemValue(u"start"_s);
        return starts;
    }
    static void scrollToEnd(LotteryHistoryViewController* screen)
    {
        UITableView* table = screen->tableView();
        table->layoutIfNeeded();
        table->setContentOffset(QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->bounds().height())));
    }
    // A finger pulls the list 70 points down and lets go.
    static void pull(LotteryHistoryViewController* screen)
    {
        screen->tableView()->setContentOffset(QPointF(0, -70));
        screen->scrollViewDidEndDragging(screen->tableView(), false);
    }
    // The footer as a person reads it: none, hidden, or its label's x and text.
    static QString footer(LotteryHistoryViewController* screen)
    {
        const UIView* row = screen->loadMoreView();
        if (!row)
            return u"none"_s;
        if (row->isHidden())
            return u"hidden"_s;
        return u"%1 %2"_s.arg(screen->loadMoreLabel()->frame().x()).arg(screen->loadMoreLabel()->text());
    }
    static QString shownDetail()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && hud->isShowing() ? hud->detailsLabelText() : QString();
    }
    static UITableViewCell* row(LotteryHistoryViewController* screen, int index)
    {
        screen->tableView()->layoutIfNeeded();
        UITableViewCell* cell = screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0));
        if (cell)
            cell->layoutIfNeeded(); // its content view takes the row's height
        return cell;
    }
    template <typename T>
    static T* element(UITableViewCell* cell, int tag)
    {
        return dynamic_cast<T*>(cell->contentView()->viewWithTag(tag));
    }
    // Whether the row shows the picture of prize 401 as loaded from the service.
    static bool pictureShown(UITableViewCell* cell)
    {
        const auto* picture = element<UIImageView>(cell, LotteryHistoryViewController::kPrizeImageTag);
        const QUrl url(LotteryRequestNet::getOnePrizeImage(401, testsupport::kSeedUnitId, 128));
        const UIImage loaded = ImageLoader::sharedManager().imageFromMemoryCache(url);
        return picture && !loaded.isNull() && picture->image().isSameImage(loaded);
    }
    static QString text(const QString& key) { return platform::localizedString(key, u"Lottery"_s); }

    std::shared_ptr<RecordingChats> chats = std::make_shared<RecordingChats>();
    std::shared_ptr<RecordingPoints> points = std::make_shared<RecordingPoints>();
    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    qsizetype forgotten = 0;
};

} // namespace

TEST_F(LotteryHistoryViewControllerTest, TheOwnHistoryAsksWithoutATimeAndAnotherUsersForTheLastSevenDays)
{
    struct Case {
        quint64 uid;
        bool own;
        QString time;
        qsizetype records;
    } const cases[] = {{kHistoryOwner, true, QString(), 20}, {kHistoryVisitor, false, u"7"_s, -1}};
    for (const Case& c : cases) {
        forgetRequests();
        LotteryHistoryViewController* screen = open(c.uid);
        EXPECT_EQ(screen->openSelf(), c.own);
        const QList<QUrlQuery> asked = historyRequests();
        ASSERT_EQ(asked.size(), 1) << c.uid;
        EXPECT_EQ(asked.first().queryItemValue(u"uid"_s), QString::number(c.uid));
        EXPECT_EQ(asked.first().queryItemValue(u"start"_s), u"0"_s);
        EXPECT_EQ(asked.first().queryItemValue(u"size"_s), u"20"_s);
        EXPECT_EQ(asked.first().hasQueryItem(u"time"_s), !c.time.isNull());
        EXPECT_EQ(asked.first().queryItemValue(u"time"_s), c.time);
        if (c.records >= 0)
            EXPECT_EQ(screen->arrDataSource().size(), c.records);
        EXPECT_EQ(screen->view()->backgroundColor(), QColor(241, 239, 239));
        EXPECT_EQ(screen->tableView()->frame(), QRectF(0, gNavigationHeaderHeight, 320, gScreenHeight - gNavigationHeaderHeight));
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(LotteryHistoryViewControllerTest, FortyFiveRecordsComeInThreePagesThenTheFooterSaysNoMoreAndAnEmptyRefreshNoData)
{
    LotteryHistoryViewController* screen = open();
    ASSERT_EQ(screen->arrDataSource().size(), 20);
    EXPECT_EQ(screen->total(), 45);
    EXPECT_EQ(footer(screen), u"hidden"_s) << "a first page leaves the footer hidden";

    control(u"/control/lottery"_s, {{u"latencyMs"_s, 300}});
    scrollToEnd(screen);
    ASSERT_TRUE(screen->netOperation());
    EXPECT_EQ(footer(screen), u"40 "_s + platform::localizedString(u"AppListViewController_lb_Loading"_s));
    EXPECT_TRUE(screen->loadMoreIndicator()->isAnimating());
    scrollToEnd(screen);
    ASSERT_TRUE(waitFor([&] { return screen->arrDataSource().size() == 40 && !screen->moreLoading(); }));
    EXPECT_EQ(requestedStarts(), (QStringList{u"0"_s, u"20"_s})) << "a scroll during a page load asks nothing";

    scrollToEnd(screen);
    ASSERT_TRUE(waitFor([&] { return screen->arrDataSource().size() == 45; }));
    EXPECT_EQ(screen->start(), 45);
    EXPECT_TRUE(screen->moreLoading());
    EXPECT_EQ(footer(screen), u"90 "_s + platform::localizedString(u"RankingListPhotoView_msg_no_more_data"_s));
    EXPECT_FALSE(screen->loadMoreIndicator()->isAnimating());

    scrollToEnd(screen);
    clock->advance(1s);
    EXPECT_EQ(requestedStarts(), (QStringList{u"0"_s, u"20"_s, u"40"_s})) << "nothing after the last page";
    EXPECT_FALSE(screen->netOperation());

    // The records went meanwhile: a refresh empties the list and the footer says so.
    control(u"/control/lottery"_s, {{u"latencyMs"_s, 0}});
    script(QJsonObject{{u"total"_s, 0}, {u"prize"_s, QJsonArray()}});
    screen->tableView()->setContentOffset(QPointF(0, 0));
    pull(screen);
    ASSERT_TRUE(waitFor([&] { return settled(screen); }));
    EXPECT_TRUE(screen->arrDataSource().isEmpty());
    EXPECT_EQ(footer(screen), u"70 "_s + platform::localizedString(u"RankingListPhotoView_msg_no_data"_s));
}

TEST_F(LotteryHistoryViewControllerTest, AnEmptyOrFailedRefreshShowsTheNoticeAfterTheHeaderClosesAndAPullRetries)
{
    struct Case {
        const char* what;
        QJsonValue body;
        int status;
        bool noMore;
    } const cases[] = {
        {"empty", QJsonObject{{u"total"_s, 0}, {u"prize"_s, QJsonArray()}}, 200, true},
        {"failed", QJsonObject{{u"msg"_s, u"服务忙"_s}}, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forgetRequests();
        script(c.body, c.status);
        auto* screen = LotteryHistoryViewController::initWithUserID(kHistoryOwner);
        navigation->pushViewController(screen, false);
        ASSERT_TRUE(waitFor([&] { return !screen->netOperation(); }));
        EXPECT_TRUE(screen->arrDataSource().isEmpty());
        EXPECT_EQ(footer(screen), u"none"_s) << "no footer before a first page";
        EXPECT_EQ(screen->moreLoading(), c.noMore);
        EXPECT_TRUE(screen->noLotteryHistoryLabel()->isHidden()) << "not while the header closes";
        clock->advance(310ms);
        EXPECT_FALSE(screen->bReLoading());
        EXPECT_FALSE(screen->noLotteryHistoryLabel()->isHidden());
        EXPECT_EQ(screen->noLotteryHistoryLabel()->text(), text(u"LotteryHistoryViewController_lb_Text_NoHistory"_s));
        EXPECT_EQ(shownDetail(), QString()) << "the failure's message is not shown";

        pull(screen);
        EXPECT_TRUE(screen->noLotteryHistoryLabel()->isHidden()) << "a refresh hides the notice";
        ASSERT_TRUE(waitFor([&] { return settled(screen) && !screen->arrDataSource().isEmpty(); }));
        EXPECT_EQ(screen->arrDataSource().size(), 20);
        EXPECT_EQ(requestedStarts(), (QStringList{u"0"_s, u"0"_s}));
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(LotteryHistoryViewControllerTest, AnUnreachableNetworkToastsClosesTheHeaderAndKeepsTheNoticeHidden)
{
    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    LotteryHistoryViewController* screen = open(kHistoryOwner, false);
    ASSERT_TRUE(waitFor([&] { return !toasts->texts.isEmpty(); }));
    EXPECT_EQ(toasts->texts, QStringList{platform::localizedString(u"Common_msg_Network_DisConnect"_s)});
    EXPECT_FALSE(screen->bReLoading()) << "at once";
    EXPECT_FALSE(screen->refreshHeaderView()->isRefreshLoading());
    clock->advance(1s);
    EXPECT_TRUE(screen->noLotteryHistoryLabel()->isHidden());
    EXPECT_TRUE(historyRequests().isEmpty());
}

TEST_F(LotteryHistoryViewControllerTest, APullDuringARefreshStartsNothing)
{
    control(u"/control/lottery"_s, {{u"latencyMs"_s, 500}});
    LotteryHistoryViewController* screen = open(kHistoryOwner, false);
    ASSERT_TRUE(screen->bReLoading());
    const HTTPRequestOperation::Ptr running = screen->netOperation();
    ASSERT_TRUE(running);
    pull(screen);
    screen->reloadTableViewDataSource();
    EXPECT_EQ(screen->netOperation(), running) << "the running request stays";
    ASSERT_TRUE(waitFor([&] { return settled(screen); }));
    EXPECT_EQ(requestedStarts(), QStringList{u"0"_s});
    EXPECT_EQ(screen->arrDataSource().size(), 20);
}

TEST_F(LotteryHistoryViewControllerTest, EachDeliveryStateShowsItsButtonsNameWidthAndText)
{
    const QString sale = u"旅行箱"_s, waiting = u"保温杯"_s, get = u"积分卡"_s;
    const qint64 drawn = 1735700000;
    script(QJsonObject{{u"total"_s, 3},
                       {u"prize"_s, QJsonArray{record(1, sale, 3, 1, 1, drawn), record(2, waiting, 1, 0, 0, drawn),
                                              record(3, get, 2, 0, 0, drawn)}}});
    LotteryHistoryViewController* screen = open();
    ASSERT_EQ(screen->arrDataSource().size(), 3);
    struct Case {
        QString name;
        bool saleShown, getShown, serviceShown;
        qreal nameWidth;
        QString stateKey;
    } const cases[] = {
        {sale, true, false, false, 170, u"LotteryHistoryViewController_lb_Text_AlreadyGet"_s},
        {waiting, false, false, true, 225, u"LotteryHistoryViewController_lb_Text_WaitForSend"_s},
        {get, false, true, false, 170, u"LotteryHistoryViewController_lb_Text_SescripGet"_s},
    };
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name.toStdString());
        UITableViewCell* cell = row(screen, i);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->frame().height(), 80);
        EXPECT_EQ(element<UILabel>(cell, LotteryHistoryViewController::kNameTag)->text(), c.name);
        EXPECT_EQ(element<UILabel>(cell, LotteryHistoryViewController::kNameTag)->frame().width(), c.nameWidth);
        EXPECT_EQ(!element<UIButton>(cell, LotteryHistoryViewController::kSaleTag)->isHidden(), c.saleShown);
        EXPECT_EQ(!element<UIButton>(cell, LotteryHistoryViewController::kGetTag)->isHidden(), c.getShown);
        EXPECT_EQ(!element<UIButton>(cell, LotteryHistoryViewController::kServiceTag)->isHidden(), c.serviceShown);
        EXPECT_EQ(!element<UILabel>(cell, LotteryHistoryViewController::kContactTag)->isHidden(), c.serviceShown);
        EXPECT_EQ(element<UILabel>(cell, LotteryHistoryViewController::kContactTag)->text(), u"请联系："_s);
        EXPECT_FALSE(element<UILabel>(cell, LotteryHistoryViewController::kStateTag)->isHidden());
        EXPECT_EQ(element<UILabel>(cell, LotteryHistoryViewController::kStateTag)->text(), text(c.stateKey));
        EXPECT_EQ(element<UILabel>(cell, LotteryHistoryViewController::kTimeTag)->text(),
                  QDateTime::fromSecsSinceEpoch(drawn).toString(u"yyyy.MM.dd HH:mm"_s));
    }
    ASSERT_TRUE(waitFor([&] { return pictureShown(row(screen, 0)); }));
    EXPECT_FALSE(uikittest::saveGalleryImage(u"lottery_history_own.png"_s).isNull());
}

TEST_F(LotteryHistoryViewControllerTest, AnotherUsersRowsShowThePrizeAndTheTimeOnlyAboveTheFooter)
{
    script(QJsonObject{{u"total"_s, 3},
                       {u"prize"_s, QJsonArray{record(1, u"旅行箱"_s, 3, 1, 1), record(2, u"保温杯"_s, 1, 0, 0),
                                              record(3, u"积分卡"_s, 2, 0, 0)}}});
    LotteryHistoryViewController* screen = open(kHistoryVisitor);
    EXPECT_FALSE(screen->openSelf());
    ASSERT_EQ(screen->arrDataSource().size(), 3);
    EXPECT_EQ(footer(screen), u"90 "_s + platform::localizedString(u"RankingListPhotoView_msg_no_more_data"_s));
    for (int i = 0; i < 3; ++i) {
        UITableViewCell* cell = row(screen, i);
        ASSERT_TRUE(cell);
        for (int tag : {LotteryHistoryViewController::kSaleTag, LotteryHistoryViewController::kGetTag,
                        LotteryHistoryViewController::kServiceTag, LotteryHistoryViewController::kStateTag,
                        LotteryHistoryViewController::kContactTag})
            EXPECT_TRUE(cell->contentView()->viewWithTag(tag)->isHidden()) << i << " tag " << tag;
        EXPECT_EQ(element<UILabel>(cell, LotteryHistoryViewController::kNameTag)->frame().width(), 225);
        EXPECT_FALSE(element<UILabel>(cell, LotteryHistoryViewController::kTimeTag)->text().isEmpty());
        EXPECT_FALSE(element<UIImageView>(cell, LotteryHistoryViewController::kPrizeImageTag)->isHidden());
    }
    ASSERT_TRUE(waitFor([&] { return pictureShown(row(screen, 0)); }));
    EXPECT_FALSE(uikittest::saveGalleryImage(u"lottery_history_other.png"_s).isNull());
}

TEST_F(LotteryHistoryViewControllerTest, TheRowButtonsOpenTheServiceChatTheEarnPointsScreenAndTheMarketsEditor)
{
    script(QJsonObject{{u"total"_s, 3},
                       {u"prize"_s, QJsonArray{record(1, u"旅行箱"_s, 3, 1, 1), record(2, u"保温杯"_s, 1, 0, 0),
                                              record(3, u"积分卡"_s, 2, 0, 0)}}});
    LotteryHistoryViewController* screen = open();
    ASSERT_EQ(screen->arrDataSource().size(), 3);

    uikittest::tapView(element<UIButton>(row(screen, 1), LotteryHistoryViewController::kServiceTag));
    EXPECT_EQ(chats->chats, QList<std::uint64_t>{118069});
    ASSERT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 3; }));
    navigation->popViewControllerAnimated(false);

    forgetRequests();
    uikittest::tapView(element<UIButton>(row(screen, 2), LotteryHistoryViewController::kGetTag));
    EXPECT_EQ(points->scoreScreens, 1);
    ASSERT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 3; }));
    navigation->popViewControllerAnimated(false);
    // The earn-points screen tells its close so; the list loads again from its first record.
    platform::NotificationCenter::defaultCenter().post(Notification_Experience_Changed);
    ASSERT_TRUE(waitFor([&] { return settled(screen) && screen->arrDataSource().size() == 20; }));
    EXPECT_EQ(requestedStarts(), QStringList{u"0"_s});

    script(QJsonObject{{u"total"_s, 1}, {u"prize"_s, QJsonArray{record(1, u"旅行箱"_s, 3, 1, 1)}}});
    pull(screen);
    ASSERT_TRUE(waitFor([&] { return settled(screen) && screen->arrDataSource().size() == 1; }));
    uikittest::tapView(element<UIButton>(row(screen, 0), LotteryHistoryViewController::kSaleTag));
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<DealEditViewController*>(navigation->topViewController()); }));
    const auto* editor = dynamic_cast<DealEditViewController*>(navigation->topViewController());
    ASSERT_TRUE(editor->dealItem().has_value());
    EXPECT_EQ(editor->dealItem()->title, u"旅行箱"_s);
    EXPECT_TRUE(editor->dealItem()->imageUrl.endsWith(u"/lottery/img?pid=401&size=280"_s)) << editor->dealItem()->imageUrl.toStdString();
}

TEST_F(LotteryHistoryViewControllerTest, DeletingARecordRemovesItsRowAndAFailureIsShown)
{
    LotteryHistoryViewController* screen = open();
    ASSERT_EQ(screen->arrDataSource().size(), 20);
    const LotteryLog second = screen->arrDataSource().at(1);
    screen->setDelIndex(1);
    screen->requestDelLotteryWithID(second.dwLogId);
    ASSERT_TRUE(waitFor([&] { return !screen->netOperation(); }));
    EXPECT_EQ(screen->arrDataSource().size(), 19);
    EXPECT_NE(screen->arrDataSource().at(1).dwLogId, second.dwLogId);
    EXPECT_EQ(screen->delIndex(), -1);
    EXPECT_EQ(screen->total(), 45) << "the total stays as it was";
    clock->advance(400ms); // the fade
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 19);

    // The record is gone at the service: deleting it again is refused, and the rows stay.
    screen->setDelIndex(0);
    screen->requestDelLotteryWithID(second.dwLogId);
    ASSERT_TRUE(waitFor([&] { return !screen->netOperation(); }));
    EXPECT_FALSE(shownDetail().isEmpty());
    EXPECT_EQ(screen->arrDataSource().size(), 19);
    EXPECT_EQ(screen->delIndex(), 0);
    clock->advance(2100ms);
    EXPECT_EQ(shownDetail(), QString()) << "shown for 2 s";
}

// The send-flower wall: pages of 36 from the photo wall's schoolmate search, the last page and
// an empty first page, the cards' buttons for oneself and robots, the task and item modes, the
// search bar, a search or a close while a page is being searched, the tip, and the gallery's
// wall with its search bar.
#include "BackpackRequestRecorder.h"
#include "FlowerListFixture.h"

#include "backpack/BackPackModuleInterface.h"
#include "backpack/core/BackpackCache.h"
#include "backpack/flower/SendFlowerTaskViewController.h"
#include "backpack/flower/SendFlowerViewController.h"

#include "photowall/core/PhotoWallInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIImageView.h"
#include "uikit/UITextField.h"
#include "UIKitTestSupport.h"

#include "platform/Bundle.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

constexpr std::uint64_t kFirstSchoolmate = 600000;
const QList<std::uint64_t> kRobots{10003057, 666666666, 777777777, 999999999};

// The schoolmate search: `schoolmates` for an empty keyword, those whose name holds the keyword
// otherwise (a name is "同学<i>", or "李<i>" for the ids in `lis`). While `held`, a search waits
// for release(). Records each condition asked. Any thread.
class ScriptedSchoolmates : public PhotoWallInterfaceInstance {
public:
    struct Asked {
        QString keyword;
        std::uint64_t offset;
        bool resetCache;
    };

    QList<std::uint64_t> getSchoolmateDetailUserInfoWithSearchCondition(const YbQXPhotoWallSearchCondition& condition,
                                                                        bool resetCache) override
    {
        QMutexLocker lock(&m_mutex);
        m_asked.append({condition.keyword, condition.offset, resetCache});
        ++m_waiting;
        while (m_held)
            m_released.wait(&m_mutex);
        --m_waiting;
        QList<std::uint64_t> found;
        for (std::uint64_t uid : schoolmates)
            if (condition.keyword.isEmpty() || lis.contains(uid))
                found.append(uid);
        return found.mid(qsizetype(condition.offset), qsizetype(condition.amount));
    }
    void hold()
    {
        QMutexLocker lock(&m_mutex);
        m_held = true;
    }
    void release()
    {
        QMutexLocker lock(&m_mutex);
        m_held = false;
        m_released.wakeAll();
    }
    bool isWaiting() const
    {
        QMutexLocker lock(&m_mutex);
        return m_waiting > 0;
    }
    void forgetAsked()
    {
        QMutexLocker lock(&m_mutex);
        m_asked.clear();
    }
    QList<Asked> asked() const
    {
        QMutexLocker lock(&m_mutex);
        return m_asked;
    }

    // Set before the screen opens.
    QList<std::uint64_t> schoolmates;
    QList<std::uint64_t> lis;

private:
    mutable QMutex m_mutex;
    QWaitCondition m_released;
    QList<Asked> m_asked;
    bool m_held = false;
    int m_waiting = 0;
};

// Profiles for every uid but those in `unknown`, named as the search names them; the four robot
// accounts are robots.
class WallUsers : public UserInterface {
public:
    explicit WallUsers(const ScriptedSchoolmates& search) : m_search(search) {}

    std::optional<ProfileMap> usersInfosFromDiskSyncWithUids(const std::optional<QList<std::uint64_t>>& uids,
                                                             const ProfileFilter&, ErrorOut) override
    {
        ProfileMap profiles;
        for (std::uint64_t uid : uids.value_or(QList<std::uint64_t>{}))
            if (DetailUserInfoPtr info = userInfoSyncWithUid(uid, nullptr))
                profiles.insert(uid, info);
        return profiles;
    }
    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut) override
    {
        if (unknown.contains(uid))
            return nullptr;
        auto info = std::make_shared<DetailUserInfo>();
        info->qwUid = uid;
        const qint64 number = qint64(uid) - qint64(kFirstSchoolmate);
        info->strUserName = (m_search.lis.contains(uid) ? u"李%1"_s : u"同学%1"_s).arg(number);
        return info;
    }
    bool isRobotUid(std::uint64_t uid) override { return kRobots.contains(uid); }
    bool existShowForUid(std::uint64_t) override { return false; }

    QSet<std::uint64_t> unknown; // set before the screen opens

private:
    const ScriptedSchoolmates& m_search;
};

QList<std::uint64_t> schoolmatesFrom(std::uint64_t first, int count)
{
    QList<std::uint64_t> uids;
    for (int i = 0; i < count; ++i)
        uids.append(first + std::uint64_t(i));
    return uids;
}

QString text(const char* key)
{
    return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key));
}

class SendFlowerTaskViewControllerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        auto& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kPhotoWallInterface, [this] { return search; });
        registry.registerCreator(InterfaceFactory::kUserInterface, [this] { return users; });
        registry.registerCreator(InterfaceFactory::kPersonalHomeInterface, [this] { return homes; });
        recorder.server.route("GET", u"/flowerc/flowernotice"_s, [this](const HttpRequest&) {
            QMutexLocker lock(&m_tipMutex);
            return m_tipReply;
        });
        navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
    }
    void TearDown() override
    {
        recorder.server.close(); // its answers read this fixture's members
        search->release(); // a failed test may have left a search waiting
        BackpackCache::instance().setFlowerLeftNum(-1);
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    SendFlowerTaskViewController* open(std::optional<MyItemList> item = std::nullopt)
    {
        screen = ZqBaseViewController::create<SendFlowerTaskViewController>();
        if (item)
            screen->setFlowerItem(*item);
        navigation->pushViewController(screen, false);
        advance(100ms);
        return screen;
    }
    SendFlowerTaskWall* wall() const { return screen->sendFlowerTaskWall(); }
    // Waits until the tip came (it moves the wall), no page request runs and the search was
    // asked `asks` times.
    [[nodiscard]] bool settled(int asks)
    {
        return waitAdvancing(
            [&] { return !screen->isTipLoading() && search->asked().size() == asks && !wall()->isLoading(); });
    }
    void scrollToEnd()
    {
        const qreal end = std::max<qreal>(0, wall()->contentSize().height() - wall()->frame().height());
        wall()->setContentOffset(QPointF(0, end));
        advance(200ms);
    }
    QList<SendFlowerTaskWallCell*> cards() const { return uikittest::subviewsOfType<SendFlowerTaskWallCell>(wall()); }
    SendFlowerTaskWallCell* cardOf(std::uint64_t uid) const
    {
        for (SendFlowerTaskWallCell* card : cards())
            if (!card->isHidden() && card->peoplePortrait() && card->peoplePortrait()->_id == uid)
                return card;
        return nullptr;
    }
    QList<NotifyHUD*> toasts() const { return uikittest::subviewsOfType<NotifyHUD>(window.get()); }
    QStringList toastTexts() const
    {
        QStringList texts;
        for (NotifyHUD* toast : toasts())
            texts << toast->text();
        return texts;
    }
    QList<std::uint64_t> wallUids() const
    {
        QList<std::uint64_t> uids;
        for (const std::any& photo : wall()->arrayPhotoInfo())
            uids << std::any_cast<YbQXPeoplePortraitPtr>(photo)->_id;
        return uids;
    }
    void answerTip(const HttpResponse& reply)
    {
        QMutexLocker lock(&m_tipMutex);
        m_tipReply = reply;
    }

private:
    // Declared before the server, whose thread answers with them until it stops.
    QMutex m_tipMutex;
    HttpResponse m_tipReply = HttpResponse::json(QJsonObject{{u"msg"_s, u"每天给同学送花，还能得到积分"_s}});

protected:
    BackpackRequestRecorder recorder;
    std::shared_ptr<ScriptedSchoolmates> search = std::make_shared<ScriptedSchoolmates>();
    std::shared_ptr<WallUsers> users = std::make_shared<WallUsers>(*search);
    std::shared_ptr<RecordingFlowerHomes> homes = std::make_shared<RecordingFlowerHomes>();
    UINavigationController* navigation = nullptr; // owned by the window
    SendFlowerTaskViewController* screen = nullptr; // owned by the navigation stack
};

TEST_F(SendFlowerTaskViewControllerTest, TheWallPagesThirtySixAtATimeUntilAShortPage)
{
    struct Case {
        const char* name;
        int schoolmates;
        QList<std::uint64_t> offsets; // asked, in order, scrolling to the end after each page
        qsizetype shown;
        bool hint;
    } const cases[] = {
        {"36, 36 and 10", 82, {0, 36, 72}, 82, false},
        {"exactly one page, then an empty one", 36, {0, 36}, 36, false},
        {"an empty first page", 0, {0}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        search->forgetAsked();
        search->schoolmates = schoolmatesFrom(kFirstSchoolmate, c.schoolmates);
        open();
        for (int page = 1; page <= int(c.offsets.size()); ++page) {
            ASSERT_TRUE(settled(page)) << "page " << page;
            scrollToEnd();
        }
        scrollToEnd();
        advance(500ms);
        QList<std::uint64_t> offsets;
        for (const ScriptedSchoolmates::Asked& asked : search->asked())
            offsets << asked.offset;
        EXPECT_EQ(offsets, c.offsets) << "no page after the last";
        EXPECT_TRUE(search->asked().first().resetCache) << "the wall's first page rebuilds the cache";
        if (search->asked().size() > 1) {
            EXPECT_FALSE(search->asked().at(1).resetCache);
        }
        EXPECT_EQ(wall()->photoCount(), c.shown);
        EXPECT_TRUE(wall()->bComplete());
        EXPECT_TRUE(wall()->loadingView()->isHidden());
        const QList<NotifyHUD*> hints = toasts();
        ASSERT_EQ(hints.size(), c.hint ? 1 : 0);
        if (c.hint) {
            EXPECT_EQ(hints.first()->text(), text("YbQXPhotoFlowView_hub_Msg_NoThePerson"));
            EXPECT_EQ(hints.first()->frame().width(), 140);
        }
        navigation->popViewControllerAnimated(false);
        advance(3s); // the hint goes
    }
}

TEST_F(SendFlowerTaskViewControllerTest, APageWithPeopleMissingFromTheStoreNeitherRepeatsNorEndsThePaging)
{
    search->schoolmates = schoolmatesFrom(kFirstSchoolmate, 50);
    users->unknown = {kFirstSchoolmate + 3, kFirstSchoolmate + 35};
    open();
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(wall()->photoCount(), 34);
    EXPECT_FALSE(wall()->bComplete()) << "the search found a whole page";
    scrollToEnd();
    ASSERT_TRUE(settled(2));
    EXPECT_EQ(search->asked().at(1).offset, 36u) << "after everyone found, also those left out";
    EXPECT_EQ(wall()->photoCount(), 48);
    const QList<std::uint64_t> shown = wallUids();
    EXPECT_EQ(QSet<std::uint64_t>(shown.begin(), shown.end()).size(), 48) << "no card twice";
    EXPECT_TRUE(wall()->bComplete());
}

TEST_F(SendFlowerTaskViewControllerTest, OwnAndRobotCardsHaveNoSendButton)
{
    search->schoolmates = QList<std::uint64_t>{BackpackRequestRecorder::kMe} + kRobots + schoolmatesFrom(kFirstSchoolmate, 2);
    open();
    ASSERT_TRUE(settled(1));
    for (std::uint64_t uid : search->schoolmates) {
        SendFlowerTaskWallCell* card = cardOf(uid);
        ASSERT_TRUE(card) << uid;
        const bool givable = uid >= kFirstSchoolmate && uid < kFirstSchoolmate + 2;
        EXPECT_EQ(card->btnSendFlower()->isHidden(), !givable) << uid;
        // An avatar card: 7 + 90 + 3 + 16 + 2 + 16, and 52 below the class.
        EXPECT_EQ(card->frame().height(), 186) << uid;
        EXPECT_EQ(card->portraitImage()->frame(), QRectF(7, 7, 90, 90));
    }
    EXPECT_EQ(cardOf(kFirstSchoolmate)->nameLbl()->text(), u"同学0"_s);
}

TEST_F(SendFlowerTaskViewControllerTest, AsATaskACardOpensTheHomePageAndTheButtonTheFlowerSheet)
{
    search->schoolmates = schoolmatesFrom(kFirstSchoolmate, 3);
    BackpackCache::instance().setFlowerLeftNum(5);
    open();
    ASSERT_TRUE(settled(1));
    uikittest::tapView(cardOf(kFirstSchoolmate + 1)->visit2HomePageBtn());
    advance(500ms);
    EXPECT_EQ(homes->opened, QStringList{u"600001 同学1"_s});
    navigation->popViewControllerAnimated(false);
    advance(100ms);

    uikittest::tapView(cardOf(kFirstSchoolmate + 2)->btnSendFlower());
    advance(500ms);
    ASSERT_EQ(screen->childViewControllers().size(), 1);
    auto* sheet = dynamic_cast<SendFlowerViewController*>(screen->childViewControllers().first());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->qwSendToId, kFirstSchoolmate + 2);
    EXPECT_EQ(sheet->itemid, 0) << "plain flowers, by type";
    EXPECT_EQ(sheet->flowerNumber(), 5);
}

TEST_F(SendFlowerTaskViewControllerTest, WithABackpackItemTheButtonGivesThatItemAndACardOpensNothing)
{
    struct Case {
        std::int64_t packNum;
        bool sheet;
    } const cases[] = {{0, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packNum);
        search->schoolmates = schoolmatesFrom(kFirstSchoolmate, 2);
        MyItemList item;
        item.itemid = 777;
        item.itemtype = 20001;
        item.pack_num = c.packNum;
        open(item);
        ASSERT_TRUE(waitAdvancing([&] { return cardOf(kFirstSchoolmate) != nullptr; }));
        uikittest::tapView(cardOf(kFirstSchoolmate)->visit2HomePageBtn());
        advance(500ms);
        EXPECT_TRUE(homes->opened.isEmpty());
        EXPECT_EQ(navigation->topViewController(), screen);

        uikittest::tapView(cardOf(kFirstSchoolmate)->btnSendFlower());
        advance(500ms);
        const QList<UIViewController*> children = screen->childViewControllers();
        ASSERT_EQ(children.size(), c.sheet ? 1 : 0);
        if (c.sheet) {
            auto* sheet = dynamic_cast<SendFlowerViewController*>(children.first());
            ASSERT_TRUE(sheet);
            EXPECT_EQ(sheet->flowerNumber(), 3) << "1 to the item's count";
            EXPECT_EQ(sheet->itemid, 777);
            EXPECT_EQ(sheet->qwSendToId, kFirstSchoolmate);
            EXPECT_EQ(sheet->view()->frame(), screen->view()->bounds());
        } else {
            EXPECT_TRUE(toastTexts().contains(text("SendFlowerViewController_alert_msg_NoFlower")));
        }
        navigation->popViewControllerAnimated(false);
        advance(3s);
    }
}

TEST_F(SendFlowerTaskViewControllerTest, TheSearchBarSearchesAKeywordAndBlanksCloseIt)
{
    search->schoolmates = schoolmatesFrom(kFirstSchoolmate, 10);
    search->lis = {kFirstSchoolmate + 4, kFirstSchoolmate + 7};
    open();
    ASSERT_TRUE(settled(1));
    EXPECT_FALSE(screen->searchView()) << "made on first use";
    screen->rightHeaderButtonClick(nullptr);
    ASSERT_TRUE(screen->searchView());
    EXPECT_FALSE(screen->searchView()->isHidden());
    EXPECT_TRUE(screen->navigationHeader()->headerView()->isHidden());
    EXPECT_TRUE(screen->bCancelBtn());

    struct Step {
        const char* typed;
        const char* title;
        bool clearShown;
    } const steps[] = {{"   ", "Common_msg_Cancel", false}, {" 李 ", "RecentListView_search_Placeholder", true}};
    for (const Step& step : steps) {
        screen->searchTextField()->setText(QString::fromUtf8(step.typed));
        screen->textFieldDidChange(screen->searchTextField());
        EXPECT_EQ(screen->searchBtn()->titleForState(UIControlStateFlag::Normal), text(step.title)) << step.typed;
        EXPECT_EQ(screen->searchClearBtn()->isHidden(), !step.clearShown) << step.typed;
        EXPECT_EQ(screen->searchImageView()->isHidden(), step.clearShown) << step.typed;
    }
    uikittest::tapView(screen->searchBtn());
    ASSERT_TRUE(settled(2));
    EXPECT_EQ(search->asked().last().keyword, u"李"_s) << "trimmed";
    EXPECT_EQ(wallUids(), (QList<std::uint64_t>{kFirstSchoolmate + 4, kFirstSchoolmate + 7}));
    EXPECT_EQ(screen->searchBtn()->titleForState(UIControlStateFlag::Normal), text("Common_msg_Cancel"));
    EXPECT_TRUE(screen->bCancelBtn()) << "the next press closes the search";
    uikittest::saveGalleryImage(u"backpack_send_flower_wall_search.png"_s);

    uikittest::tapView(screen->searchBtn());
    ASSERT_TRUE(settled(3));
    EXPECT_TRUE(screen->searchView()->isHidden());
    EXPECT_FALSE(screen->navigationHeader()->headerView()->isHidden());
    EXPECT_TRUE(screen->searchTextField()->text().isEmpty());
    EXPECT_TRUE(search->asked().last().keyword.isEmpty());
    EXPECT_EQ(wall()->photoCount(), 10) << "everyone again";

    // Blanks only: the button stays in its closing mode.
    screen->rightHeaderButtonClick(nullptr);
    screen->searchTextField()->setText(u"  "_s);
    screen->textFieldDidChange(screen->searchTextField());
    uikittest::tapView(screen->searchBtn());
    ASSERT_TRUE(settled(4));
    EXPECT_TRUE(screen->searchView()->isHidden());
    EXPECT_TRUE(search->asked().last().keyword.isEmpty());
    EXPECT_EQ(wall()->photoCount(), 10);
}

TEST_F(SendFlowerTaskViewControllerTest, ASearchDuringAPageRequestShowsOnlyTheNewKeywordsPeople)
{
    search->schoolmates = schoolmatesFrom(kFirstSchoolmate, 40);
    search->lis = {kFirstSchoolmate + 1};
    search->hold();
    open();
    ASSERT_TRUE(waitAdvancing([&] { return search->isWaiting(); }));
    screen->rightHeaderButtonClick(nullptr);
    screen->searchTextField()->setText(u"李"_s);
    screen->textFieldDidChange(screen->searchTextField());
    uikittest::tapView(screen->searchBtn());
    EXPECT_TRUE(wall()->isLoading()) << "the search asks at once";
    search->release();
    ASSERT_TRUE(settled(2));
    advance(500ms);
    EXPECT_EQ(search->asked().last().keyword, u"李"_s);
    EXPECT_EQ(wallUids(), QList<std::uint64_t>{kFirstSchoolmate + 1});
    EXPECT_EQ(wall()->searchCondition().offset, 1u) << "the earlier page moved nothing";
    EXPECT_TRUE(wall()->bComplete());
}

TEST_F(SendFlowerTaskViewControllerTest, ClosingTheScreenDuringAPageRequestDropsItsReply)
{
    search->schoolmates = schoolmatesFrom(kFirstSchoolmate, 5);
    search->hold();
    open();
    ASSERT_TRUE(waitAdvancing([&] { return search->isWaiting(); }));
    navigation->popViewControllerAnimated(false);
    advance(100ms);
    screen = nullptr;
    search->release();
    ASSERT_TRUE(waitAdvancing([&] { return !search->isWaiting(); }));
    advance(500ms); // the reply's main-queue step finds no wall
    EXPECT_EQ(search->asked().size(), 1);
}

TEST_F(SendFlowerTaskViewControllerTest, TheTipSizesItsBackgroundAndMovesTheWallAFailureKeepsFifty)
{
    search->schoolmates = schoolmatesFrom(kFirstSchoolmate, 1);
    open();
    ASSERT_TRUE(waitAdvancing([&] { return !screen->isTipLoading(); }));
    EXPECT_EQ(screen->tipLabel()->text(), u"每天给同学送花，还能得到积分"_s);
    const QRectF background = screen->tipBgImgView()->frame();
    EXPECT_EQ(background.height(), screen->tipLabel()->sizeThatFits(QSizeF(300, 0)).height() + 20);
    EXPECT_EQ(screen->tipLabel()->frame().height(), background.height());
    EXPECT_EQ(wall()->frame().top(), background.bottom());
    EXPECT_EQ(wall()->frame().bottom(), screen->view()->bounds().bottom());
    navigation->popViewControllerAnimated(false);
    advance(100ms);

    answerTip(HttpResponse::json(QJsonObject{{u"msg"_s, u"鲜花服务忙"_s}}, 503));
    open();
    ASSERT_TRUE(waitAdvancing([&] { return !screen->isTipLoading(); }));
    EXPECT_TRUE(toastTexts().contains(u"鲜花服务忙"_s));
    EXPECT_EQ(screen->tipBgImgView()->frame().height(), SendFlowerTaskViewController::kTipHeight);
    EXPECT_TRUE(screen->tipLabel()->text().isEmpty());
}

TEST_F(SendFlowerTaskViewControllerTest, TheModuleObjectMakesTheWallAsATask)
{
    BackPackModuleInterface module;
    std::unique_ptr<UIViewController> made(module.createSendFlowerTaskViewController());
    auto* wallScreen = dynamic_cast<SendFlowerTaskViewController*>(made.get());
    ASSERT_TRUE(wallScreen);
    EXPECT_FALSE(wallScreen->flowerItem());
}

} // namespace

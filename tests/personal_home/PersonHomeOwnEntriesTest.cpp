// The home page's points and flower entries with fakes of the points and backpack modules: what
// each page shows and opens by whose page it is, the level's arithmetic, and the points, flower
// and draw notices an open page follows.
#include "HomeScreenEnvironment.h"

#include "personal_home/FlowerMessageArea.h"
#include "personal_home/LotteryScreens.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/controller/PersonHomeOwnEntries.h"
#include "personal_home/controller/PersonHomeSelfEditing.h"
#include "personal_home/controller/PersonHomeViewController.h"

#include "backpack/core/BackPackInterface.h"
#include "backpack/core/FlowerNotifications.h"
#include "experience/core/ExperienceInterfaceInstance.h"
#include "experience/core/ExperienceNotifications.h"
#include "experience/core/UserLevelInfo.h"
#include "shell/core/InterfaceFactory.h"

#include "ui_framework/view/ZqMeterView.h"

#include "uikit/UIControl.h"
#include "uikit/UILabel.h"

#include "platform/NotificationCenter.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace person_home_own_entries_test {

UserLevelInfo levelOf(quint64 uid, std::int16_t level, std::uint64_t min, std::uint64_t max, std::uint64_t total,
                      std::uint64_t money = 0, std::uint16_t draws = 0)
{
    UserLevelInfo info;
    info.swResultCode = 200;
    info.qwUid = uid;
    info.levelInfo = IntegralILevel(level, min, max);
    info.qwTotalExp = total;
    info.qwTotalMoney = money;
    info.swCurLotteryCount = draws;
    return info;
}

// Answers each user's points from a table (on the background queue) and records the screens
// asked for.
class TablePoints : public ExperienceInterfaceInstance {
public:
    std::shared_ptr<RequestResult> getSignInUserInfo(const QVariant& parameters) override
    {
        const quint64 uid = parameters.toMap().value(u"uid"_s).toULongLong();
        std::lock_guard lock(mutex);
        ++asked;
        if (!levels.contains(uid))
            return RequestResult::requestResultWithResponsCode(500, QVariant());
        return RequestResult::requestResultWithResponsCode(200, QVariant::fromValue(levels.value(uid)));
    }
    UIViewController* moreScoreViewControllerWithAvatarImage(const UIImage&, const QString& lever, const QString& grade,
                                                             double progress) override
    {
        moreScore << u"%1 %2 %3"_s.arg(lever, grade).arg(progress);
        return new UIViewController;
    }
    UIViewController* singnInViewController() override
    {
        ++signIns;
        return new UIViewController;
    }

    std::mutex mutex;
    QHash<quint64, UserLevelInfo> levels; // set before the page asks
    int asked = 0;
    QStringList moreScore;
    int signIns = 0;
};

// Answers each user's received flowers at once and records the screens asked for.
class TableFlowers : public BackPackInterface {
public:
    BackpackNetRequest::OperationPtr getUserFlowerInfoWithUid(std::uint64_t uid,
                                                              BackpackNetRequest::OperationBlock<FlowerInfo> block) override
    {
        FlowerInfo info;
        info.flowerReceiveCount = received.value(uid);
        info.textMessage = messages.value(uid);
        platform::DispatchQueue::main()->async([block, info] { block(nullptr, QString(), true, info); });
        return nullptr;
    }
    UIViewController* createFlowersManageViewController() override { return made(u"manage"_s); }
    UIViewController* createFlowerReceiveRankViewControllerWithUid(std::uint64_t uid, const QString& name) override
    {
        return made(u"rank %1 %2"_s.arg(uid).arg(name));
    }
    UIViewController* createBackPackViewController() override { return made(u"backpack"_s); }
    void sendFlowerWithUid(std::uint64_t uid, const QString& name, const QString&, UIViewController* parent,
                           std::function<void()>) override
    {
        asked << u"give %1 %2"_s.arg(uid).arg(name);
        sheetParents << parent;
    }
    UIViewController* createFlowersManageViewControllerForSelecteOtherTab(int tab) override
    {
        return made(u"manage tab %1"_s.arg(tab));
    }
    UIViewController* made(const QString& what)
    {
        asked << what;
        return new UIViewController;
    }

    QHash<quint64, std::int64_t> received;
    QHash<quint64, QString> messages;
    QStringList asked;
    QList<UIViewController*> sheetParents;
};

// A message view that is a plain control: a tap is the tap on an empty message; it keeps the
// text of the record it was given.
class PlainFlowerMessages : public FlowerMessageArea {
public:
    UIView* createHomePageMessageView(const QRectF& frame, std::uint64_t, std::function<void()> emptyTapped) override
    {
        auto* view = new UIControl(frame);
        view->addAction(UIControlEvent::TouchUpInside, [emptyTapped](UIControl*, UIEvent*) {
            if (emptyTapped)
                emptyTapped();
        });
        return view;
    }
    void showFlowerInfo(UIView* view, const FlowerInfo& info) override { shown.insert(view, info.textMessage); }

    QHash<UIView*, QString> shown;
};

class Lottery : public LotteryScreens {
public:
    bool hasLottery() const override { return true; }
    UIViewController* createLotteryViewController() override { return new UIViewController; }
};

class PersonHomeOwnEntriesTest : public HomeScreenEnvironment {
protected:
    void SetUp() override
    {
        HomeScreenEnvironment::SetUp();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kExperienceInterface, [this] { return points; });
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kBackPackInterface, [this] { return flowers; });
        LotteryScreens::install(std::make_shared<Lottery>());
        points->levels.insert(kZhangLei, levelOf(kZhangLei, 2, 100, 300, 150, 42, 3));
        points->levels.insert(kAnotherUser, levelOf(kAnotherUser, 4, 600, 1000, 900, 7));
        flowers->received = {{kZhangLei, 128}, {kAnotherUser, 9}};
    }
    void TearDown() override
    {
        LotteryScreens::install(nullptr);
        HomeScreenEnvironment::TearDown();
    }

    PersonHomeViewController* shownHomeOf(quint64 uid)
    {
        auto* page = dynamic_cast<PersonHomeViewController*>(PersonalHomeInterfaceInstance().createYbQXVwCtrlPeopleHome(uid, QString()));
        EXPECT_TRUE(page);
        push(page);
        settle();
        return page;
    }
    // Taps the control and goes back: whether a screen came on top.
    bool tapOpens(UIControl* control, PersonHomeViewController* page)
    {
        uikittest::tapView(control);
        settle();
        const bool opened = topScreen() != page;
        if (opened) {
            navigation->popViewControllerAnimated(false);
            settle();
        }
        return opened;
    }

    std::shared_ptr<TablePoints> points = std::make_shared<TablePoints>();
    std::shared_ptr<TableFlowers> flowers = std::make_shared<TableFlowers>();
};

TEST_F(PersonHomeOwnEntriesTest, EachPageShowsItsOwnersPointsAndFlowersAndOpensByWhosePageItIs)
{
    struct Case {
        const char* name;
        quint64 owner;
        QString level, grade, coins, flowers;
        double progress;
        QStringList strip;
        bool levelOpens;
        bool flowerRanking; // else flower management
    };
    const Case cases[] = {
        {"one's own page", kZhangLei, u"LV.2"_s, u"50"_s, u"金币 42"_s, u"鲜花 128"_s, 0.25,
         {u"鲜花 128"_s, u"签到"_s, u"发微博"_s, u"话题标签"_s, u"背包"_s}, true, false},
        {"another's page", kAnotherUser, u"LV.4"_s, u"300"_s, u"金币 7"_s, u"鲜花 9"_s, 0.75, {u"鲜花 9"_s, u"送花"_s}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flowers->asked.clear();
        points->moreScore.clear();
        PersonHomeViewController* page = shownHomeOf(c.owner);
        PersonHomeOwnEntries* entries = page->ownEntries();
        EXPECT_EQ(entries->levelLabel()->text(), c.level);
        EXPECT_EQ(entries->gradeLabel()->text(), c.grade);
        EXPECT_DOUBLE_EQ(entries->levelMeter()->progress(), c.progress);
        EXPECT_EQ(entries->coinsLabel()->text(), c.coins);
        EXPECT_EQ(entries->flowersLabel()->text(), c.flowers);
        EXPECT_EQ(entries->entryTitles(), c.strip);
        EXPECT_EQ(page->selfEditing() != nullptr, c.levelOpens) << "the avatar and signature edit only oneself";

        EXPECT_EQ(tapOpens(entries->levelEntry(), page), c.levelOpens);
        EXPECT_EQ(points->moreScore, c.levelOpens ? QStringList{u"2 50 0.25"_s} : QStringList{});
        EXPECT_TRUE(tapOpens(entries->flowersEntry(), page));
        const QString flowerScreen =
            c.flowerRanking ? u"rank %1 %2"_s.arg(c.owner).arg(page->nameLabel()->text()) : u"manage"_s;
        EXPECT_EQ(flowers->asked, QStringList{flowerScreen});
        EXPECT_EQ(entries->sendFlowerEntry() != nullptr, c.flowerRanking) << "flowers are given to another";
        if (UIControl* give = entries->sendFlowerEntry()) {
            EXPECT_FALSE(tapOpens(give, page)) << "the sheet lies over the page";
            EXPECT_EQ(flowers->asked.last(), u"give %1 %2"_s.arg(c.owner).arg(page->nameLabel()->text()));
            EXPECT_EQ(flowers->sheetParents, QList<UIViewController*>{page});
        }
    }
}

TEST_F(PersonHomeOwnEntriesTest, OnesOwnStripOpensTheSignInAndTheBackpackAndTheDrawRowShowsTheDrawsLeft)
{
    PersonHomeViewController* page = shownHomeOf(kZhangLei);
    PersonHomeOwnEntries* entries = page->ownEntries();
    ASSERT_EQ(entries->entries().size(), 5);
    EXPECT_TRUE(tapOpens(entries->entries().at(1), page));
    EXPECT_EQ(points->signIns, 1);
    EXPECT_TRUE(tapOpens(entries->entries().at(4), page));
    EXPECT_EQ(flowers->asked, QStringList{u"backpack"_s});
    // Without the microblog module its two entries open nothing.
    EXPECT_FALSE(tapOpens(entries->entries().at(2), page));
    EXPECT_FALSE(tapOpens(entries->entries().at(3), page));

    ASSERT_TRUE(entries->lotteryCountLabel());
    EXPECT_EQ(entries->lotteryCountLabel()->text(), u"剩余 3 次"_s);
    platform::NotificationCenter::defaultCenter().post(u"LotteryViewController_Leave_FlashCount"_s, std::int64_t(1));
    EXPECT_EQ(entries->lotteryCountLabel()->text(), u"剩余 1 次"_s) << "the draw screen's count as it closes";
    EXPECT_FALSE(shownHomeOf(kAnotherUser)->ownEntries()->lotteryCountLabel()) << "no draw row on another's page";
}

TEST_F(PersonHomeOwnEntriesTest, TheLevelsArithmeticHoldsItsMeterWithinTheLevel)
{
    struct Case {
        const char* name;
        UserLevelInfo info;
        QString grade;
        double progress;
    };
    const Case cases[] = {
        {"at the level's start", levelOf(kZhangLei, 3, 300, 600, 300), u"0"_s, 0},
        {"just below the next", levelOf(kZhangLei, 3, 300, 600, 599), u"299"_s, 299.0 / 300.0},
        {"the top level has no span", levelOf(kZhangLei, 20, 19000, 19000, 19500), u"500"_s, 0},
        {"behind its level's start", levelOf(kZhangLei, 3, 300, 600, 250), u"-50"_s, 0},
        {"past its level's end", levelOf(kZhangLei, 3, 300, 600, 700), u"400"_s, 1},
    };
    PersonHomeOwnEntries* entries = shownHomeOf(kZhangLei)->ownEntries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entries->showLevelInfo(c.info);
        EXPECT_EQ(entries->gradeLabel()->text(), c.grade);
        EXPECT_DOUBLE_EQ(entries->levelMeter()->progress(), c.progress);
    }
}

TEST_F(PersonHomeOwnEntriesTest, AnOpenPageFollowsThePointsAndFlowerNoticesOfItsOwnerOnly)
{
    PersonHomeViewController* own = shownHomeOf(kZhangLei);
    PersonHomeViewController* another = shownHomeOf(kAnotherUser);
    auto& centre = platform::NotificationCenter::defaultCenter();

    centre.post(ChangeSignInUserInfoByGetScore, levelOf(kZhangLei, 3, 300, 600, 450, 50));
    EXPECT_EQ(own->ownEntries()->levelLabel()->text(), u"LV.3"_s);
    EXPECT_EQ(own->ownEntries()->coinsLabel()->text(), u"金币 50"_s);
    EXPECT_EQ(another->ownEntries()->levelLabel()->text(), u"LV.4"_s) << "not its owner's points";

    centre.post(kSendFlowerNotifyPersonSendFlowerInfoUpdated,
                QVariantMap{{u"sendToId"_s, QVariant::fromValue<quint64>(kAnotherUser)},
                            {u"flowerReceiveNum"_s, QVariant::fromValue<qint64>(12)}});
    EXPECT_EQ(another->ownEntries()->flowersLabel()->text(), u"鲜花 12"_s);
    EXPECT_EQ(own->ownEntries()->flowersLabel()->text(), u"鲜花 128"_s) << "flowers given to someone else";

    // A changed experience asks again: both pages take their owners' new figures.
    int asked = 0;
    {
        std::lock_guard lock(points->mutex);
        points->levels.insert(kZhangLei, levelOf(kZhangLei, 5, 1000, 1500, 1200));
        asked = points->asked;
    }
    centre.post(Notification_Experience_Changed, std::any());
    settle();
    std::lock_guard lock(points->mutex);
    EXPECT_EQ(points->asked, asked + 2);
    EXPECT_EQ(own->ownEntries()->levelLabel()->text(), u"LV.5"_s);
}

TEST_F(PersonHomeOwnEntriesTest, TheOwnersFlowerMessageShowsAndItsEmptyTapOpensOnesOwnMessageSettingsOnly)
{
    const auto messages = std::make_shared<PlainFlowerMessages>();
    FlowerMessageArea::install(messages);
    flowers->messages = {{kZhangLei, u"谢谢送花"_s}, {kAnotherUser, u"你好"_s}};
    struct Case {
        const char* name;
        quint64 owner;
        QString message;
        QStringList opened;
    };
    const Case cases[] = {
        {"one's own page", kZhangLei, u"谢谢送花"_s, {u"manage tab 2"_s}},
        {"another's page: not the viewer's settings", kAnotherUser, u"你好"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flowers->asked.clear();
        PersonHomeViewController* page = shownHomeOf(c.owner);
        auto* view = dynamic_cast<UIControl*>(page->ownEntries()->flowerMessageView());
        ASSERT_TRUE(view);
        EXPECT_EQ(messages->shown.value(view), c.message);
        EXPECT_EQ(tapOpens(view, page), !c.opened.isEmpty());
        EXPECT_EQ(flowers->asked, c.opened);
    }

    // One's own message saved elsewhere: the page asks for its record again.
    PersonHomeViewController* own = shownHomeOf(kZhangLei);
    flowers->messages[kZhangLei] = u"新的留言"_s;
    platform::NotificationCenter::defaultCenter().post(kSendFlowerNotifySetSendFlowerMessageSuccess, std::any());
    settle();
    EXPECT_EQ(messages->shown.value(own->ownEntries()->flowerMessageView()), u"新的留言"_s);
    FlowerMessageArea::install(nullptr);
}

} // namespace person_home_own_entries_test

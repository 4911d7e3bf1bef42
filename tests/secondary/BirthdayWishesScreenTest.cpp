// The birthday wishes screen against the stand-in backend, driven offscreen as a finger would:
// the day's birthday users under the server's date and lunar date with the tip line; a wish
// (the button held until the reply, the count from the backend, the heart, one notice with its
// values), a wish that earns experience dropping one of three tips whose button opens the
// earn-points screen; refusals and failures as toasts; a reply that comes after the card was
// reused or the screen closed; the home page's banner notices; a card's home page and gift;
// an empty list and a failed one. Gallery pictures of the wall and the drop-down.
#include "BirthdayScreenStage.h"

#include "secondary/birthday_wishes/BirthdayWishesInterfaceInstance.h"
#include "secondary/birthday_wishes/controller/BirthdayWishesViewController.h"
#include "secondary/birthday_wishes/helper/BirthdayWishesHelper.h"
#include "secondary/birthday_wishes/net/BirthdayWishesRequestManager.h"

#include "backpack/core/BackPackInterface.h"
#include "experience/core/ExperienceInterfaceInstance.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "testbackend/StandInBackend.h"
#include "testsupport/Wait.h"
#include "ui_framework/alert/DropDownAlertView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"
#include "uikittest/UIKitTestSupport.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kWishedAlready = 100002; // 王刚, birthday today
constexpr quint64 kTomorrow = 100003; // 李晓彤
constexpr quint64 kInTwoDays = 100004; // 刘娜

const QString kListPath = u"/ajax/birthday/birthuserlist"_s;
const QString kBlessPath = u"/ajax/birthday/bless"_s;

struct RecordingHomes : PersonalHomeInterfaceInstance {
    QList<std::pair<std::uint64_t, QString>> asked;
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name) override
    {
        asked.append({uid, name});
        return ZqBaseViewController::create<ZqBaseViewController>();
    }
};

struct RecordingBackpack : BackPackInterface {
    struct Sheet {
        std::uint64_t uid;
        QString name;
        UIViewController* parent;
        SendFlowerViewControllerDelegate* delegate;
    };
    QList<Sheet> sheets;
    void sendFlowerWithUid(std::uint64_t uid, const QString& name, UIViewController* parent,
                           SendFlowerViewControllerDelegate* delegate) override
    {
        sheets.append({uid, name, parent, delegate});
    }
};

struct ScoreScreenMaker : ExperienceInterfaceInstance {
    QPointer<UIViewController> made;
    UIViewController* getScoreViewController() override
    {
        made = ZqBaseViewController::create<ZqBaseViewController>();
        return made;
    }
};

class BirthdayWishesScreenTest : public BirthdayScreenStage {
protected:
    void SetUp() override
    {
        BirthdayScreenStage::SetUp();
        InterfaceFactory& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kPersonalHomeInterface, [this] { return homes; });
        registry.registerCreator(InterfaceFactory::kBackPackInterface, [this] { return backpack; });
        registry.registerCreator(InterfaceFactory::kExperienceInterface, [this] { return points; });
        m_wallNotices = platform::NotificationCenter::defaultCenter().addObserver(
            BirthdayWishesViewController::kBlessChangedInBirthdayWishesWall,
            [this](const platform::Notification& note) { wallNotices << note.userInfo; });
    }
    void TearDown() override
    {
        m_wallNotices.reset();
        BirthdayScreenStage::TearDown();
    }

    // The wishes screen from the registered face, pushed, its list answered.
    BirthdayWishesViewController* showScreen(std::function<quint32()> random = {})
    {
        const auto face = BirthdayWishesInterface::birthdayWishesInterface();
        auto* screen = dynamic_cast<BirthdayWishesViewController*>(face->createBirthdayWishesViewController());
        EXPECT_TRUE(screen);
        if (!screen)
            return nullptr;
        if (random)
            screen->setRandomSource(std::move(random));
        navigation->pushViewController(screen, false);
        EXPECT_TRUE(eventually([screen] { return screen->loadingView()->isHidden(); }));
        settle();
        return screen;
    }
    bool toastShown(const QString& text)
    {
        return eventually([text] { return shownToasts().contains(text); });
    }
    static BirthdayWishesWallCell* cardOf(BirthdayWishesViewController* screen, quint64 uid)
    {
        BirthdayWishesWall* wall = screen->birthdayWishesWall();
        return wall->findInVisibleCellWithBirthUser(wall->findInArrPhotoInfoWithUid(uid));
    }
    QJsonObject birthUserOnServer(quint64 uid)
    {
        std::optional<BirthdayUserInfo> info;
        inBackground([&] { info = BirthdayWishesRequestManager::sharedManager()->getBirthUserInfo({{u"uid"_s, uid}}); });
        EXPECT_TRUE(info);
        return info && info->data ? QJsonObject{{u"blesscount"_s, qint64(info->data->blessCount)},
                                                {u"isblessed"_s, info->data->isBlessed}}
                                  : QJsonObject();
    }

    std::shared_ptr<RecordingHomes> homes = std::make_shared<RecordingHomes>();
    std::shared_ptr<RecordingBackpack> backpack = std::make_shared<RecordingBackpack>();
    std::shared_ptr<ScoreScreenMaker> points = std::make_shared<ScoreScreenMaker>();
    QList<QVariantMap> wallNotices;

private:
    platform::ObserverToken m_wallNotices;
};

} // namespace

TEST_F(BirthdayWishesScreenTest, TheWindowsBirthdayUsersShowUnderTheServersDateAndLunarDate)
{
    std::optional<BirthUserListModel> list;
    inBackground([&] { list = BirthdayWishesRequestManager::sharedManager()->getUserListInBirth(); });
    ASSERT_TRUE(list && list->birthUsers);
    BirthdayWishesViewController* screen = showScreen();
    ASSERT_TRUE(screen);

    const QDateTime serverDay = QDateTime::fromSecsSinceEpoch(list->qwUpdateTime);
    EXPECT_EQ(screen->dateLabel()->text(), serverDay.toString(u"M月d日"_s));
    EXPECT_EQ(screen->launchDateLabel()->text(), u"农历"_s + BirthdayWishesHelper::getLunarStringWithDate(serverDay));
    EXPECT_EQ(screen->tipMessageLabel()->text(), list->strTip);
    EXPECT_FALSE(screen->tipMessageLabel()->text().isEmpty());

    BirthdayWishesWall* wall = screen->birthdayWishesWall();
    ASSERT_EQ(wall->photoCount(), list->birthUsers->size());
    for (quint64 uid : {kWishedAlready, kTomorrow, kInTwoDays})
        EXPECT_TRUE(wall->findInArrPhotoInfoWithUid(uid)) << uid;
    EXPECT_FALSE(wall->findInArrPhotoInfoWithUid(100008)); // three days away
    // 张磊 wished 王刚 today: the heart and the gift in place of the wish button.
    BirthdayWishesWallCell* wished = cardOf(screen, kWishedAlready);
    ASSERT_TRUE(wished);
    EXPECT_TRUE(wished->btnSendWish()->isHidden());
    EXPECT_FALSE(wished->mBtnSendGift()->isHidden());
    for (YbQXViewPhotoWallCell* cell : wall->arrayPhotoWallCell())
        EXPECT_EQ(cell->frame().width(), 104);
    uikittest::saveGalleryImage(u"birthday_wishes_wall.png"_s);
}

TEST_F(BirthdayWishesScreenTest, AWishHoldsItsButtonUntilTheReplyThenShowsTheBackendsCountAndTellsTheBanner)
{
    const qint64 before = birthUserOnServer(kTomorrow).value(u"blesscount"_s).toInteger();
    BirthdayWishesViewController* screen = showScreen();
    ASSERT_TRUE(screen);
    BirthdayWishesWallCell* card = cardOf(screen, kTomorrow);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->birthUser()->qwBlessCount, before);

    uikittest::tapView(card->btnSendWish());
    EXPECT_FALSE(card->btnSendWish()->isEnabled());
    uikittest::tapView(card->btnSendWish()); // a second tap before the reply sends nothing
    ASSERT_TRUE(eventually([card] { return card->btnSendWish()->isEnabled(); }));

    EXPECT_EQ(card->birthUser()->qwBlessCount, before + 1);
    EXPECT_EQ(card->birthUser()->swIsBlessed, 1);
    EXPECT_EQ(card->labWishTimes()->text(), QString::number(before + 1));
    EXPECT_FALSE(card->labWishTimes()->isHidden());
    EXPECT_TRUE(card->btnSendWish()->isHidden());
    EXPECT_FALSE(card->mBtnSendGift()->isHidden());
    EXPECT_TRUE(card->imvHeart()->isAnimating());
    clock->advance(std::chrono::milliseconds(2600));
    EXPECT_FALSE(card->imvHeart()->isAnimating()); // played once
    // 张磊's wish of 王刚 earlier today took the day's experience: no tip drops.
    EXPECT_TRUE(uikittest::subviewsOfType<DropDownAlertView>(screen->view()).isEmpty());

    ASSERT_EQ(wallNotices.size(), 1);
    EXPECT_EQ(wallNotices.first().value(u"uid"_s).toULongLong(), kTomorrow);
    EXPECT_EQ(wallNotices.first().value(u"blessCount"_s).toLongLong(), before + 1);
    EXPECT_EQ(wallNotices.first().value(u"isBlessed"_s).toInt(), 1);

    window->setRootViewController(nullptr);
    ASSERT_TRUE(eventually([] { return pendingDispatchCount() == 0; }));
    const QJsonObject onServer = birthUserOnServer(kTomorrow);
    EXPECT_EQ(onServer.value(u"blesscount"_s).toInteger(), before + 1); // one wish only
    EXPECT_EQ(onServer.value(u"isblessed"_s).toInt(), 1);
}

TEST_F(BirthdayWishesScreenTest, AWishThatEarnsExperienceDropsTheRandomlyChosenTipWhoseButtonOpensTheEarnPointsScreen)
{
    BirthdayWishesViewController* screen = showScreen([] { return quint32(4); }); // 4 % 3: the second tip
    ASSERT_TRUE(screen);
    script(kBlessPath, 200, {{u"code"_s, 200}, {u"msg"_s, u"ok"_s}, {u"uid"_s, qint64(kInTwoDays)},
                             {u"blesscount"_s, 9}, {u"exp"_s, 5}, {u"money"_s, 0}, {u"updatetime"_s, 1}});
    BirthdayWishesWallCell* card = cardOf(screen, kInTwoDays);
    ASSERT_TRUE(card);
    uikittest::tapView(card->btnSendWish());
    ASSERT_TRUE(eventually([screen] { return !uikittest::subviewsOfType<DropDownAlertView>(screen->view()).isEmpty(); }));
    DropDownAlertView* tip = uikittest::subviewsOfType<DropDownAlertView>(screen->view()).first();
    EXPECT_EQ(tip->messageLabel()->text(),
              platform::localizedString(u"BirthdayWishesViewController_finished_wish_tip2"_s));
    ASSERT_TRUE(tip->actionButton());
    EXPECT_EQ(card->labWishTimes()->text(), u"9"_s);
    settle();
    uikittest::saveGalleryImage(u"birthday_wishes_experience_tip.png"_s);

    uikittest::tapView(tip->actionButton());
    ASSERT_TRUE(eventually([this] { return points->made && navigation->topViewController() == points->made; }));
}

TEST_F(BirthdayWishesScreenTest, AFailedOrRefusedWishIsAToastAndChangesNothing)
{
    BirthdayWishesViewController* screen = showScreen();
    ASSERT_TRUE(screen);
    BirthdayWishesWallCell* card = cardOf(screen, kTomorrow);
    ASSERT_TRUE(card);
    const qint64 count = card->birthUser()->qwBlessCount;
    const struct {
        const char* what;
        int status;
        QJsonObject body;
        QString toast;
    } cases[] = {
        {"refused", 200, {{u"code"_s, 409}, {u"msg"_s, u"今天已经祝福过了"_s}}, u"今天已经祝福过了"_s},
        {"no reply", 404, {}, platform::localizedString(u"BirthdayWishesViewController_hub_msg_sendWish_failed"_s)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        script(kBlessPath, c.status, c.body);
        uikittest::tapView(card->btnSendWish());
        EXPECT_TRUE(toastShown(c.toast)) << shownToasts().join(u"|"_s).toStdString();
        EXPECT_TRUE(card->btnSendWish()->isEnabled());
        EXPECT_FALSE(card->btnSendWish()->isHidden());
        EXPECT_EQ(card->birthUser()->qwBlessCount, count);
        EXPECT_EQ(card->birthUser()->swIsBlessed, 0);
        ASSERT_TRUE(eventually([] { return shownToasts().isEmpty(); })); // it would take the next tap
    }
    EXPECT_TRUE(wallNotices.isEmpty());
}

TEST_F(BirthdayWishesScreenTest, AReplyAfterTheCardWasReusedChangesOnlyTheRecord)
{
    control(u"/control/birthdays"_s, {{u"latencyMs"_s, 500}});
    BirthdayWishesViewController* screen = showScreen();
    ASSERT_TRUE(screen);
    BirthdayWishesWall* wall = screen->birthdayWishesWall();
    BirthdayWishesWallCell* card = cardOf(screen, kTomorrow);
    ASSERT_TRUE(card);
    const BirthUserModelPtr wished = card->birthUser();
    uikittest::tapView(card->btnSendWish());
    // The wall lays out again before the reply with as many others, so every card, this one
    // too, shows someone else.
    QList<BirthUserModelPtr> strangers;
    for (qsizetype i = 0; i < wall->photoCount(); ++i) {
        auto stranger = std::make_shared<BirthUserModel>();
        stranger->qwUid = 424242 + i;
        stranger->strUserName = u"路人"_s;
        strangers << stranger;
    }
    wall->setDataArray(strangers);
    ASSERT_TRUE(card->birthUser());
    ASSERT_NE(card->birthUser(), wished);
    ASSERT_TRUE(eventually([wished] { return wished->swIsBlessed == 1; }));
    EXPECT_TRUE(card->btnSendWish()->isEnabled());
    EXPECT_GT(wished->qwBlessCount, 0);
    EXPECT_EQ(card->nameLbl()->text(), u"路人"_s);
    EXPECT_TRUE(card->labWishTimes()->isHidden());
    EXPECT_FALSE(card->btnSendWish()->isHidden());
    EXPECT_FALSE(card->imvHeart()->isAnimating());
}

TEST_F(BirthdayWishesScreenTest, AWishAnsweredAfterTheScreenClosedStillTellsTheBanners)
{
    control(u"/control/birthdays"_s, {{u"latencyMs"_s, 500}});
    BirthdayWishesViewController* screen = showScreen();
    ASSERT_TRUE(screen);
    BirthdayWishesWallCell* card = cardOf(screen, kTomorrow);
    ASSERT_TRUE(card);
    const QPointer<BirthdayWishesViewController> watched(screen);
    uikittest::tapView(card->btnSendWish());
    window->setRootViewController(nullptr);
    ASSERT_TRUE(eventually([&] { return !watched; }));
    ASSERT_TRUE(eventually([this] { return wallNotices.size() == 1; }));
    EXPECT_EQ(wallNotices.first().value(u"uid"_s).toULongLong(), kTomorrow);
    EXPECT_EQ(wallNotices.first().value(u"isBlessed"_s).toInt(), 1);
}

TEST_F(BirthdayWishesScreenTest, ABannersWishRaisesOnlyAHigherCountOfAUserOnTheWall)
{
    BirthdayWishesViewController* screen = showScreen();
    ASSERT_TRUE(screen);
    BirthdayWishesWallCell* card = cardOf(screen, kTomorrow);
    ASSERT_TRUE(card);
    const qint64 count = card->birthUser()->qwBlessCount;
    const struct {
        const char* what;
        quint64 uid;
        qint64 blessCount;
        qint64 expectedCount;
        bool wished;
    } cases[] = {
        {"equal count", kTomorrow, count, count, false},
        {"unknown user", 999999, count + 5, count, false},
        {"higher count", kTomorrow, count + 3, count + 3, true},
        {"lower count", kTomorrow, count + 1, count + 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The home page posts its values as the notice's payload.
        platform::NotificationCenter::defaultCenter().post(
            BirthdayWishesViewController::kBlessChangedInBirthBannerView,
            std::any(QVariantMap{{u"uid"_s, QVariant::fromValue(c.uid)}, {u"blessCount"_s, c.blessCount}, {u"isBlessed"_s, 1}}));
        EXPECT_EQ(card->birthUser()->qwBlessCount, c.expectedCount);
        EXPECT_EQ(card->birthUser()->swIsBlessed == 1, c.wished);
        EXPECT_EQ(card->btnSendWish()->isHidden(), c.wished);
        if (c.expectedCount > 0)
            EXPECT_EQ(card->labWishTimes()->text(), QString::number(c.expectedCount));
        EXPECT_FALSE(card->imvHeart()->isAnimating());
    }
}

TEST_F(BirthdayWishesScreenTest, ACardOpensItsUsersHomePageAndItsGiftTheSendFlowerSheet)
{
    BirthdayWishesViewController* screen = showScreen();
    ASSERT_TRUE(screen);
    BirthdayWishesWallCell* wished = cardOf(screen, kWishedAlready);
    ASSERT_TRUE(wished);
    uikittest::tapView(wished->mBtnSendGift());
    ASSERT_EQ(backpack->sheets.size(), 1);
    EXPECT_EQ(backpack->sheets.first().uid, kWishedAlready);
    EXPECT_EQ(backpack->sheets.first().name, u"王刚"_s);
    EXPECT_EQ(backpack->sheets.first().parent, screen);
    EXPECT_EQ(backpack->sheets.first().delegate, nullptr);

    uikittest::tapView(wished->portraitImage());
    ASSERT_EQ(homes->asked.size(), 1);
    EXPECT_EQ(homes->asked.first(), std::make_pair(std::uint64_t(kWishedAlready), u"王刚"_s));
    EXPECT_TRUE(eventually([this, screen] { return navigation->topViewController() != screen; }));
}

TEST_F(BirthdayWishesScreenTest, AnEmptyListStillShowsTheTipAndTheServersDate)
{
    const QDateTime serverDay(QDate(2026, 2, 17), QTime(10, 0)); // 正月初一
    script(kListPath, 200, {{u"code"_s, 200}, {u"msg"_s, u""_s}, {u"tip"_s, u"今天没有人过生日"_s},
                            {u"birth_users"_s, QJsonArray()}, {u"updatetime"_s, serverDay.toSecsSinceEpoch()}});
    BirthdayWishesViewController* screen = showScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->birthdayWishesWall()->photoCount(), 0);
    EXPECT_EQ(screen->tipMessageLabel()->text(), u"今天没有人过生日"_s);
    EXPECT_EQ(screen->dateLabel()->text(), u"2月17日"_s);
    EXPECT_EQ(screen->launchDateLabel()->text(), u"农历正月初一"_s);
    uikittest::saveGalleryImage(u"birthday_wishes_tip_bar.png"_s);
}

TEST_F(BirthdayWishesScreenTest, AFailedListIsAToastARefusalItsTextAndAnEmptyRefusalNothing)
{
    const struct {
        const char* what;
        int status;
        QJsonObject body;
        QString toast; // empty: no toast
    } cases[] = {
        {"an empty reply", 200, {}, platform::localizedString(u"BirthdayWishesViewController_hub_msg_getUserListInBirth_failed"_s)},
        {"refused", 200, {{u"code"_s, 500}, {u"msg"_s, u"服务器忙"_s}}, u"服务器忙"_s},
        {"refused without text", 200, {{u"code"_s, 500}, {u"msg"_s, u""_s}}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        script(kListPath, c.status, c.body);
        BirthdayWishesViewController* screen = showScreen();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->loadingView()->isHidden());
        EXPECT_EQ(screen->birthdayWishesWall()->photoCount(), 0);
        EXPECT_TRUE(screen->tipMessageLabel()->text().isEmpty());
        if (!c.toast.isEmpty())
            EXPECT_TRUE(toastShown(c.toast)) << shownToasts().join(u"|"_s).toStdString();
        else
            EXPECT_TRUE(shownToasts().isEmpty());
        back();
        ASSERT_TRUE(eventually([] { return shownToasts().isEmpty(); }));
    }
}

// The birthday wishes screen as 张磊 meets it against the stand-in backend: the application
// started the way its entry point starts it and 张磊 logged in on the login screen. The screen
// the birthday face makes shows the window's birthday users under the day's date and lunar
// date; a wish raises the count at the backend, which a second screen reads back, and reaches
// the wished user's IM link as an application message, and so does a wish from her home page's
// banner. On his own birthday 张磊's card stands among the others, without buttons; a wish 王刚
// sends him that day comes as the conversation list's wishes row, which opens the wishes received
// with 王刚's name first and is read on return.
#include "AppLogin.h"
#include "BackendTest.h"
#include "UIKitTestSupport.h"

#include "secondary/birthday_wishes/controller/BirthdayWishesViewController.h"
#include "secondary/birthday_wishes/controller/ReceivedWishesViewController.h"
#include "secondary/birthday_wishes/helper/BirthdayWishesHelper.h"
#include "secondary/core/BirthBannerView.h"
#include "secondary/core/BirthdayWishesInterface.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/controller/PersonHomeDecorator.h"
#include "personal_home/controller/PersonHomeViewController.h"

#include "chat/controller/RecentViewController.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIView.h"

#include "platform/Clock.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include "AppAccount.h"
#include "ApplicationRows.h"
#include "ImClientProcess.h"

#include <QJsonDocument>
#include <QSet>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using secondaryapp::kPatience;
using secondaryapp::kStudentAccount;
using secondaryapp::kStudentPassword;
using secondaryapp::kWangGang;

constexpr quint64 kZhangLei = 100001;   // the student logged in, born on 1 January
constexpr quint64 kLiXiaotong = 100003; // birthday tomorrow, not wished yet

class BirthdayEndToEndTest : public BackendTest {
protected:
    devserver::DevServerOptions backendOptions() const override { return keepingRequests(); }
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    // A new wishes screen from the registered face, pushed on the tab's stack, its list in.
    BirthdayWishesViewController* openWishes(UINavigationController* stack)
    {
        const auto face = BirthdayWishesInterface::birthdayWishesInterface();
        auto* screen = face ? dynamic_cast<BirthdayWishesViewController*>(face->createBirthdayWishesViewController()) : nullptr;
        EXPECT_TRUE(screen) << "the birthday module's face makes the screen";
        if (!screen)
            return nullptr;
        stack->pushViewController(screen, false);
        EXPECT_TRUE(testsupport::waitUntil([&] {
            return stack->topViewController() == screen && screen->loadingView() && screen->loadingView()->isHidden();
        }, kPatience));
        return screen;
    }

    // The application started and 张磊 logged in, the tab's stack chosen.
    UINavigationController* logInToTab(MainTabViewController::TabIndex tab)
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        EXPECT_TRUE(m_screens.login);
        if (!m_screens.login)
            return nullptr;
        MainTabViewController* tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
        EXPECT_TRUE(tabs);
        if (!tabs)
            return nullptr;
        tabs->setSelectedIndex(tab);
        auto* stack = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
        EXPECT_TRUE(stack);
        return stack;
    }
    UINavigationController* logInToMeTab() { return logInToTab(MainTabViewController::MeTab); }

    // The backend's day moved to noon of 张磊's birthday, 1 January (far from midnight whatever
    // the time zone's shifts); the people the seed keeps near the server's day move with it.
    void moveBackendToHisBirthday()
    {
        const QDateTime now = platform::Clock::shared().now();
        const QDateTime newYear(QDate(now.date().year() + 1, 1, 1), QTime(12, 0));
        control(u"/control/clock"_s, {{u"offsetSeconds"_s, now.secsTo(newYear)}});
    }

    // The user's count of wishes received, read at the backend through the registered face.
    static std::optional<quint64> wishesCountAtBackend(quint64 uid)
    {
        std::optional<QVariantMap> reply;
        inBackground([&] {
            if (const auto face = BirthdayWishesInterface::birthdayWishesInterface())
                reply = face->getBirthUserInfo({{u"uid"_s, uid}});
        });
        if (!reply || !reply->contains(u"data"_s))
            return std::nullopt;
        return reply->value(u"data"_s).toMap().value(u"blessCount"_s).toULongLong();
    }

    // 李晓彤's headless client, online on the backend's IM server.
    std::unique_ptr<ImClientProcess> startLiXiaotong()
    {
        ImClientProcess::Options options;
        options.dataDir = m_clientFolder.filePath(u"lixiaotong"_s);
        options.imPort = server().imPort();
        options.uid = kLiXiaotong;
        options.sid = testsupport::loginSession(server(), u"2021110103@1001"_s, u"tv100003"_s);
        options.unit = testsupport::kSeedUnitId;
        EXPECT_FALSE(options.sid.isEmpty());
        auto client = std::make_unique<ImClientProcess>(options);
        const auto online = client->command(u"online"_s);
        EXPECT_TRUE(online && !online->isEmpty() && online->at(0).value(u"online"_s).toBool()) << client->errors().toStdString();
        return client;
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    testsupport::TempDir m_clientFolder;
};

} // namespace

TEST_F(BirthdayEndToEndTest, ZhangLeiSeesTheDaysBirthdaysAndAWishRaisesTheCountAtTheBackendAndReachesTheWishedUser)
{
    const std::unique_ptr<ImClientProcess> liXiaotong = startLiXiaotong();
    ASSERT_TRUE(liXiaotong && liXiaotong->isRunning());
    UINavigationController* me = logInToMeTab();
    ASSERT_TRUE(me);

    BirthdayWishesViewController* screen = openWishes(me);
    ASSERT_TRUE(screen);
    BirthdayWishesWall* wall = screen->birthdayWishesWall();
    for (quint64 uid : {quint64(100002), quint64(100003), quint64(100004), quint64(100006)})
        EXPECT_TRUE(wall->findInArrPhotoInfoWithUid(uid)) << uid;
    EXPECT_FALSE(wall->findInArrPhotoInfoWithUid(100008)) << "three days away";
    const QDateTime now = platform::Clock::shared().now();
    EXPECT_EQ(screen->dateLabel()->text(), now.toString(u"M月d日"_s));
    EXPECT_EQ(screen->launchDateLabel()->text(), u"农历"_s + BirthdayWishesHelper::getLunarStringWithDate(now));

    const BirthUserModelPtr record = wall->findInArrPhotoInfoWithUid(kLiXiaotong);
    ASSERT_TRUE(record);
    const qint64 before = record->qwBlessCount;
    BirthdayWishesWallCell* card = wall->findInVisibleCellWithBirthUser(record);
    ASSERT_TRUE(card);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(card->btnSendWish()); }, kPatience));
    uikittest::tapView(card->btnSendWish());
    ASSERT_TRUE(testsupport::waitUntil([&] { return record->swIsBlessed == 1 && card->btnSendWish()->isEnabled(); }, kPatience));
    EXPECT_EQ(record->qwBlessCount, before + 1);

    // The bless went out with the user's id as its body.
    bool blessSent = false;
    for (const auto& request : server().requests()) {
        if (request.path() == u"/ajax/birthday/bless"_s)
            blessSent = QJsonDocument::fromJson(request.body()).object().value(u"uid"_s).toInteger() == qint64(kLiXiaotong);
    }
    EXPECT_TRUE(blessSent);

    // The backend tells 李晓彤 over IM: one message of application 11, code "1110", naming 张磊.
    const auto told = liXiaotong->command(u"app-messages 11 1110"_s);
    ASSERT_TRUE(told && !told->isEmpty()) << "no wish reached her link; " << liXiaotong->errors().toStdString();
    QSet<QString> deliveries;
    for (const QJsonObject& message : *told) {
        deliveries.insert(message.value(u"ackId"_s).toString()); // offered again after a reconnection
        EXPECT_EQ(message.value(u"bussid"_s).toString(), QString::number(kZhangLei));
        const QJsonObject body = QJsonDocument::fromJson(message.value(u"body"_s).toString().toUtf8()).object();
        EXPECT_EQ(body.value(u"uid"_s).toString(), QString::number(kZhangLei)) << message.value(u"body"_s).toString().toStdString();
        EXPECT_FALSE(body.value(u"content"_s).toString().isEmpty());
    }
    EXPECT_EQ(deliveries.size(), 1) << "one wish, one message";

    // A new screen reads the list again: the backend counts the wish and knows 张磊 sent it.
    me->popViewControllerAnimated(false);
    BirthdayWishesViewController* again = openWishes(me);
    ASSERT_TRUE(again);
    const BirthUserModelPtr reread = again->birthdayWishesWall()->findInArrPhotoInfoWithUid(kLiXiaotong);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->qwBlessCount, before + 1);
    EXPECT_EQ(reread->swIsBlessed, 1);
}

TEST_F(BirthdayEndToEndTest, OnHisOwnBirthdayZhangLeisCardStandsAmongTheWishedAndUnwishedWithoutButtons)
{
    // 张磊 has wished 王刚 on his own birthday.
    moveBackendToHisBirthday();
    control(u"/control/birthdays/wish"_s, {{u"uid"_s, qint64(kZhangLei)}, {u"tuid"_s, qint64(kWangGang)}});
    UINavigationController* me = logInToMeTab();
    ASSERT_TRUE(me);

    BirthdayWishesViewController* screen = openWishes(me);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->dateLabel()->text(), u"1月1日"_s);
    BirthdayWishesWall* wall = screen->birthdayWishesWall();
    const struct {
        quint64 uid;
        bool own;
        bool wished;
    } cases[] = {{kZhangLei, true, false}, {kWangGang, false, true}, {kLiXiaotong, false, false}};
    for (const auto& c : cases) {
        BirthdayWishesWallCell* card = wall->findInVisibleCellWithBirthUser(wall->findInArrPhotoInfoWithUid(c.uid));
        ASSERT_TRUE(card) << c.uid;
        EXPECT_EQ(card->btnSendWish()->isHidden(), c.own || c.wished) << c.uid;
        EXPECT_EQ(card->mBtnSendGift()->isHidden(), !c.wished) << c.uid;
        EXPECT_EQ(card->imvHeart()->isHidden(), !c.own && !c.wished) << c.uid;
    }
    // His count holds the wishes the seed gave him before that day.
    EXPECT_GT(wall->findInArrPhotoInfoWithUid(kZhangLei)->qwBlessCount, 0);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"birthday_wishes_wall_own_card.png"_s).isNull());
}

TEST_F(BirthdayEndToEndTest, OnHisBirthdayAWishFromWangGangArrivesAndItsRowOpensTheWishesReceivedAndIsReadOnReturn)
{
    moveBackendToHisBirthday();
    UINavigationController* chats = logInToTab(MainTabViewController::ChatTab);
    ASSERT_TRUE(chats);
    RecentViewController* list = shelltest::conversationList();
    ASSERT_TRUE(list);

    // 王刚 wishes him while he is online: the backend tells his link by 11/"1110".
    control(u"/control/birthdays/wish"_s, {{u"uid"_s, qint64(kWangGang)}, {u"tuid"_s, qint64(kZhangLei)}});
    ASSERT_TRUE(testsupport::waitUntil([] {
        const RecentInfoPtr row = secondaryapp::applicationRow(11, u"1110"_s);
        return row && row->uNofityNum > 0;
    }, kPatience)) << shelltest::conversationRows().join(u" "_s).toStdString();
    const RecentInfoPtr row = secondaryapp::applicationRow(11, u"1110"_s);
    EXPECT_EQ(row->uNofityNum, 1u);

    ASSERT_TRUE(secondaryapp::tapRow(list, row));
    ReceivedWishesViewController* wishes = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        wishes = dynamic_cast<ReceivedWishesViewController*>(chats->topViewController());
        return wishes && !wishes->mDataArray().isEmpty() && !wishes->lastMsgArray().isEmpty() && wishes->mLabUserList();
    }, kPatience));
    // The newest wish first, by the name the backend gives.
    EXPECT_EQ(wishes->mDataArray().first().qwUid, qint64(kWangGang));
    EXPECT_TRUE(wishes->mLabUserList()->text().startsWith(u"王刚"_s)) << wishes->mLabUserList()->text().toStdString();

    chats->popViewControllerAnimated(false);
    EXPECT_TRUE(testsupport::waitUntil([] {
        const RecentInfoPtr read = secondaryapp::applicationRow(11, u"1110"_s);
        return read && read->uNofityNum == 0;
    }, kPatience)) << shelltest::conversationRows().join(u" "_s).toStdString();
}

TEST_F(BirthdayEndToEndTest, ABannerWishOnLiXiaotongsHomePageRaisesHerCountAtTheBackend)
{
    UINavigationController* me = logInToMeTab();
    ASSERT_TRUE(me);
    const std::optional<quint64> before = wishesCountAtBackend(kLiXiaotong);
    ASSERT_TRUE(before);

    const auto homes = InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(InterfaceFactory::kPersonalHomeInterface);
    ASSERT_TRUE(homes);
    auto* home = dynamic_cast<PersonHomeViewController*>(homes->createYbQXVwCtrlPeopleHome(kLiXiaotong, QString()));
    ASSERT_TRUE(home);
    me->pushViewController(home, false);
    auto* decorator = dynamic_cast<PersonHomeDecorator*>(home->decoratorController());
    ASSERT_TRUE(decorator);
    BirthBannerView* banner = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        banner = decorator->birthBannerView();
        return banner && uikittest::takesTouches(banner->mBtnSendWish());
    }, kPatience));
    EXPECT_EQ(banner->mLabWishTimes()->text(), QString::number(*before));

    uikittest::tapView(banner->mBtnSendWish());
    ASSERT_TRUE(testsupport::waitUntil([&] { return banner->userData().value(u"isBlessed"_s).toInt() == 1; }, kPatience));
    EXPECT_EQ(banner->userData().value(u"blessCount"_s).toULongLong(), *before + 1);
    EXPECT_EQ(wishesCountAtBackend(kLiXiaotong).value_or(0), *before + 1);
}

// The freshman welcome's two doors as its users meet them against the stand-in backend, from
// the main tabs after a login: the square's welcome banner, which students are shown and a tap
// on which opens their entry screen as the backend has them (a junior of the intake, whose
// seniors open a tutor's detail, also once her class list is stored; a tutor, whose juniors
// list below the requests entry; a senior who is none, whose sign-up then goes through or
// is refused with the server's words), and which a teacher is not shown; and a junior's
// application as it reaches the tutor's chat list: its sentence on the row, the chat tab's
// junior mark lit, and a tap that opens his requests and puts the mark out.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ConversationList.h"
#include "UIKitTestSupport.h"

#include "find_friend/junior_and_senior/controller/FindMySeniorViewController.h"
#include "find_friend/junior_and_senior/controller/MyJuniorApplyListViewController.h"
#include "find_friend/junior_and_senior/controller/MyJuniorBrotherAndSisterViewController.h"
#include "find_friend/junior_and_senior/controller/SeniorSignUpViewController.h"
#include "find_friend/junior_and_senior/controller/SeniorTutorDetailInfoViewController.h"

#include "chat/controller/MessageContainerViewController.h"
#include "chat/view/MessageNavgationbarView.h"
#include "chat/view/RecentCell.h"
#include "im/service/IMService.h"
#include "square/controller/handler/LifeSquareBannerCellHandler.h"
#include "square/view/LifeSquareBannerCell.h"

#include "find_friend/controller/AddFriendMainViewController.h"
#include "find_friend/junior_and_senior/net/WelcomeNewNetRequest.h"
#include "find_friend/junior_and_senior/service/MyJuniorListService.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "ui_framework/assets/CameraService.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/view/BadgeView.h"

#include "testsupport/Wait.h"


#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITabBar.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

#include <QJsonArray>
#include <QSet>
#include <QScopeGuard>
#include <iostream>
#include "uikit/UIAlertView.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "find_friend/junior_and_senior/controller/WelcomeEntryScreens.h"


#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace welcome_doors_end_to_end_test {

constexpr auto kPatience = 60s;

struct Account {
    QString login;
    QString password;
};
// 林小雨, a junior of this intake; 周佳琪, a senior who is no tutor; 张磊, a tutor; a teacher.
const Account kJunior{u"2025110101@1001"_s, u"tv100031"_s};
const Account kSenior{u"zhoujiaqi29"_s, u"tv100029"_s};
const Account kTutor{u"zhanglei1"_s, u"tv100001"_s};
const Account kTeacher{u"T2001@1001"_s, u"tv200001"_s};
constexpr quint64 kJuniorUid = 100031;
constexpr quint64 kSeniorUid = 100029;
constexpr quint64 kTutorUid = 100001;
const QString kRequestsRow = u"62_6202"_s;

class WelcomeDoorsEndToEndTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        // The first-run guide is the registration's to test: the juniors' logins go straight on.
        control(u"/control/users/100031"_s, QJsonObject{{u"guided"_s, true}});
    }
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    // The user logged in on the login screen with the IM link online: the main tabs, or none.
    MainTabViewController* logIn(const Account& account)
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        if (!m_screens.login)
            return nullptr;
        MainTabViewController* tabs = shelltest::logIn(m_screens, account.login, account.password);
        if (!tabs || !testsupport::waitUntil([] { return im::IMService::instance()->status() == im::IMService::Online; }, kPatience))
            return nullptr;
        return tabs;
    }

    // A finger on the square's tab item: its navigation, once its home page is in the window.
    static UINavigationController* openSquare(MainTabViewController* tabs)
    {
        auto* navigation = dynamic_cast<UINavigationController*>(tabs->viewControllers().value(MainTabViewController::SquareTab));
        UIView* item = navigation ? tabs->tabBar()->viewForItem(navigation->tabBarItem().get()) : nullptr;
        if (!uikittest::tapWhenTouchable(item, kPatience))
            return nullptr;
        if (!testsupport::waitUntil([&] { return tabs->selectedViewController() == navigation && navigation->view()->window() != nullptr; },
                                    kPatience))
            return nullptr;
        return navigation;
    }

    // The home page's banner strip once the server's record is drawn (the data-bundle banner,
    // which the seeded unit's open campaign adds after the server's reply, is in it).
    static LifeSquareBannerCell* settledStrip(UINavigationController* square)
    {
        LifeSquareBannerCell* strip = nullptr;
        testsupport::waitUntil([&] {
            strip = nullptr;
            for (LifeSquareBannerCell* cell : uikittest::subviewsOfType<LifeSquareBannerCell>(square->view()))
                if (kindsOf(cell).contains(BannerInfo::ScopeTypeDataBundle) && cell->window())
                    strip = cell;
            return strip != nullptr;
        }, kPatience);
        return strip;
    }
    static QList<qint64> kindsOf(LifeSquareBannerCell* strip)
    {
        QList<qint64> kinds;
        if (auto* handler = dynamic_cast<LifeSquareBannerCellHandler*>(strip->bannerDelegate()))
            for (const auto& banner : handler->bannersArray())
                kinds.append(banner ? banner->scopeType : -1);
        return kinds;
    }

    // Pages the strip to the banner (as a finger's swipe leaves it) and taps its picture.
    static bool tapBanner(LifeSquareBannerCell* strip, int banner)
    {
        const auto count = int(strip->bannerCount());
        if (banner < 0 || banner >= count)
            return false;
        int picture = 0;
        if (count >= 2) {
            // Pages 1 ... N are the strip's own; page N shows banner 0 again.
            picture = banner == 0 ? count : banner;
            strip->setBannerScrollStop();
            strip->scrollView()->setContentOffset(QPointF(picture * strip->scrollView()->bounds().width(), 0), false);
        }
        testsupport::spinFor(100ms);
        UIImageView* shown = strip->imageArray().value(picture);
        UILabel* caption = strip->titleArray().value(picture);
        EXPECT_TRUE(caption && !caption->text().isEmpty()) << "the banner shows its name";
        if (!shown)
            return false;
        uikittest::tapView(shown);
        return true;
    }

    // Taps the square's welcome banner and answers the screen pushed over the home page.
    template<typename Entry>
    Entry* enterThroughTheBanner(MainTabViewController* tabs)
    {
        UINavigationController* square = openSquare(tabs);
        EXPECT_TRUE(square) << "the square tab";
        LifeSquareBannerCell* strip = square ? settledStrip(square) : nullptr;
        EXPECT_TRUE(strip) << "the home page drew the server's record";
        if (!strip)
            return nullptr;
        const int welcome = int(kindsOf(strip).indexOf(BannerInfo::ScopeTypeWelcome));
        EXPECT_EQ(welcome, 0) << "the welcome banner leads the strip";
        UIViewController* root = square->viewControllers().value(0);
        Entry* entry = nullptr;
        // The welcome answers once the profile (the stored one, else the server's) and, for a
        // senior, the server's tutor flag are in; a tap before the strip is ready is tapped again.
        EXPECT_TRUE(testsupport::waitUntil([&] {
            if (square->topViewController() == root && !tapBanner(strip, welcome))
                return false;
            testsupport::waitUntil([&] { return square->topViewController() != root; }, 2s);
            entry = dynamic_cast<Entry*>(square->topViewController());
            return entry != nullptr || square->topViewController() != root;
        }, kPatience)) << "a screen is pushed";
        UIViewController* top = square->topViewController();
        EXPECT_TRUE(entry) << "the entry screen on top; the sign-up form: " << (dynamic_cast<SeniorSignUpViewController*>(top) != nullptr)
                           << ", the juniors list: " << (dynamic_cast<MyJuniorBrotherAndSisterViewController*>(top) != nullptr);
        if (entry)
            EXPECT_EQ(square->viewControllers().value(0), root);
        return entry;
    }

    // The form once it shows the profile and its button follows the stored tutor flag.
    static bool settled(SeniorSignUpViewController* form)
    {
        return testsupport::waitUntil([&] {
            return !form->dataArray().isEmpty() && !form->maskView() && !form->nativeName().isEmpty()
                && pendingDispatchCount() == 0 && uikittest::takesTouches(form->applySeniorBtn());
        }, kPatience);
    }
    // Waits until a toast with the text is on show in a window the user sees.
    static bool toastShown(const QString& text)
    {
        return testsupport::waitUntil([&] {
            for (UIWindow* window : UIApplication::sharedApplication()->windows())
                for (NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(window))
                    if (toast->text() == text && window->isVisible())
                        return true;
            return false;
        }, kPatience);
    }
    static QString titleOf(ZqBaseViewController* screen)
    {
        UILabel* title = screen->navigationHeader()->centerTitleLabel();
        return title ? title->text() : QString();
    }
    static QString buttonTitle(SeniorSignUpViewController* form)
    {
        return form->applySeniorBtn()->titleForState(UIControlStateFlag::Normal);
    }

    static MessageNavgationbarView* chatTitleBar()
    {
        auto* container = dynamic_cast<MessageContainerViewController*>(MainTabViewController::instance().recentListController());
        return container ? container->titleBarView() : nullptr;
    }
    static bool juniorMarkShown()
    {
        MessageNavgationbarView* bar = chatTitleBar();
        return bar && bar->badgeView() && !bar->badgeView()->isHidden();
    }
    static RecentInfoPtr requestsRow()
    {
        RecentViewController* list = shelltest::conversationList();
        return list ? list->recentInfoFor(RecentInfo::AppRow, kRequestsRow) : nullptr;
    }
    static NSIndexPath pathOf(const RecentInfoPtr& row)
    {
        RecentViewController* list = shelltest::conversationList();
        const qsizetype index = list->recentMessages().indexOf(row);
        return NSIndexPath::indexPathForRow(int(index), list->tableView()->numberOfSections() - 1);
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

// Her row of 张磊 opens his detail as the backend keeps his sign-up: his name, his class and
// his declaration, and the apply button once the server said she has not applied yet.
TEST_F(WelcomeDoorsEndToEndTest, AJuniorOfTheIntakeEntersAtTheSeniorsSheCanApplyToAndOpensATutorsDetail)
{
    MainTabViewController* tabs = logIn(kJunior);
    ASSERT_TRUE(tabs);
    auto* seniors = enterThroughTheBanner<FindMySeniorViewController>(tabs);
    ASSERT_TRUE(seniors);
    EXPECT_EQ(titleOf(seniors), u"发现学长学姐"_s);
    // The screen is live: it lists the tutors from the server.
    int tutorRow = -1;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const SeniorInfoList& shown = seniors->findMySeniorsArray();
        for (qsizetype row = 0; row < shown.size() && tutorRow < 0; ++row)
            if (shown.at(row) && shown.at(row)->uid == kTutorUid)
                tutorRow = int(row);
        return tutorRow >= 0 && !zq_refreshControl(seniors->contentTableView())->isRefreshing();
    }, kPatience)) << "张磊 is among the server's first page";

    UITableView* table = seniors->contentTableView();
    const NSIndexPath path = NSIndexPath::indexPathForRow(tutorRow, 0);
    table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
    table->layoutIfNeeded();
    ASSERT_TRUE(uikittest::tapWhenTouchable(table->cellForRowAtIndexPath(path), kPatience));
    UINavigationController* square = seniors->navigationController();
    SeniorTutorDetailInfoViewController* detail = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        detail = dynamic_cast<SeniorTutorDetailInfoViewController*>(square->topViewController());
        return detail && uikittest::takesTouches(detail->view());
    }, kPatience)) << "his detail is pushed over the seniors";
    EXPECT_EQ(titleOf(detail), u"学长详情"_s);
    EXPECT_EQ(detail->seniorDetailInfo().uid, kTutorUid);
    const auto shownOnDetail = [&] {
        QStringList texts;
        detail->seniorDetailInfoTableView()->layoutIfNeeded();
        for (UILabel* label : uikittest::subviewsOfType<UILabel>(detail->seniorDetailInfoTableView()))
            if (label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        return texts;
    };
    EXPECT_TRUE(testsupport::waitUntil([&] {
        const QStringList texts = shownOnDetail();
        return texts.contains(u"张磊"_s) && texts.contains(u"欢迎学弟学妹，有问题随时问我！"_s);
    }, kPatience)) << "shown: " << shownOnDetail().join(u" | "_s).toStdString();
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return detail->btnApplyForTutor()->isEnabled() && uikittest::takesTouches(detail->btnApplyForTutor())
            && requestCount(u"/pwlqs/newer/judgeApplyCoach/newer_uuid/%1/older_uuid/%2"_s.arg(kJuniorUid).arg(kTutorUid)) == 1;
    }, kPatience)) << "the server's check answered";
    EXPECT_EQ(detail->btnApplyForTutor()->titleForState(UIControlStateFlag::Normal), u"申请辅导"_s);

    // His back button leads back to the seniors.
    ASSERT_TRUE(uikittest::tapWhenTouchable(detail->navigationHeader()->leftButton(), kPatience));
    EXPECT_TRUE(testsupport::waitUntil([&] { return square->topViewController() == seniors; }, kPatience));
    square->popToRootViewControllerAnimated(false);
}

// Her class list stores her own record again a few seconds after the login: the banner still
// knows her for a junior of the intake.
TEST_F(WelcomeDoorsEndToEndTest, AJuniorAtHerFirstLoginStillEntersAtTheSeniorsOnceHerClassListIsStored)
{
    MainTabViewController* tabs = logIn(kJunior);
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestCount(u"/api/class/studentlist"_s) >= 1 && pendingDispatchCount() == 0; },
                                       kPatience));
    auto* seniors = enterThroughTheBanner<FindMySeniorViewController>(tabs);
    ASSERT_TRUE(seniors);
    seniors->navigationController()->popToRootViewControllerAnimated(false);
}

// 张磊 coaches three juniors: the banner opens them, listed below the requests entry, and his
// avatar there opens his sign-up, which is an update; the form's back button and then the
// list's lead back to the square.
TEST_F(WelcomeDoorsEndToEndTest, ATutorEntersAtHisJuniorsBelowTheRequestsEntryAndHisFormUpdatesHisSignUp)
{
    MainTabViewController* tabs = logIn(kTutor);
    ASSERT_TRUE(tabs);
    auto* juniors = enterThroughTheBanner<MyJuniorBrotherAndSisterViewController>(tabs);
    ASSERT_TRUE(juniors);
    EXPECT_EQ(titleOf(juniors), u"我的学弟学妹"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return juniors->myJuniorsArray().size() == 3 && !zq_refreshControl(juniors->contentTableView())->isRefreshing();
    }, kPatience)) << "the seed's three juniors of 张磊";
    QSet<quint64> listed;
    for (const auto& junior : juniors->myJuniorsArray())
        listed.insert(junior ? junior->uid : 0);
    EXPECT_EQ(listed, (QSet<quint64>{100032, 100034, 100035})) << "the juniors the backend has him coach";
    UITableView* table = juniors->contentTableView();
    EXPECT_EQ(table->numberOfRowsInSection(0), 4) << "the requests entry and a row for each junior";
    table->layoutIfNeeded();
    UITableViewCell* entry = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(entry);
    QStringList entryTexts;
    for (UILabel* label : uikittest::subviewsOfType<UILabel>(entry))
        entryTexts << label->text();
    EXPECT_TRUE(entryTexts.contains(u"新生请求"_s)) << entryTexts.join(u" | "_s).toStdString();
    EXPECT_EQ(juniors->myService().start(), 2u) << "page 1 came; the next load asks page 2";

    UINavigationController* square = juniors->navigationController();
    UIViewController* root = square->viewControllers().value(0);
    SeniorSignUpViewController* form = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        if (square->topViewController() == juniors && juniors->avatarView() && uikittest::takesTouches(juniors->avatarView()))
            uikittest::tapView(juniors->avatarView());
        return (form = dynamic_cast<SeniorSignUpViewController*>(square->topViewController())) != nullptr;
    }, kPatience));
    ASSERT_TRUE(settled(form));
    EXPECT_EQ(buttonTitle(form), SeniorSignUpViewController::kUpdateTitle);
    uikittest::tapView(form->applySeniorBtn());
    EXPECT_TRUE(toastShown(u"修改信息成功"_s));
    EXPECT_EQ(requestCount(u"/pwlqs/older/updateOlderStudent"_s), 1);
    EXPECT_EQ(requestCount(u"/pwlqs/older/addOlderStudent"_s), 0);

    ASSERT_TRUE(uikittest::tapWhenTouchable(form->navigationHeader()->leftButton(), kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return square->topViewController() == juniors && uikittest::takesTouches(juniors->view()); },
                                       kPatience)) << "the form's back button leads back to his juniors";
    ASSERT_TRUE(uikittest::tapWhenTouchable(juniors->navigationHeader()->leftButton(), kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return square->viewControllers() == QList<UIViewController*>{root}; }, kPatience))
        << "the list's back button leads back to the square";
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

// 周佳琪 has her own photo, a home town and a signature: 确认提交 signs her up, and from then on
// the banner opens her juniors.
TEST_F(WelcomeDoorsEndToEndTest, ASeniorWhoIsNoTutorEntersAtTheSignUpFormAndSignsUp)
{
    MainTabViewController* tabs = logIn(kSenior);
    ASSERT_TRUE(tabs);
    auto* form = enterThroughTheBanner<SeniorSignUpViewController>(tabs);
    ASSERT_TRUE(form);
    ASSERT_TRUE(settled(form));
    ASSERT_EQ(buttonTitle(form), SeniorSignUpViewController::kApplyTitle);
    uikittest::tapView(form->applySeniorBtn());
    EXPECT_TRUE(toastShown(u"报名成功,请耐心等待新生的到来"_s));
    EXPECT_EQ(requestCount(u"/pwlqs/older/addOlderStudent"_s), 1);
    UINavigationController* square = form->navigationController();
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return dynamic_cast<MyJuniorBrotherAndSisterViewController*>(square->topViewController()) != nullptr;
    }, kPatience));
    square->popToRootViewControllerAnimated(false);

    auto* juniors = enterThroughTheBanner<MyJuniorBrotherAndSisterViewController>(tabs);
    ASSERT_TRUE(juniors);
    square->popToRootViewControllerAnimated(false);
}

// She signed up elsewhere while the form was open: its 确认提交 is refused, in the server's words,
// also after an alert has come and gone (the camera's, met in the add-friend hub: the alert's
// window stays made).
TEST_F(WelcomeDoorsEndToEndTest, ARefusedSignUpShowsTheServersMessage)
{
    MainTabViewController* tabs = logIn(kSenior);
    ASSERT_TRUE(tabs);
    CameraService::install(std::make_shared<CameraService>());
    const auto restoreCamera = qScopeGuard([] { CameraService::install(nullptr); });
    tabs->setSelectedIndex(MainTabViewController::ChatTab);
    auto* container = dynamic_cast<MessageContainerViewController*>(MainTabViewController::instance().recentListController());
    ASSERT_TRUE(container);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(container->titleBarView()->addFriendButton()); }, kPatience));
    uikittest::tapView(container->titleBarView()->addFriendButton());
    UINavigationController* chats = shelltest::conversationList()->navigationController();
    AddFriendMainViewController* hub = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        hub = dynamic_cast<AddFriendMainViewController*>(chats->topViewController());
        return hub && uikittest::takesTouches(hub->entryTable());
    }, kPatience));
    uikittest::tapView(hub->entryTable()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    UIAlertView* camera = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        camera = uikittest::shownAlerts().value(0);
        return camera && uikittest::takesTouches(camera);
    }, kPatience));
    testsupport::spinFor(600ms); // the alert grows in before its button takes a tap
    uikittest::pressAlertButton(camera, u"确定"_s);
    ASSERT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().isEmpty(); }, kPatience));
    chats->popToRootViewControllerAnimated(false);

    auto* form = enterThroughTheBanner<SeniorSignUpViewController>(tabs);
    ASSERT_TRUE(form);
    ASSERT_TRUE(settled(form));
    std::optional<bool> elsewhere;
    WelcomeNewNetRequest::netReqApplyForTutorSeniorByInfo(
        QVariantMap{{u"uuid"_s, QString::number(kSeniorUid)}, {u"uintid"_s, u"1001"_s}, {u"birthPlace"_s, u"440300"_s},
                    {u"grade"_s, u""_s}, {u"declares"_s, QString::fromLatin1(u"学姐在此"_s.toUtf8().toBase64())}, {u"headIcon"_s, u""_s}},
        [&] { elsewhere = true; }, [&](const QString&) { elsewhere = false; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return elsewhere.has_value(); }, kPatience));
    ASSERT_TRUE(*elsewhere);

    ASSERT_EQ(buttonTitle(form), SeniorSignUpViewController::kApplyTitle);
    uikittest::tapView(form->applySeniorBtn());
    EXPECT_TRUE(toastShown(u"已经提交过了"_s));
    EXPECT_EQ(requestCount(u"/pwlqs/older/addOlderStudent"_s), 2);
    EXPECT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(form->applySeniorBtn()); }, kPatience))
        << "the button takes the finger again";
    form->navigationController()->popToRootViewControllerAnimated(false);
}

TEST_F(WelcomeDoorsEndToEndTest, ATeachersSquareShowsNoWelcomeBanner)
{
    MainTabViewController* tabs = logIn(kTeacher);
    ASSERT_TRUE(tabs);
    UINavigationController* square = openSquare(tabs);
    ASSERT_TRUE(square);
    LifeSquareBannerCell* strip = settledStrip(square);
    ASSERT_TRUE(strip);
    const QList<qint64> kinds = kindsOf(strip);
    EXPECT_FALSE(kinds.contains(BannerInfo::ScopeTypeWelcome));
    EXPECT_TRUE(kinds.contains(BannerInfo::ScopeTypeTeam) && kinds.contains(BannerInfo::ScopeTypeCommunity))
        << "the square's other banners are there";
}

TEST_F(WelcomeDoorsEndToEndTest, AJuniorsApplicationShowsItsSentenceLightsTheMarkAndOpensTheRequests)
{
    MainTabViewController* tabs = logIn(kTutor);
    ASSERT_TRUE(tabs);
    tabs->setSelectedIndex(MainTabViewController::ChatTab);
    ASSERT_TRUE(testsupport::waitUntil([] { return chatTitleBar() != nullptr; }, kPatience));
    // The seeded requests were made before the backend started: they sent no message.
    testsupport::spinFor(500ms);
    EXPECT_FALSE(juniorMarkShown());

    // 林小雨 applies to him as the application does; the backend sends him 62/"6202", whose
    // sentence speaks of her as a girl.
    control(u"/control/welcome/apply"_s, QJsonObject{{u"juniors"_s, QJsonArray{qint64(kJuniorUid)}}, {u"senior"_s, qint64(kTutorUid)}});
    RecentInfoPtr row;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (row = requestsRow()) && row->uNofityNum == 1; }, kPatience))
        << shelltest::conversationRows().join(u", ").toStdString();
    EXPECT_EQ(row->strDetail, u"林小雨 申请你做她的学长"_s);
    EXPECT_TRUE(testsupport::waitUntil([] { return juniorMarkShown(); }, kPatience)) << "the chat tab's junior mark";

    UITableView* table = shelltest::conversationList()->tableView();
    table->layoutIfNeeded();
    auto* cell = dynamic_cast<RecentCell*>(table->cellForRowAtIndexPath(pathOf(row)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->contentLabel()->text(), u"林小雨 申请你做她的学长"_s);
    EXPECT_FALSE(cell->contentLabel()->text().contains(u"uuid"_s));

    // A tap on the row opens his requests, which list her; the mark goes out.
    const NSIndexPath path = pathOf(row);
    table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::None, false);
    uikittest::tap(table->convertRectToView(table->rectForRowAtIndexPath(path), nullptr).center());
    UINavigationController* navigation = shelltest::conversationList()->navigationController();
    MyJuniorApplyListViewController* requests = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return (requests = dynamic_cast<MyJuniorApplyListViewController*>(navigation->topViewController())) != nullptr;
    }, kPatience));
    // Hers came after the twelve seeded ones: on the second page.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        for (const auto& junior : requests->juniorsArray())
            if (junior && junior->uid == kJuniorUid)
                return true;
        UITableView* list = requests->contentTableView();
        if (!requests->juniorsArray().isEmpty() && !zq_refreshControl(list)->isRefreshing() && !zq_loadMoreControl(list)->isRefreshing())
            zq_beginLoadMore(list);
        return false;
    }, kPatience)) << "her request is listed";
    EXPECT_TRUE(testsupport::waitUntil([] { return !juniorMarkShown(); }, kPatience));
    navigation->popToRootViewControllerAnimated(false);
    EXPECT_TRUE(testsupport::waitUntil([] { return requestsRow() && requestsRow()->uNofityNum == 0; }, kPatience));
}

} // namespace welcome_doors_end_to_end_test

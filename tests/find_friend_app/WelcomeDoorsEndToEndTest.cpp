// The freshman welcome's two doors as its users meet them against the stand-in backend, from
// the main tabs after a login: the square's welcome banner, which students are shown and a tap
// on which opens their entry screen (and which a teacher is not shown), and a junior's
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

#include "chat/controller/MessageContainerViewController.h"
#include "chat/view/MessageNavgationbarView.h"
#include "chat/view/RecentCell.h"
#include "im/service/IMService.h"
#include "square/controller/handler/LifeSquareBannerCellHandler.h"
#include "square/view/LifeSquareBannerCell.h"

#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/view/BadgeView.h"

#include "testsupport/Wait.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableView.h"

#include <QJsonArray>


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

    // The square tab in front: its navigation, once its home page is in the window.
    static UINavigationController* openSquare(MainTabViewController* tabs)
    {
        tabs->setSelectedIndex(MainTabViewController::SquareTab);
        auto* navigation = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
        if (!navigation || !testsupport::waitUntil([&] { return navigation->view()->window() != nullptr; }, kPatience))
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
        // The welcome answers once the user's profile is stored after the login; until then a
        // tap opens nothing, and the user taps again.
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

TEST_F(WelcomeDoorsEndToEndTest, AJuniorOfTheIntakeEntersAtTheSeniorsSheCanApplyTo)
{
    MainTabViewController* tabs = logIn(kJunior);
    ASSERT_TRUE(tabs);
    auto* seniors = enterThroughTheBanner<FindMySeniorViewController>(tabs);
    ASSERT_TRUE(seniors);
    // The screen is live: it lists the tutors from the server.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !seniors->findMySeniorsArray().isEmpty(); }, kPatience));
    seniors->navigationController()->popToRootViewControllerAnimated(false);
}

TEST_F(WelcomeDoorsEndToEndTest, ASeniorWhoIsNoTutorEntersAtTheSignUpForm)
{
    MainTabViewController* tabs = logIn(kSenior);
    ASSERT_TRUE(tabs);
    auto* form = enterThroughTheBanner<SeniorSignUpViewController>(tabs);
    ASSERT_TRUE(form);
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

    // 林小雨 applies to him as the application does; the backend sends him 62/"6202".
    control(u"/control/welcome/apply"_s, QJsonObject{{u"juniors"_s, QJsonArray{qint64(kJuniorUid)}}, {u"senior"_s, qint64(kTutorUid)}});
    RecentInfoPtr row;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (row = requestsRow()) && row->uNofityNum == 1; }, kPatience))
        << shelltest::conversationRows().join(u", ").toStdString();
    EXPECT_EQ(row->strDetail, u"林小雨 申请你做他的学长"_s);
    EXPECT_TRUE(testsupport::waitUntil([] { return juniorMarkShown(); }, kPatience)) << "the chat tab's junior mark";

    UITableView* table = shelltest::conversationList()->tableView();
    table->layoutIfNeeded();
    auto* cell = dynamic_cast<RecentCell*>(table->cellForRowAtIndexPath(pathOf(row)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->contentLabel()->text(), u"林小雨 申请你做他的学长"_s);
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

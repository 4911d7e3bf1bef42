// Another user's home page as 张磊 meets it against the stand-in backend: from the me tab to his
// own page, its fans row and a fan's page, where he follows the fan through the group chooser,
// unfollows after the question, blocks and unblocks, gives a secret love (shown as given, also
// on the page opened anew, and withdrawn after the question), opens the fan's
// winnings, the large avatar and the chat. The counts and buttons follow every change, also one
// made by another screen while the page is open. Both pages scroll to their last post. On a
// fan's birthday her banner takes his wish and then offers the gift, and her post opens its
// detail.
#include "AppLogin.h"
#include "BackendTest.h"
#include "HomePageSteps.h"
#include "UIKitTestSupport.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/Wait.h"

#include "chat/controller/ChatMsgDecorator.h"
#include "chat/controller/MessageViewController.h"
#include "lottery/controller/LotteryHistoryViewController.h"
#include "personal_home/controller/MineViewController.h"
#include "personal_home/controller/PersonHomeDecorator.h"
#include "personal_home/controller/PersonHomeRelations.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "personal_home/view/PersonHomeRelationBar.h"
#include "personal_home/view/YbQXVwShowAvatarPortrait.h"
#include "secondary/core/BirthBannerView.h"
#include "sns/controller/SelectSubGroupViewController.h"
#include "weibo/controller/BaseWeiboViewController.h"
#include "weibo/controller/detail/WeiboDetailViewController.h"
#include "weibo/view/WeiboBottomView.h"
#include "weibo/view/WeiboSectionHeaderView.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleFans.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

#include "platform/Clock.h"

#include <QDateTime>
#include <QJsonObject>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using personal_home_app::personRowInSight;
using personal_home_app::wheelIntoSight;

namespace anothers_home_page {

const QString kStudentAccount = u"zhanglei1"_s;
const QString kStudentPassword = u"tv100001"_s;
constexpr quint64 kStudent = 100001;
// 张磊's fans that he does not follow.
constexpr quint64 kFirstNewFan = 100117;
constexpr quint64 kLastNewFan = 100121;
// A fan on the first page of 张磊's fans, born on 7 July.
constexpr quint64 kBirthdayFan = 100007;
constexpr quint64 kWangGang = 100002;
constexpr auto kPatience = 60s;

QString rowTitle(UIControl* row)
{
    const auto labels = uikittest::subviewsOfType<UILabel>(row);
    return labels.isEmpty() ? QString() : labels.first()->text();
}

class AnothersHomePageEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    // Logs 张磊 in and taps his way from the me tab's header to his own home page.
    PersonHomeViewController* openOwnPage()
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        EXPECT_TRUE(m_screens.login);
        if (!m_screens.login)
            return nullptr;
        m_tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
        EXPECT_TRUE(m_tabs);
        if (!m_tabs)
            return nullptr;
        m_tabs->setSelectedIndex(4);
        m_me = dynamic_cast<UINavigationController*>(m_tabs->selectedViewController());
        auto* mine = m_me ? dynamic_cast<MineViewController*>(m_me->topViewController()) : nullptr;
        EXPECT_TRUE(mine);
        if (!mine || !uikittest::tapWhenTouchable(mine->userHeader(), kPatience))
            return nullptr;
        return shown<PersonHomeViewController>([](PersonHomeViewController* page) { return page->uid() == kStudent; });
    }

    // From one's own page: the fans row, then a fan one does not follow (or, given, that fan).
    // Answers the fan's page.
    PersonHomeViewController* openNewFansPage(PersonHomeViewController* own, quint64 wanted = 0)
    {
        EXPECT_TRUE(uikittest::tapWhenTouchable(own->rows().at(1), kPatience));
        auto* fans = shown<YbQXVwCtrlPeopleFans>([](YbQXVwCtrlPeopleFans* list) { return !list->arrFans().isEmpty(); });
        if (!fans)
            return nullptr;
        UITableViewCell* cell = nullptr;
        if (wanted) {
            cell = personRowInSight(fans, wanted, kPatience);
            m_fan = wanted;
        } else {
            testsupport::waitUntil([&] {
                for (qsizetype i = 0; i < fans->arrFans().size(); ++i) {
                    const quint64 uid = fans->arrFans().at(i)->_id;
                    if (uid < kFirstNewFan || uid > kLastNewFan)
                        continue;
                    cell = fans->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(int(i), 0));
                    if (cell && uikittest::takesTouches(cell)) {
                        m_fan = uid;
                        return true;
                    }
                }
                cell = nullptr;
                return false;
            }, kPatience);
        }
        EXPECT_TRUE(cell) << "the fan in sight";
        if (!cell)
            return nullptr;
        uikittest::tapView(cell);
        return shown<PersonHomeViewController>([this](PersonHomeViewController* page) { return page->uid() == m_fan; });
    }

    // The screen of that type on top of the me tab once it has slid in and `ready` holds.
    template<typename Screen>
    Screen* shown(const std::function<bool(Screen*)>& ready)
    {
        return personal_home_app::shownOnTop<Screen>(m_me, ready, kPatience);
    }

    bool backTo(UIViewController* screen) { return personal_home_app::backTo(m_me, screen, kPatience); }

    // The alert showing that message, once its buttons take a finger; none with the test failed.
    static UIAlertView* alertSaying(const QString& message)
    {
        UIAlertView* shownAlert = nullptr;
        const bool found = testsupport::waitUntil([&] {
            for (UIAlertView* alert : uikittest::shownAlerts())
                if (alert->message() == message)
                    shownAlert = alert;
            return shownAlert != nullptr;
        }, kPatience);
        EXPECT_TRUE(found) << message.toStdString();
        return shownAlert;
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    MainTabViewController* m_tabs = nullptr;
    UINavigationController* m_me = nullptr;
    quint64 m_fan = 0;
};

TEST_F(AnothersHomePageEndToEndTest, FollowUnfollowBlackListAndSecretLoveFromAFansPage)
{
    PersonHomeViewController* own = openOwnPage();
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->relationBar()) << "no follow bar on one's own page";
    ASSERT_TRUE(testsupport::waitUntil([&] { return own->relations()->state().hasSummary; }, kPatience));
    const std::uint64_t ownFollows = own->relations()->state().followCount;
    // The first six of the thirty people on his black list, an avatar each in its row.
    const QList<std::uint64_t> firstBlocked{100125, 100126, 100127, 100128, 100129, 100130};
    ASSERT_TRUE(testsupport::waitUntil([&] { return own->relations()->state().firstBlackListed == firstBlocked; }, kPatience));
    const qsizetype ownBlackListAt = own->rowTitles().indexOf(u"黑名单"_s);
    ASSERT_GE(ownBlackListAt, 0) << own->rowTitles().join(u", "_s).toStdString();
    EXPECT_EQ(uikittest::subviewsOfType<CircleAvatarView>(own->rows().at(ownBlackListAt)).size(), 6);
    EXPECT_GT(ownFollows, 0u);
    EXPECT_EQ(rowTitle(own->rows().at(0)), u"关注 %1"_s.arg(ownFollows));

    PersonHomeViewController* page = openNewFansPage(own);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->relationBar());
    PersonHomeRelations* relations = page->relations();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto& state = relations->state();
        return state.hasSummary && state.status && state.blocked;
    }, kPatience));
    EXPECT_FALSE(relations->state().following);
    EXPECT_EQ(*relations->state().status, 2) << "the fan follows 张磊, he does not follow back";
    EXPECT_FALSE(*relations->state().blocked);
    const std::uint64_t fans = relations->state().fansCount;
    EXPECT_EQ(page->relationBar()->followButton()->currentTitle(), u"关注"_s);
    EXPECT_EQ(page->rowTitles(), (QStringList{u"关注 %1"_s.arg(relations->state().followCount), u"粉丝 %1"_s.arg(fans),
                                              u"加入黑名单"_s, u"暗恋Ta"_s, u"中奖记录"_s}));
    EXPECT_EQ(requestCount(u"/user_api/homevistor/"_s), 1) << "the visit is marked as the page first shows";
    uikittest::saveGalleryImage(u"person_home_another_app.png"_s);

    // Follow: the group chooser, whose send button follows; back on the page at once.
    ASSERT_TRUE(uikittest::tapWhenTouchable(page->relationBar()->followButton(), kPatience));
    auto* chooser = shown<SelectSubGroupViewController>([](SelectSubGroupViewController*) { return true; });
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(uikittest::tapWhenTouchable(chooser->navigationHeader()->rightButton(), kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_me->topViewController() == page; }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return relations->state().following; }, kPatience));
    EXPECT_EQ(relations->state().fansCount, fans + 1);
    EXPECT_EQ(page->relationBar()->followButton()->currentTitle(), u"取消关注"_s);
    EXPECT_EQ(rowTitle(page->rows().at(1)), u"粉丝 %1"_s.arg(fans + 1));
    EXPECT_EQ(*relations->state().status, 3);

    // Unfollow: nothing happens before the question is answered yes.
    ASSERT_TRUE(uikittest::tapWhenTouchable(page->relationBar()->followButton(), kPatience));
    UIAlertView* ask = alertSaying(u"确定不再关注此人吗？"_s);
    ASSERT_TRUE(ask);
    ASSERT_TRUE(uikittest::pressButtonWhenTouchable(ask, u"下次再说"_s, kPatience));
    testsupport::spinFor(300ms);
    EXPECT_TRUE(relations->state().following) << "answered no";
    ASSERT_TRUE(uikittest::tapWhenTouchable(page->relationBar()->followButton(), kPatience));
    ask = alertSaying(u"确定不再关注此人吗？"_s);
    ASSERT_TRUE(ask);
    ASSERT_TRUE(uikittest::pressButtonWhenTouchable(ask, u"不再关注"_s, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !relations->state().following; }, kPatience));
    EXPECT_EQ(relations->state().fansCount, fans);
    EXPECT_EQ(page->relationBar()->followButton()->currentTitle(), u"关注"_s);

    // A follow made elsewhere (another screen's request) shows on the open page at once.
    const auto sns = SNSInterfaceInstance::singleton();
    ASSERT_TRUE(sns);
    bool followed = false;
    sns->netReqEntpWbShiftFollowRelation(1, {m_fan}, [&](const auto&, const QString&, bool success, const QVariant&) { followed = success; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return followed; }, kPatience));
    EXPECT_TRUE(relations->state().following);
    EXPECT_EQ(page->relationBar()->followButton()->currentTitle(), u"取消关注"_s);
    EXPECT_EQ(rowTitle(page->rows().at(1)), u"粉丝 %1"_s.arg(fans + 1));

    // The black list: in after yes, out at once.
    UIControl* blackList = page->rows().at(2);
    const int listsBefore = requestCount(u"/api/blacklist/list"_s);
    ASSERT_TRUE(wheelIntoSight(page, blackList));
    ASSERT_TRUE(uikittest::tapWhenTouchable(blackList, kPatience));
    ask = alertSaying(u"加入黑名单后，你将不再收到对方的消息。确定加入吗？"_s);
    ASSERT_TRUE(ask);
    ASSERT_TRUE(uikittest::pressButtonWhenTouchable(ask, u"确定"_s, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return relations->state().blocked == true; }, kPatience));
    EXPECT_EQ(rowTitle(blackList), u"移出黑名单"_s);
    EXPECT_EQ(requestCount(u"/api/blacklist/new"_s), 1);
    // His own page below asks his black list's first page again; the fan joined at its end.
    EXPECT_TRUE(testsupport::waitUntil([&] { return requestCount(u"/api/blacklist/list"_s) > listsBefore; }, kPatience));
    ASSERT_TRUE(uikittest::tapWhenTouchable(blackList, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return relations->state().blocked == false; }, kPatience));
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty()) << "removing asks nothing";
    EXPECT_EQ(rowTitle(blackList), u"加入黑名单"_s);
    EXPECT_EQ(requestCount(u"/api/blacklist/remove"_s), 1);

    // A secret love, after yes; once given the row offers its withdrawal, and a second tap asks
    // that question instead of giving the love again.
    UIControl* secretLove = page->rows().at(3);
    ASSERT_TRUE(wheelIntoSight(page, secretLove));
    EXPECT_EQ(rowTitle(secretLove), u"暗恋Ta"_s);
    ASSERT_TRUE(uikittest::tapWhenTouchable(secretLove, kPatience));
    ask = alertSaying(u"确定暗恋Ta吗？Ta不会知道是你。"_s);
    ASSERT_TRUE(ask);
    EXPECT_EQ(requestCount(u"/api/secretlove/addlover"_s), 0) << "nothing before the answer";
    ASSERT_TRUE(uikittest::pressButtonWhenTouchable(ask, u"确定"_s, kPatience));
    EXPECT_TRUE(testsupport::waitUntil([&] { return requestCount(u"/api/secretlove/addlover"_s) == 1; }, kPatience));
    EXPECT_TRUE(testsupport::waitUntil([&] { return rowTitle(secretLove) == u"取消暗恋"_s; }, kPatience)) << rowTitle(secretLove).toStdString();
    ASSERT_TRUE(uikittest::tapWhenTouchable(secretLove, kPatience));
    ask = alertSaying(u"确定不再暗恋Ta吗？"_s);
    ASSERT_TRUE(ask);
    ASSERT_TRUE(uikittest::pressButtonWhenTouchable(ask, u"取消"_s, kPatience));
    testsupport::spinFor(300ms);
    EXPECT_EQ(requestCount(u"/api/secretlove/addlover"_s), 1) << "given once";
    EXPECT_EQ(requestCount(u"/api/secretlove/dellover"_s), 0) << "answered no";
    EXPECT_EQ(rowTitle(secretLove), u"取消暗恋"_s);

    // Coming back to the page marks no second visit.
    EXPECT_EQ(requestCount(u"/user_api/homevistor/"_s), 1);

    // The fan's page opened anew shows the secret love the service holds, and withdraws it after yes.
    const quint64 fan = m_fan;
    ASSERT_TRUE(backTo(own));
    ASSERT_TRUE(wheelIntoSight(own, own->rows().at(1), true));
    page = openNewFansPage(own, fan);
    ASSERT_TRUE(page);
    secretLove = page->rows().at(3);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !secretLove->isHidden() && rowTitle(secretLove) == u"取消暗恋"_s; }, kPatience))
        << rowTitle(secretLove).toStdString();
    ASSERT_TRUE(wheelIntoSight(page, secretLove));
    ASSERT_TRUE(uikittest::tapWhenTouchable(secretLove, kPatience));
    ask = alertSaying(u"确定不再暗恋Ta吗？"_s);
    ASSERT_TRUE(ask);
    ASSERT_TRUE(uikittest::pressButtonWhenTouchable(ask, u"确定"_s, kPatience));
    EXPECT_TRUE(testsupport::waitUntil([&] { return rowTitle(secretLove) == u"暗恋Ta"_s; }, kPatience));
    EXPECT_EQ(requestCount(u"/api/secretlove/dellover"_s), 1);
    EXPECT_EQ(requestCount(u"/api/secretlove/addlover"_s), 1);
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

TEST_F(AnothersHomePageEndToEndTest, TheFansWinningsLargeAvatarAndChat)
{
    PersonHomeViewController* own = openOwnPage();
    ASSERT_TRUE(own);
    PersonHomeViewController* page = openNewFansPage(own);
    ASSERT_TRUE(page);

    // The winnings row, once the wheel brought it up, opens the fan's history, not 张磊's.
    ASSERT_TRUE(wheelIntoSight(page, page->rows().last()));
    ASSERT_TRUE(uikittest::tapWhenTouchable(page->rows().last(), kPatience));
    auto* history = shown<LotteryHistoryViewController>([](LotteryHistoryViewController*) { return true; });
    ASSERT_TRUE(history);
    EXPECT_EQ(history->curUserID(), m_fan);
    EXPECT_FALSE(history->openSelf());
    ASSERT_TRUE(backTo(page));

    // A tap on the avatar shows it large over the window; a tap closes it.
    ASSERT_TRUE(wheelIntoSight(page, page->avatarView(), true));
    ASSERT_TRUE(uikittest::tapWhenTouchable(page->avatarView(), kPatience));
    const auto panels = [] {
        return uikittest::subviewsOfType<YbQXVwShowAvatarPortrait>(UIApplication::sharedApplication()->keyWindow());
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return !panels().isEmpty(); }, kPatience));
    EXPECT_EQ(panels().first()->showingType(), YbQXVwShowAvatarPortrait::kShowingAvatar);
    testsupport::spinFor(500ms);
    uikittest::saveGalleryImage(u"person_home_another_avatar_app.png"_s);
    ASSERT_TRUE(uikittest::tapWhenTouchable(panels().first()->closeButton(), kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return panels().isEmpty(); }, kPatience));

    // The chat with the fan.
    ASSERT_TRUE(uikittest::tapWhenTouchable(page->relationBar()->chatButton(), kPatience));
    auto* chat = shown<MessageViewController>([](MessageViewController*) { return true; });
    ASSERT_TRUE(chat);
    auto* decorator = dynamic_cast<ChatMsgDecorator*>(chat->imDecoratorController());
    ASSERT_TRUE(decorator);
    EXPECT_EQ(decorator->uid(), m_fan);
    ASSERT_TRUE(backTo(page));
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

} // namespace anothers_home_page

namespace anothers_home_page {

// The microblog list a home page embeds under its top part.
BaseWeiboViewController* embeddedList(PersonHomeViewController* page)
{
    for (UIViewController* child : page->childViewControllers())
        if (auto* list = dynamic_cast<BaseWeiboViewController*>(child))
            return list;
    return nullptr;
}

enum class Finger { Wheel, Drag };

// Scrolls the page's list towards its end, as a wheel or a finger would, until it moves no more.
void scrollToTheEnd(BaseWeiboViewController* list, Finger finger)
{
    UITableView* table = list->tableView();
    const QPointF top = table->convertPointToView(QPointF(160, 60), nullptr);
    const QPointF bottom = table->convertPointToView(QPointF(160, table->bounds().height() - 60), nullptr);
    qreal last = -1;
    for (int still = 0, turns = 0; still < 3 && turns < 200; ++turns) {
        if (finger == Finger::Wheel) {
            uikittest::wheelNotches(bottom, -3);
            testsupport::spinFor(50ms);
        } else {
            uikittest::drag(bottom, top, 10);
            testsupport::spinFor(400ms);
        }
        const qreal now = table->contentOffset().y();
        // A drag at the end pulls the table past it and lets it spring back: a few points'
        // play is standing still.
        still = std::abs(now - last) < 8 ? still + 1 : 0;
        last = now;
    }
}

// Whether the list's last post lies wholly in the part of the screen the page shows.
::testing::AssertionResult lastPostInSight(PersonHomeViewController* page, BaseWeiboViewController* list)
{
    UITableView* table = list->tableView();
    const int rows = table->numberOfRowsInSection(0);
    // A microblog the cards cannot show takes no height: the last post is the last drawn.
    int lastShown = rows - 1;
    while (lastShown >= 0 && table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(lastShown, 0)).height() <= 0)
        --lastShown;
    UITableViewCell* cell = lastShown >= 0 ? table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(lastShown, 0)) : nullptr;
    if (!cell) {
        auto failure = ::testing::AssertionFailure();
        failure << "the last post's card is not laid out (" << rows << " rows, offset " << table->contentOffset().y() << ", content "
                << table->contentSize().height() << ", bounds " << table->bounds().height() << ")";
        for (int row = 0; row < rows; ++row)
            failure << " " << table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)).top() << "+"
                    << table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)).height();
        for (const NSIndexPath& path : table->indexPathsForVisibleRows())
            failure << " v" << path.row();
        return failure;
    }
    const qreal cellBottom = cell->convertPointToView(QPointF(0, cell->bounds().height()), nullptr).y();
    const qreal shownBottom = page->weiboList()->convertPointToView(QPointF(0, page->weiboList()->bounds().height()), nullptr).y();
    if (cellBottom > shownBottom + 0.5)
        return ::testing::AssertionFailure() << "the last post ends at " << cellBottom << ", the page shows to " << shownBottom;
    if (!uikittest::takesTouches(cell))
        return ::testing::AssertionFailure() << "the last post takes no finger";
    return ::testing::AssertionSuccess();
}

TEST_F(AnothersHomePageEndToEndTest, OwnAndAnothersPageScrollToTheirLastPostByWheelAndByDrag)
{
    // The fans 张磊 can reach from his page get posts of their own.
    for (quint64 fan = kFirstNewFan; fan <= kLastNewFan; ++fan)
        control(u"/control/microblog/act"_s, QJsonObject{{u"uid"_s, qint64(fan)}, {u"action"_s, u"post"_s}, {u"times"_s, 6}});
    PersonHomeViewController* own = openOwnPage();
    ASSERT_TRUE(own);
    const auto check = [&](PersonHomeViewController* page, qsizetype posts, const char* whose) {
        BaseWeiboViewController* list = embeddedList(page);
        ASSERT_TRUE(list) << whose;
        ASSERT_TRUE(testsupport::waitUntil([&] { return list->weiboTopicEntries().size() >= posts; }, kPatience)) << whose;
        for (const Finger finger : {Finger::Wheel, Finger::Drag}) {
            list->tableView()->setContentOffset(QPointF(0, 0));
            testsupport::spinFor(100ms);
            scrollToTheEnd(list, finger);
            EXPECT_TRUE(lastPostInSight(page, list)) << whose << (finger == Finger::Wheel ? " by the wheel" : " by a drag");
        }
    };
    check(own, 12, "his own page");
    ASSERT_TRUE(wheelIntoSight(own, own->rows().at(1), true)) << "the wheel brings the fans row back";
    PersonHomeViewController* fans = openNewFansPage(own);
    ASSERT_TRUE(fans);
    check(fans, 6, "a fan's page");
    uikittest::saveGalleryImage(u"person_home_another_scrolled_app.png"_s);
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

// 赵梦洁's birthday is the backend's day: on her page, opened from 张磊's fans, the banner's wish
// raises her count and turns into the gift, which is not open yet; her page opened anew shows
// the wish the backend holds. A post on her page opens its detail with the comment the backend
// holds.
TEST_F(AnothersHomePageEndToEndTest, OnAFansBirthdayHerBannerTakesAWishThenOffersTheGiftAndHerPostOpensItsDetail)
{
    // The backend's day moved to noon of her birthday, 7 July (far from midnight whatever the
    // time zone's shifts).
    const QDateTime herBirthday(QDate(2027, 7, 7), QTime(12, 0));
    control(u"/control/clock"_s, {{u"offsetSeconds"_s, platform::Clock::shared().now().secsTo(herBirthday)}});
    const QString post = u"谢谢大家的生日祝福"_s;
    control(u"/control/microblog/act"_s, {{u"uid"_s, qint64(kBirthdayFan)}, {u"action"_s, u"post"_s}, {u"content"_s, post}});
    PersonHomeViewController* own = openOwnPage();
    ASSERT_TRUE(own);
    PersonHomeViewController* page = openNewFansPage(own, kBirthdayFan);
    ASSERT_TRUE(page);

    // Her banner: the wish, then the gift in its place.
    const auto bannerOf = [](PersonHomeViewController* home) -> BirthBannerView* {
        auto* decorator = dynamic_cast<PersonHomeDecorator*>(home->decoratorController());
        return decorator ? decorator->birthBannerView() : nullptr;
    };
    BirthBannerView* banner = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        banner = bannerOf(page);
        return banner && uikittest::takesTouches(banner->mBtnSendWish());
    }, kPatience)) << "her banner offers the wish";
    EXPECT_TRUE(banner->mBtnSendGift()->isHidden());
    const quint64 wishes = banner->userData().value(u"blessCount"_s).toULongLong();
    EXPECT_EQ(banner->mLabWishTimes()->text(), QString::number(wishes));
    uikittest::saveGalleryImage(u"person_home_another_birthday_banner_app.png"_s);
    uikittest::tapView(banner->mBtnSendWish());
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(banner->mBtnSendGift()); }, kPatience))
        << "the gift in the wish's place";
    EXPECT_TRUE(banner->mBtnSendWish()->isHidden());
    EXPECT_TRUE(testsupport::waitUntil([&] { return banner->mLabWishTimes()->text() == QString::number(wishes + 1); }, kPatience))
        << banner->mLabWishTimes()->text().toStdString();
    uikittest::tapView(banner->mBtnSendGift());
    EXPECT_TRUE(testsupport::waitUntil([] {
        const HUDPanelView* toast = ProgressHUDExtOverlay::instance().shownToast();
        return toast && toast->labelText() == PersonHomeDecorator::kNotOpenText;
    }, kPatience)) << "the gift is not open yet";
    EXPECT_EQ(m_me->topViewController(), page) << "the gift opens no screen";

    // Her page opened anew: the backend holds the wish.
    ASSERT_TRUE(backTo(own));
    ASSERT_TRUE(wheelIntoSight(own, own->rows().at(1), true));
    page = openNewFansPage(own, kBirthdayFan);
    ASSERT_TRUE(page);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        banner = bannerOf(page);
        return banner && banner->userData().contains(u"blessCount"_s) && uikittest::takesTouches(banner->mBtnSendGift());
    }, kPatience)) << "wished today: the gift, no wish";
    EXPECT_TRUE(banner->mBtnSendWish()->isHidden());
    EXPECT_EQ(banner->mLabWishTimes()->text(), QString::number(wishes + 1));

    // Her post, commented at the backend after her page came: its card opens the detail, which
    // reads the comment.
    BaseWeiboViewController* list = embeddedList(page);
    ASSERT_TRUE(list);
    qsizetype row = -1;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QList<QVariant> entries = list->weiboTopicEntries();
        for (qsizetype i = 0; i < entries.size() && row < 0; ++i)
            if (const auto topic = entries.at(i).value<YbQXEntpWeiboV2TopicPtr>(); topic && topic->content == post)
                row = i;
        return row >= 0;
    }, kPatience)) << "her post on her page";
    const quint64 tid = list->weiboTopicEntries().at(row).value<YbQXEntpWeiboV2TopicPtr>()->tid;
    const QString comment = u"生日快乐！"_s;
    control(u"/control/microblog/act"_s,
            {{u"uid"_s, qint64(kWangGang)}, {u"action"_s, u"comment"_s}, {u"tid"_s, qint64(tid)}, {u"content"_s, comment}});
    UITableViewCell* card = nullptr;
    const QPointF over = page->weiboList()->convertPointToView(page->weiboList()->bounds().center(), nullptr);
    for (int notch = 0; notch < 200; ++notch) {
        card = list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(int(row), 0));
        if (card && uikittest::takesTouches(card))
            break;
        card = nullptr;
        uikittest::wheelNotches(over, -1);
        testsupport::spinFor(50ms);
    }
    ASSERT_TRUE(card) << "her post's card in sight";
    uikittest::tapView(card);
    auto* detail = shown<WeiboDetailViewController>([](WeiboDetailViewController* shownDetail) {
        return shownDetail->haveLoaded(WeiboDetailViewController::Comments);
    });
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->navigationHeader()->centerTitleLabel()->text(), u"微博正文"_s);
    ASSERT_TRUE(detail->weiboTopic());
    EXPECT_EQ(detail->weiboTopic()->tid, tid);
    EXPECT_EQ(detail->weiboTopic()->content, post);
    QStringList comments;
    for (const YbQXEntpWeiboV2ReplyPtr& reply : detail->detailCache()->arrWeiboReply)
        comments << reply->content;
    EXPECT_TRUE(comments.contains(comment)) << comments.join(u" | "_s).toStdString();
    uikittest::saveGalleryImage(u"person_home_another_post_detail_app.png"_s);
    ASSERT_TRUE(backTo(page));
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

} // namespace anothers_home_page

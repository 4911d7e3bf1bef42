// The home page: the floating sign-in button by the sign-in status of the owner's points on the own
// page only, the signature notice for the login user only, the flower tap through the backpack and
// the two factories.
#include "HomeScreenEnvironment.h"

#include "personal_home/FloatingButton.h"
#include "personal_home/LotteryScreens.h"
#include "personal_home/RelationScreens.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/controller/PersonHomeDecorator.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "personal_home/view/PersonHomeRelationBar.h"

#include "sns/core/SNSInterfaceInstance.h"

#include "backpack/core/BackPackInterface.h"
#include "weibo/core/WeiboHomePage.h"
#include "weibo/core/YbQXPeopleHomePageInfo.h"
#include "experience/core/ExperienceInterfaceInstance.h"
#include "experience/core/UserLevelInfo.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIButton.h"
#include "uikit/UIControl.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/NotificationCenter.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace person_home_page_test {

// A floating button that records what the page asked of it.
class RecordingFloatingButton : public FloatingButton {
public:
    bool exists() const override { return present; }
    void setSuspendButtonStyle(std::int64_t style) override
    {
        styles.append(style);
        present = true;
    }
    void destroy() override
    {
        ++destroyed;
        present = false;
    }

    bool present = false;
    QList<std::int64_t> styles;
    int destroyed = 0;
};

// The points of whoever is asked, with the day's sign-in status.
class StatusExperience : public ExperienceInterfaceInstance {
public:
    explicit StatusExperience(std::uint16_t status)
        : m_status(status)
    {
    }
    std::shared_ptr<RequestResult> getSignInUserInfo(const QVariant& parameters) override
    {
        UserLevelInfo info;
        info.swResultCode = 200;
        info.qwUid = parameters.toMap().value(u"uid"_s).toULongLong();
        info.swSignInStatus = m_status;
        return RequestResult::requestResultWithResponsCode(200, QVariant::fromValue(info));
    }

private:
    std::uint16_t m_status;
};

class FlowerBackPack : public BackPackInterface {
public:
    UIViewController* createFlowersManageViewControllerForSelecteOtherTab(int tab) override
    {
        tabs.append(tab);
        return new UIViewController;
    }
    QList<int> tabs;
};

class PersonHomePageTest : public HomeScreenEnvironment {
protected:
    void SetUp() override
    {
        HomeScreenEnvironment::SetUp();
        FloatingButton::install(button);
    }
    void TearDown() override
    {
        FloatingButton::install(nullptr);
        HomeScreenEnvironment::TearDown();
    }

    static PersonHomeViewController* homeOf(quint64 uid)
    {
        auto* page = dynamic_cast<PersonHomeViewController*>(
            PersonalHomeInterfaceInstance().createYbQXVwCtrlPeopleHome(uid, QString()));
        EXPECT_TRUE(page);
        return page;
    }

    std::shared_ptr<RecordingFloatingButton> button = std::make_shared<RecordingFloatingButton>();
};

TEST_F(PersonHomePageTest, TheSignInStatusDecidesTheFloatingButtonOnTheOwnPageOnly)
{
    struct Case {
        const char* name;
        quint64 owner;
        std::uint16_t status;
        bool buttonBefore;
        QList<std::int64_t> styles;
        int destroyed;
        bool buttonAfter;
    };
    const Case cases[] = {
        {"own page, not signed in, no button", kZhangLei, 0, false, {FloatingButton::kSignInStyle}, 0, true},
        {"own page, not signed in, a button", kZhangLei, 0, true, {}, 0, true},
        {"own page, signed in, a button", kZhangLei, 1, true, {}, 1, false},
        {"own page, signed in, no button", kZhangLei, 1, false, {}, 0, false},
        {"another's page, not signed in", kAnotherUser, 0, false, {}, 0, false},
        {"another's page, signed in", kAnotherUser, 1, true, {}, 0, true},
    };
    for (const Case& c : cases) {
        *button = RecordingFloatingButton();
        button->present = c.buttonBefore;
        PersonHomeViewController* page = homeOf(c.owner);
        UserLevelInfo info;
        info.qwUid = c.owner;
        info.swSignInStatus = c.status;
        page->setUserLevelInfo(info);
        EXPECT_EQ(button->styles, c.styles) << c.name;
        EXPECT_EQ(button->destroyed, c.destroyed) << c.name;
        EXPECT_EQ(button->present, c.buttonAfter) << c.name;
        delete page;
    }
}

TEST_F(PersonHomePageTest, TheOwnersPointsWhenThePageShowsSetTheButtonOnTheOwnPageOnly)
{
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kExperienceInterface,
                                                [] { return std::make_shared<StatusExperience>(0); });
    push(homeOf(kAnotherUser));
    EXPECT_TRUE(button->styles.isEmpty());
    push(homeOf(kZhangLei));
    EXPECT_EQ(button->styles, QList<std::int64_t>{FloatingButton::kSignInStyle});
}

TEST_F(PersonHomePageTest, AChangedSignatureShowsOnTheLoginUsersPageOnly)
{
    PersonHomeViewController* own = homeOf(kZhangLei);
    PersonHomeViewController* another = homeOf(kAnotherUser);
    push(another);
    push(own);
    platform::NotificationCenter::defaultCenter().post(PersonHomeViewController::kSignatureChangedNotification,
                                                       u"新的宣言"_s);
    EXPECT_EQ(own->signatureLabel()->text(), u"新的宣言"_s);
    EXPECT_TRUE(another->signatureLabel()->text().isEmpty());
}

TEST_F(PersonHomePageTest, TheFlowerTapPushesTheBackpacksMessageTabWhenItMakesOne)
{
    PersonHomeViewController* page = homeOf(kAnotherUser);
    push(page);
    auto* decorator = dynamic_cast<PersonHomeDecorator*>(page->decoratorController());
    ASSERT_TRUE(decorator);
    // The build's backpack makes no flower screen: the page stays.
    decorator->gotoFlowerMessageSetViewController();
    settle();
    EXPECT_EQ(topScreen(), page);

    auto backpack = std::make_shared<FlowerBackPack>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kBackPackInterface, [backpack] { return backpack; });
    decorator->gotoFlowerMessageSetViewController();
    settle();
    EXPECT_EQ(backpack->tabs, QList<int>{PersonHomeDecorator::kFlowerMessageTab});
    EXPECT_NE(topScreen(), page);
}

TEST_F(PersonHomePageTest, BothFactoriesMakeTheDecoratedPageOfTheUser)
{
    PersonalHomeInterfaceInstance homes;
    const std::unique_ptr<UIViewController> pages[] = {
        std::unique_ptr<UIViewController>(homes.createYbQXVwCtrlPeopleHome(kAnotherUser, u"不用的名字"_s)),
        std::unique_ptr<UIViewController>(homes.createYbQXVwCtrlPeopleHomeWithUserID(kAnotherUser, 1001, QString())),
    };
    for (const auto& screen : pages) {
        auto* page = dynamic_cast<PersonHomeViewController*>(screen.get());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->uid(), kAnotherUser);
        EXPECT_TRUE(dynamic_cast<PersonHomeDecorator*>(page->decoratorController()));
    }
}

// Records which list each maker was asked for, and makes a screen for each.
class RecordingRelations : public RelationScreens {
public:
    UIViewController* createFollowList(std::uint64_t uid) override { return made(u"follow %1"_s.arg(uid)); }
    UIViewController* createFansList(std::uint64_t uid) override { return made(u"fans %1"_s.arg(uid)); }
    UIViewController* createBlackList() override { return made(u"black list"_s); }
    UIViewController* createSecretLoves() override { return made(u"secret loves"_s); }
    UIViewController* made(const QString& what)
    {
        asked << what;
        return new UIViewController;
    }
    QStringList asked;
};

class InstalledLottery : public LotteryScreens {
public:
    bool hasLottery() const override { return true; }
    UIViewController* createLotteryViewController() override
    {
        ++draws;
        return new UIViewController;
    }
    int draws = 0;
};

TEST_F(PersonHomePageTest, TheRowsOpenTheRelationListsByPageOwnerAndTheInstalledLotteryScreens)
{
    const auto relations = std::make_shared<RecordingRelations>();
    RelationScreens::install(relations);
    struct Case {
        const char* name;
        quint64 owner;
        QStringList titles;
        QStringList asked; // a tap on each row that opens a list, in turn
    };
    // Another's page adds its black-list and secret-love rows, which ask before they act.
    const QList<Case> cases{
        {"another's page", kAnotherUser, {u"关注"_s, u"粉丝"_s, u"加入黑名单"_s, u"暗恋Ta"_s}, {u"follow 100004"_s, u"fans 100004"_s}},
        {"one's own page", kZhangLei, {u"关注"_s, u"粉丝"_s, u"黑名单"_s, u"暗恋"_s},
         {u"follow 100001"_s, u"fans 100001"_s, u"black list"_s, u"secret loves"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        relations->asked.clear();
        PersonHomeViewController* page = homeOf(c.owner);
        push(page);
        EXPECT_EQ(page->rowTitles(), c.titles);
        for (UIControl* row : page->rows().mid(0, c.asked.size())) {
            uikittest::tapView(row);
            settle();
            EXPECT_NE(topScreen(), page);
            navigation->popViewControllerAnimated(false);
            settle();
        }
        EXPECT_EQ(relations->asked, c.asked);
    }

    // Nothing installed: the rows are there and open nothing.
    RelationScreens::install(nullptr);
    PersonHomeViewController* bare = homeOf(kAnotherUser);
    push(bare);
    uikittest::tapView(bare->rows().first());
    settle();
    EXPECT_EQ(topScreen(), bare);

    // The draw row comes with the lottery's maker, on one's own page only.
    const auto lottery = std::make_shared<InstalledLottery>();
    LotteryScreens::install(lottery);
    PersonHomeViewController* own = homeOf(kZhangLei);
    push(own);
    EXPECT_EQ(own->rowTitles().last(), u"抽奖"_s);
    uikittest::tapView(own->rows().last());
    settle();
    EXPECT_EQ(lottery->draws, 1);
    PersonHomeViewController* another = homeOf(kAnotherUser);
    push(another);
    EXPECT_FALSE(another->rowTitles().contains(u"抽奖"_s));
    LotteryScreens::install(nullptr);
}

// The microblog module as the home page meets it: a summary answered at once, a list view.
class SummaryWeibo : public BaseInterface, public WeiboHomePage {
public:
    OperationPtr netReqEntpWbHomepageInfoWithUserID(quint64 uid, OperationBlock block) override
    {
        asked << uid;
        auto summary = std::make_shared<YbQXPeopleHomePageInfo>();
        summary->_id = uid;
        summary->nickName = u"雷哥"_s;
        summary->follow_count = 7;
        summary->fans_count = 5;
        block(nullptr, QString(), true, QVariant::fromValue(summary));
        return nullptr;
    }
    UIViewController* createWeiboListOfUser(std::uint64_t uid, const QRectF& frame, UIViewController* parent,
                                            UIView* header) override
    {
        listed << uid;
        parents << parent;
        frames << frame;
        headers << header;
        auto* list = new UIViewController();
        // Like the module's list, it shows the page's top part at the head of its table.
        list->view()->addSubview(header);
        return list;
    }
    void deleteHomePersonalV2Manager() override { ++deleted; }
    QList<std::uint64_t> asked;
    QList<std::uint64_t> listed;
    QList<UIViewController*> parents;
    QList<QRectF> frames;
    QList<UIView*> headers;
    int deleted = 0;
};

TEST_F(PersonHomePageTest, TheMicroblogModuleGivesTheNicknameAndTheListAndHearsOfTheLogout)
{
    const auto weibo = std::make_shared<SummaryWeibo>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kWeiboInterface, [weibo] { return weibo; });
    PersonHomeViewController* page = homeOf(kAnotherUser);
    push(page);
    EXPECT_EQ(weibo->asked, QList<std::uint64_t>{kAnotherUser});
    EXPECT_EQ(page->nameLabel()->text(), u"雷哥"_s);
    EXPECT_EQ(weibo->listed, QList<std::uint64_t>{kAnotherUser});
    ASSERT_TRUE(page->weiboList());
    // The page's top part, rows and all, heads the list, which fills the page below the header.
    EXPECT_EQ(weibo->headers, QList<UIView*>{page->pageHeader()});
    EXPECT_EQ(page->pageHeader()->frame().top(), 0);
    EXPECT_GT(page->pageHeader()->frame().bottom(), page->rows().last()->frame().bottom());
    EXPECT_TRUE(page->rows().last()->isDescendantOfView(page->pageHeader()));
    EXPECT_EQ(page->weiboList()->frame(), QRectF(0, gNavigationHeaderHeight, 320, 568 - gNavigationHeaderHeight));
    // The list is the page's child screen, so the screens it opens are pushed from the page.
    EXPECT_EQ(weibo->parents, QList<UIViewController*>{page});
    ASSERT_EQ(page->childViewControllers().size(), 1);
    EXPECT_EQ(page->childViewControllers().first()->view(), page->weiboList());
    EXPECT_EQ(weibo->frames, QList<QRectF>{page->weiboList()->frame()}) << "the list's view lies where its frame says";

    PersonalHomeInterfaceInstance().handleNotifyDidLogout();
    EXPECT_EQ(weibo->deleted, 1);
}

TEST_F(PersonHomePageTest, TheCountsAndTheFollowButtonFollowTheRelationNoticesWhereverTheChangeWasMade)
{
    const auto weibo = std::make_shared<SummaryWeibo>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kWeiboInterface, [weibo] { return weibo; });
    SNSInterfaceInstance::registerInterface(InterfaceFactory::factory());
    constexpr quint64 kSomeoneElse = 100009;
    enum Notice { Follow, Unfollow };
    struct Step {
        Notice notice;
        quint64 uid;
    };
    struct Case {
        const char* name;
        quint64 owner;
        QList<Step> steps;
        QString follows;
        QString fans;
        QString button; // none on one's own page
    };
    // The summary says 7 follows and 5 fans, not followed by the login user.
    const QList<Case> cases{
        {"another's page: the login user follows the owner", kAnotherUser, {{Follow, kAnotherUser}}, u"关注 7"_s, u"粉丝 6"_s, u"取消关注"_s},
        {"another's page: the same notice twice counts once", kAnotherUser, {{Follow, kAnotherUser}, {Follow, kAnotherUser}},
         u"关注 7"_s, u"粉丝 6"_s, u"取消关注"_s},
        {"another's page: followed, then dropped", kAnotherUser, {{Follow, kAnotherUser}, {Unfollow, kAnotherUser}}, u"关注 7"_s,
         u"粉丝 5"_s, u"关注"_s},
        {"another's page: an unfollow of someone not followed changes nothing", kAnotherUser, {{Unfollow, kAnotherUser}}, u"关注 7"_s,
         u"粉丝 5"_s, u"关注"_s},
        {"another's page: someone else's follow changes nothing", kAnotherUser, {{Follow, kSomeoneElse}}, u"关注 7"_s, u"粉丝 5"_s,
         u"关注"_s},
        {"one's own page: every follow and unfollow moves the follows", kZhangLei,
         {{Follow, kSomeoneElse}, {Follow, kAnotherUser}, {Unfollow, kSomeoneElse}}, u"关注 8"_s, u"粉丝 5"_s, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonHomeViewController* page = homeOf(c.owner);
        push(page);
        ASSERT_EQ(page->rowTitles().mid(0, 2), (QStringList{u"关注 7"_s, u"粉丝 5"_s}));
        for (const Step& step : c.steps) {
            if (step.notice == Follow)
                SNSInterfaceInstance::notifyFollowAddedWithUid(step.uid);
            else
                SNSInterfaceInstance::notifyFollowRemovedWithUid(step.uid);
        }
        EXPECT_EQ(page->rowTitles().mid(0, 2), (QStringList{c.follows, c.fans}));
        if (c.button.isEmpty())
            EXPECT_FALSE(page->relationBar());
        else
            EXPECT_EQ(page->relationBar()->followButton()->currentTitle(), c.button);
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

} // namespace person_home_page_test

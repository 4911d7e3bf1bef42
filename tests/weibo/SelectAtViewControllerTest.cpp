// The mention picker: its two pages under the two tabs, a pick on either page closing the picker
// with one user who heads the recently mentioned people, oneself refused on both pages, the
// tabs and the swipe between the pages, search mode's frames and paging lock, the turning rule,
// and PNGs of both pages.
#include "MentionPickerFakes.h"
#include "WeiboCardSupport.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/controller/SelectAtViewController.h"

#include "org/TovaneUnvOrgInterface.h"
#include "user/core/CurUserInfo.h"

#include "shell/core/InterfaceFactory.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "platform/Bundle.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace weibo_cards;
using namespace mention_picker_fakes;

namespace {

class RecordingOpener : public YbQXSelectAtDelegate {
public:
    void didSelectedAtComplete(const QList<SelectAtUser>& users) override { reports.append(users); }
    QList<QList<SelectAtUser>> reports;
};

class SelectAtViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage = std::make_unique<WeiboCardStage>();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kSnsInterface, [f = follows] { return f; });
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [p = profiles] { return p; });
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kOrgInterface,
                                                    [] { return std::make_shared<TovaneUnvOrgInterface>(); });
        for (const auto& [uid, name] : {std::pair{kWangFang, u"王芳"_s}, std::pair{kLiLei, u"李雷"_s}}) {
            auto follow = std::make_shared<DetailUserInfo>();
            follow->qwUid = uid;
            follows->follows.append(follow);
            profiles->add(uid, name);
        }
        profiles->add(kZhaoLiu, u"赵六"_s);
        opener = new UIViewController;
        navigation = new UINavigationController(opener);
        navigation->setNavigationBarHidden(true, false);
        stage->window->setRootViewController(navigation);
    }
    void TearDown() override
    {
        if (picker)
            picker->setDelegate(nullptr);
        stage.reset();
    }
    void advance(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += 16ms)
            stage->clock->advance(16ms);
    }
    bool advanceUntil(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition);
    }
    // The picker pushed over the opener with its follows loaded and `recent` people mentioned
    // lately, none of whom is followed.
    void open(qsizetype recent = 0)
    {
        picker = SelectAtViewController::initWithDelegate(&recorder);
        navigation->pushViewController(picker, false);
        ASSERT_TRUE(advanceUntil([&] {
            FollowListForAtSelectViewController* page = picker->friendListView();
            return page && page->arrOftenSelect().size() == recent &&
                   page->uiDataArray().size() == follows->follows.size();
        })) << picker->friendListView()->arrOftenSelect().size() << " recent, "
            << picker->friendListView()->uiDataArray().size() << " follows";
        advance(100ms);
    }
    QString hudText() const
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() ? hud->labelText() : QString();
    }
    static SelectedUserInfoPtr person(quint64 uid, const QString& name)
    {
        auto user = std::make_shared<SelectedUserInfo>(uid);
        user->setStrName(name);
        return user;
    }

    testsupport::TempSandbox sandbox;
    std::unique_ptr<WeiboCardStage> stage;
    std::shared_ptr<ScriptedFollows> follows = std::make_shared<ScriptedFollows>();
    std::shared_ptr<ScriptedProfiles> profiles = std::make_shared<ScriptedProfiles>();
    RecordingOpener recorder;
    UIViewController* opener = nullptr;         // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    QPointer<SelectAtViewController> picker;    // owned by the navigation controller while open
};

TEST_F(SelectAtViewControllerTest, TwoPagesSideBySideUnderTheTabsWithTheFollowsChosen)
{
    open();
    EXPECT_EQ(picker->navigationHeader()->centerTitleLabel()->text(), u"选择提醒的人"_s);
    YbQXAddrBookHeaderView* header = picker->adrHeadView();
    EXPECT_EQ(header->frame(), QRectF(0, 64, 320, 37));
    EXPECT_EQ(header->btnFrnd()->titleForState(UIControlStateFlag::Normal), u"好友"_s);
    EXPECT_EQ(header->btnOrg()->titleForState(UIControlStateFlag::Normal), u"学校"_s);
    EXPECT_EQ(header->lastClickedButton(), header->btnFrnd());
    EXPECT_EQ(header->btnFrnd()->currentTitleColor(), YbQXAddrBookHeaderView::kChosenTitleColor);
    EXPECT_EQ(header->btnOrg()->currentTitleColor(), YbQXAddrBookHeaderView::kTitleColor);
    EXPECT_EQ(header->selectImageView()->frame(), QRectF(0, 34, 160, 3));

    UIScrollView* panel = picker->multiAtSelListPanel();
    EXPECT_EQ(panel->frame(), QRectF(0, 101, 320, 467));
    EXPECT_EQ(panel->contentSize(), QSizeF(640, 467));
    EXPECT_TRUE(panel->isPagingEnabled());
    EXPECT_EQ(picker->curViewCtrl(), 0);
    ASSERT_NE(picker->orgListView(), nullptr);
    EXPECT_TRUE(picker->orgListView()->bRadioButtonForCellSelected());
    EXPECT_EQ(picker->getSubviewByButtonTag(0), picker->friendListView()->view());
    EXPECT_EQ(picker->getSubviewByButtonTag(1), picker->orgListView()->view());
    EXPECT_EQ(picker->getSubviewByButtonTag(2), nullptr);
    EXPECT_EQ(picker->friendListView()->view()->frame(), QRectF(0, 0, 320, 467));
    EXPECT_EQ(picker->orgListView()->view()->frame(), QRectF(320, 0, 320, 467));
}

TEST_F(SelectAtViewControllerTest, APickOnEitherPageClosesWithOnePersonWhoHeadsTheRecentList)
{
    struct Case {
        const char* page;
        bool fromOrg;
        quint64 uid;
        QString name;
    };
    // The first pick is not followed, so the second opening lists all follows below it.
    const Case cases[] = {
        {"organisation", true, 300001, u"孙老师"_s},
        {"follows", false, kLiLei, u"李雷"_s},
    };
    profiles->add(300001, u"孙老师"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        recorder.reports.clear();
        open(WeiboInterfaceInstance::getUidOfRecentlyAtPeople().size());
        if (c.fromOrg)
            picker->orgListView()->selectDelegate()->orgListViewDidSelectedLeafWithUserInfo(person(c.uid, c.name));
        else
            picker->friendListView()->didSelectRowAtIndexPath(picker->friendListView()->followTableView(),
                                                              picker->friendListView()->pathForUid(c.uid));
        advance(600ms);
        ASSERT_EQ(recorder.reports.size(), 1);
        ASSERT_EQ(recorder.reports.first().size(), 1);
        EXPECT_EQ(recorder.reports.first().first().uid, c.uid);
        EXPECT_EQ(recorder.reports.first().first().strName, c.name);
        EXPECT_EQ(navigation->topViewController(), opener) << "the picker closed";
        EXPECT_EQ(WeiboInterfaceInstance::getUidOfRecentlyAtPeople().value(0), c.uid);
    }
}

TEST_F(SelectAtViewControllerTest, TheRecentListHoldsFiveWithoutRepeats)
{
    for (const quint64 uid : {1u, 2u, 3u, 4u, 5u})
        WeiboInterfaceInstance::markRecentlyAtPeopleWithUid(uid);
    picker = SelectAtViewController::initWithDelegate(nullptr);
    navigation->pushViewController(picker, false);
    advance(100ms);
    picker->selectUser(SelectAtUser{3, u"三"_s});
    advance(600ms);
    EXPECT_EQ(navigation->topViewController(), opener) << "without a delegate the picker still closes";
    EXPECT_EQ(WeiboInterfaceInstance::getUidOfRecentlyAtPeople(), (QList<quint64>{3, 5, 4, 2, 1}));

    picker = SelectAtViewController::initWithDelegate(&recorder);
    navigation->pushViewController(picker, false);
    advance(100ms);
    picker->selectUser(SelectAtUser{kZhaoLiu, u"赵六"_s});
    advance(600ms);
    EXPECT_EQ(WeiboInterfaceInstance::getUidOfRecentlyAtPeople(), (QList<quint64>{kZhaoLiu, 3, 5, 4, 2}));
}

TEST_F(SelectAtViewControllerTest, OneselfIsRefusedForASecondOnBothPages)
{
    auto me = std::make_shared<DetailUserInfo>();
    me->qwUid = kMyUid;
    follows->follows.prepend(me);
    profiles->add(kMyUid, u"我"_s);
    open();
    const QString refusal = platform::localizedString(u"FollowListForSelectView_hub_Msg_CannotSelectSelf"_s);
    FollowListForAtSelectViewController* followsPage = picker->friendListView();
    followsPage->didSelectRowAtIndexPath(followsPage->followTableView(), followsPage->pathForUid(kMyUid));
    EXPECT_EQ(hudText(), refusal);
    advance(900ms);
    EXPECT_EQ(hudText(), refusal);
    advance(1000ms);
    EXPECT_EQ(hudText(), QString()) << "the overlay goes after a second";

    picker->orgListView()->selectDelegate()->orgListViewDidSelectedLeafWithUserInfo(person(kMyUid, u"我"_s));
    EXPECT_EQ(hudText(), refusal);
    advance(600ms);
    EXPECT_EQ(navigation->topViewController(), picker.data()) << "the picker stays open";
    EXPECT_TRUE(recorder.reports.isEmpty());
    EXPECT_TRUE(WeiboInterfaceInstance::getUidOfRecentlyAtPeople().isEmpty());
}

TEST_F(SelectAtViewControllerTest, TabsAndSwipesMoveBetweenThePages)
{
    WeiboInterfaceInstance::markRecentlyAtPeopleWithUid(kZhaoLiu);
    open(1);
    uikittest::saveGalleryImage(u"weibo_mention_picker_follows.png"_s);
    YbQXAddrBookHeaderView* header = picker->adrHeadView();
    UIScrollView* panel = picker->multiAtSelListPanel();

    uikittest::tapView(header->btnOrg());
    advance(400ms);
    EXPECT_EQ(picker->curViewCtrl(), 1);
    EXPECT_EQ(panel->contentOffset(), QPointF(320, 0));
    EXPECT_EQ(header->selectImageView()->frame().x(), 160);
    EXPECT_EQ(header->btnOrg()->currentTitleColor(), YbQXAddrBookHeaderView::kChosenTitleColor);
    EXPECT_EQ(header->btnFrnd()->currentTitleColor(), YbQXAddrBookHeaderView::kTitleColor);
    header->layoutSubviews();
    EXPECT_EQ(header->selectImageView()->frame(), QRectF(160, 34, 160, 3)) << "a new layout keeps the bar under the tab";
    uikittest::saveGalleryImage(u"weibo_mention_picker_organisation.png"_s);

    // The chosen tab again changes nothing.
    panel->setContentOffset(QPointF(300, 0));
    uikittest::tapView(header->btnOrg());
    advance(400ms);
    EXPECT_EQ(panel->contentOffset(), QPointF(300, 0));
    panel->setContentOffset(QPointF(320, 0));

    // A swipe back to the follows chooses their tab; one that settles on the same page does not.
    const QPointF middle = panel->mapTo(stage->window.get(), QPointF(160, 200));
    uikittest::drag(middle, middle + QPointF(40, 0));
    ASSERT_TRUE(advanceUntil([&] { return !panel->isDecelerating() && !panel->isDragging(); }));
    advance(400ms);
    EXPECT_EQ(picker->curViewCtrl(), 1) << "a short swipe settles back on the organisation";
    EXPECT_EQ(header->lastClickedButton(), header->btnOrg());

    uikittest::drag(middle, middle + QPointF(250, 0));
    ASSERT_TRUE(advanceUntil([&] { return picker->curViewCtrl() == 0; }));
    advance(400ms);
    EXPECT_EQ(panel->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(header->lastClickedButton(), header->btnFrnd());
    EXPECT_EQ(header->selectImageView()->frame().x(), 0);
}

TEST_F(SelectAtViewControllerTest, ASearchOnEitherPageCoversTheHeadersAndLocksPaging)
{
    open();
    UIScrollView* panel = picker->multiAtSelListPanel();
    UISearchDisplayController* searches[] = {picker->friendListView()->searchController(),
                                             picker->orgListView()->searchController()};
    for (UISearchDisplayController* search : searches) {
        search->setActive(true);
        EXPECT_FALSE(panel->isScrollEnabled());
        advance(300ms);
        EXPECT_EQ(panel->frame(), QRectF(0, 20, 320, 548));
        EXPECT_EQ(panel->contentSize(), QSizeF(640, 548));

        search->setActive(false);
        advance(100ms);
        EXPECT_FALSE(panel->isScrollEnabled()) << "paging waits for the animation";
        advance(200ms);
        EXPECT_EQ(panel->frame(), QRectF(0, 101, 320, 467));
        EXPECT_EQ(panel->contentSize(), QSizeF(640, 467));
        EXPECT_TRUE(panel->isScrollEnabled());
    }
}

TEST_F(SelectAtViewControllerTest, TurnsFromPortraitOnlyWithTheAutoRotateSetting)
{
    open();
    const struct {
        bool autoRotate;
        UIInterfaceOrientation orientation;
        bool turns;
    } cases[] = {
        {false, UIInterfaceOrientationPortrait, true},
        {false, UIInterfaceOrientationLandscapeLeft, false},
        {false, UIInterfaceOrientationPortraitUpsideDown, false},
        {true, UIInterfaceOrientationLandscapeRight, true},
    };
    for (const auto& c : cases) {
        CurUserInfo::instance().setBAutoRotate(c.autoRotate);
        EXPECT_EQ(picker->shouldAutorotateToInterfaceOrientation(c.orientation), c.turns)
            << c.autoRotate << " " << int(c.orientation);
    }
    CurUserInfo::instance().setBAutoRotate(false);
}

} // namespace

// The guide's correction of home town and high school over the shipped region database: what
// "完成" and the back button hand back, the school rule, the region picker's names, the alert.
#include "register/guide/controller/QNInfoErrorEditingViewController.h"

#include "register/core/RegionDao.h"

#include "ui_framework/hud/NotifyHUD.h"

#include "platform/Bundle.h"
#include "platform/Services.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"

#include "testsupport/FakeReachability.h"
#include "testsupport/TempSandbox.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono_literals;

namespace {

struct Handed {
    QString homeCode;
    QString schoolCode;
    bool changed = false;
};

class InfoCorrectionScreenTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        platform::Services::setReachability(reachability);
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
        UIKitTest::TearDown();
    }

    // The screen pushed over a first one with the codes given (a null text: none given).
    QNInfoErrorEditingViewController* open(const QString& homeCode, const QString& schoolCode)
    {
        auto* first = new UIViewController();
        auto* nav = new UINavigationController(first);
        nav->setNavigationBarHidden(true, false);
        window->setRootViewController(nav);
        screen = ZqBaseViewController::create<QNInfoErrorEditingViewController>();
        screen->setFinishedModify([this](const QString& home, const QString& school, bool changed) {
            handed.push_back({home, school, changed});
        });
        screen->copyValueWithhomeCode(homeCode, schoolCode);
        nav->pushViewController(screen, false);
        advance(100ms);
        return screen;
    }
    bool popped() const { return screen.isNull() || !screen->navigationController(); }
    void tapDone()
    {
        uikittest::tapView(screen->topRightButton());
        advance(600ms);
    }
    void tapBack()
    {
        uikittest::tapView(screen->navigationHeader()->leftButton());
        advance(600ms);
    }
    void typeSchool(const QString& text)
    {
        UITextField* field = screen->schoolview()->txtField();
        uikittest::tapView(field);
        field->setText(QString());
        uikittest::typeInto(field, text);
        advance(100ms);
    }
    // Picks a district in the picker: its province, city and itself.
    void pickRegion(const QStringList& titles)
    {
        uikittest::tapView(screen->homeTxf());
        advance(100ms);
        QNSelectRegionViewController* picker = screen->selectVC();
        ASSERT_TRUE(picker);
        for (const QString& title : titles) {
            const auto& rows = picker->rows()->datas();
            int row = 0;
            while (row < rows.size() && rows[row]->strTitle != title)
                ++row;
            ASSERT_LT(row, rows.size()) << title.toStdString();
            picker->mainTableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0),
                                                            UITableViewScrollPosition::Top, false);
            advance(50ms);
            uikittest::tapView(picker->mainTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
            advance(500ms);
        }
    }
    QStringList shownToasts() const
    {
        QStringList texts;
        for (UIWindow* shown : UIApplication::sharedApplication()->windows())
            for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
                texts.append(toast->text());
        return texts;
    }

    testsupport::TempSandbox sandbox;
    std::shared_ptr<testsupport::FakeReachability> reachability = std::make_shared<testsupport::FakeReachability>();
    QPointer<QNInfoErrorEditingViewController> screen;
    std::vector<Handed> handed;
};

TEST_F(InfoCorrectionScreenTest, ShowsTheGivenPlacesAndHandsThemBackUnchanged)
{
    open(QStringLiteral("350203"), QStringLiteral("35020001"));
    EXPECT_EQ(screen->homeTxf()->text(), QStringLiteral("福建省厦门市思明区"));
    EXPECT_EQ(screen->schoolview()->txtField()->text(), QStringLiteral("厦门第一中学"));
    EXPECT_TRUE(screen->selectedFromList());
    tapDone();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].homeCode, QStringLiteral("350203"));
    EXPECT_EQ(handed[0].schoolCode, QStringLiteral("35020001"));
    EXPECT_FALSE(handed[0].changed);
    EXPECT_TRUE(popped());
}

TEST_F(InfoCorrectionScreenTest, ClearedSchoolHandsBackAnEmptyCodeAsAChange)
{
    open(QStringLiteral("350203"), QStringLiteral("35020001"));
    typeSchool(QString());
    tapDone();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].homeCode, QStringLiteral("350203"));
    EXPECT_TRUE(handed[0].schoolCode.isEmpty());
    EXPECT_TRUE(handed[0].changed);
}

TEST_F(InfoCorrectionScreenTest, ATypedSchoolMustNameOneExactly)
{
    open(QStringLiteral("350203"), QString());
    EXPECT_FALSE(screen->selectedFromList());
    typeSchool(QStringLiteral("厦门第"));
    tapDone();
    EXPECT_TRUE(handed.empty());
    EXPECT_FALSE(popped());
    EXPECT_TRUE(shownToasts().contains(QStringLiteral("请从列表中选取学校~")));
    tapBack(); // the back button keeps the same rule
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
    EXPECT_FALSE(popped());

    advance(2s);
    typeSchool(QStringLiteral("厦门双十中学"));
    tapDone();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].schoolCode, QStringLiteral("35020002"));
    EXPECT_TRUE(handed[0].changed);
}

TEST_F(InfoCorrectionScreenTest, PickedFromTheSearchListCounts)
{
    open(QStringLiteral("350203"), QStringLiteral("35020001"));
    typeSchool(QStringLiteral("双十"));
    UITableView* list = screen->schoolview()->searchTableView();
    ASSERT_TRUE(list);
    ASSERT_GE(list->numberOfRowsInSection(0), 1);
    uikittest::saveGalleryImage(QStringLiteral("guide_correction_drop_down.png"));
    uikittest::tapView(list->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    advance(100ms);
    EXPECT_EQ(screen->selectedHighscool().code, QStringLiteral("35020002"));
    EXPECT_TRUE(screen->selectedFromList());
}

TEST_F(InfoCorrectionScreenTest, ChosenDistrictShowsItsThreeNamesAndIsHandedBackOnline)
{
    open(QStringLiteral("350203"), QStringLiteral("35020001"));
    pickRegion({QStringLiteral("浙江省"), QStringLiteral("杭州市"), QStringLiteral("西湖区")});
    QNSelectRegionViewController* picker = screen->selectVC();
    ASSERT_TRUE(picker);
    uikittest::saveGalleryImage(QStringLiteral("guide_correction_region_picker.png"));
    uikittest::tapView(picker->sureBtn());
    advance(100ms);
    EXPECT_FALSE(screen->selectVC());
    EXPECT_EQ(screen->homeTxf()->text(), QStringLiteral("浙江省杭州市西湖区"));
    // Shown again, the picker still has 杭州市 open with its tick.
    uikittest::tapView(screen->homeTxf());
    advance(100ms);
    ASSERT_TRUE(screen->selectVC());
    EXPECT_TRUE(screen->selectVC()->rows()->datas().contains(screen->selectedNode()));
    uikittest::tapView(uikittest::subviewsOfType<UIButton>(screen->selectVC()->view()).at(1)); // cancel
    advance(100ms);
    EXPECT_FALSE(screen->selectVC());

    // Offline the change stays on the screen.
    reachability->setStatus(platform::NetworkStatus::NotReachable);
    tapDone();
    EXPECT_TRUE(handed.empty());
    EXPECT_FALSE(popped());
    reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
    tapDone();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].homeCode, QStringLiteral("330106"));
    EXPECT_TRUE(handed[0].changed);
}

TEST_F(InfoCorrectionScreenTest, RegionNamesFollowTheNodesAncestors)
{
    open(QStringLiteral("350203"), QStringLiteral("35020001"));
    auto province = std::make_shared<QNNode>();
    province->strTitle = QStringLiteral("福建省");
    auto city = std::make_shared<QNNode>();
    city->strTitle = QStringLiteral("莆田市");
    city->level = 2;
    city->nodeParent = province;
    screen->selectCityViewWithNode(city);
    EXPECT_EQ(screen->homeTxf()->text(), QStringLiteral("福建省莆田市"));
    screen->selectCityViewWithNode(province);
    EXPECT_EQ(screen->homeTxf()->text(), QStringLiteral("福建省"));
    screen->selectCityViewWithNode(nullptr);
    EXPECT_TRUE(screen->homeTxf()->text().isEmpty());
    EXPECT_EQ(screen->selectedNode(), province); // none keeps the choice
}

TEST_F(InfoCorrectionScreenTest, BackAfterAChangeAsksAndYesCallsNoBlock)
{
    open(QStringLiteral("350203"), QStringLiteral("35020001"));
    typeSchool(QStringLiteral("厦门双十中学"));
    tapBack();
    ASSERT_EQ(uikittest::shownAlerts().size(), 1);
    UIAlertView* alert = uikittest::shownAlerts().first();
    EXPECT_EQ(alert->title(), QStringLiteral("修改"));
    EXPECT_EQ(alert->message(), QStringLiteral("是否取消修改"));
    uikittest::pressAlertButton(alert, QStringLiteral("否"));
    advance(600ms);
    EXPECT_FALSE(popped());
    EXPECT_EQ(screen->selectedHighscool().code, QStringLiteral("35020002"));

    tapBack();
    ASSERT_EQ(uikittest::shownAlerts().size(), 1);
    uikittest::pressAlertButton(uikittest::shownAlerts().first(), QStringLiteral("是"));
    advance(600ms);
    EXPECT_TRUE(popped());
    EXPECT_TRUE(handed.empty());
}

TEST_F(InfoCorrectionScreenTest, BackWithoutChangesHandsBackNoChange)
{
    open(QStringLiteral("350203"), QStringLiteral("35020001"));
    tapBack();
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_FALSE(handed[0].changed);
    EXPECT_TRUE(popped());
}

TEST_F(InfoCorrectionScreenTest, WithoutGivenCodesEveryChoiceIsAChange)
{
    open(QString(), QString());
    EXPECT_TRUE(screen->homeTxf()->text().isEmpty());
    tapBack();
    ASSERT_EQ(uikittest::shownAlerts().size(), 1);
    EXPECT_EQ(uikittest::shownAlerts().first()->message(), QStringLiteral("是否取消修改"));
}

} // namespace

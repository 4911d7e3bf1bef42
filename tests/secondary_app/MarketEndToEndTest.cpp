// The market as 张磊 meets it against the stand-in backend: the application started the way its
// entry point starts it and 张磊 logged in on the login screen. The market opened from the
// module's interface pages the seeded deals with their photos; another seller's deal opens that
// seller's chat; he publishes a deal with the camera's photo, sees it first and counted among
// his deals, marks it done, and it leaves the list and shows as done among his own.
#include "AppLogin.h"
#include "BackendTest.h"
#include "MarketCamera.h"
#include "UIKitTestSupport.h"

#include "secondary/SecondaryInterface.h"
#include "secondary/controller/DealDetailViewController.h"
#include "secondary/controller/DealEditViewController.h"
#include "secondary/controller/MarketViewController.h"
#include "secondary/controller/PersonalReleaseViewController.h"
#include "secondary/view/DealActionView.h"
#include "secondary/view/DealListTableView.h"
#include "secondary/view/PersonalDealView.h"
#include "secondary/view/SecondaryDealCell.h"
#include "secondary/view/SecondaryHeaderView.h"
#include "secondary/view/SecondaryListView.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/controller/UIBaseTabBarController.h"
#include "ui_framework/hud/HUDPanelView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"

#include "testsupport/Wait.h"

#include "AppAccount.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

using secondaryapp::kPatience;
using secondaryapp::kStudentAccount;
using secondaryapp::kStudentPassword;
constexpr quint64 kStudent = 100001;

class MarketEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        CameraService::install(nullptr);
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    static bool eventually(const std::function<bool()>& condition) { return testsupport::waitUntil(condition, kPatience); }
    // The market's list (rebuilt whenever the market shows) has its page and has slid back from
    // its refresh: it takes touches again.
    static bool listed(MarketViewController* market)
    {
        return eventually([market] {
            SecondaryListView* list = market->listView();
            if (!list)
                return false;
            DealListTableView* table = list->dealTableView();
            return !list->arrSecondaryList().isEmpty() && !table->isRefreshing()
                   && !table->visibleCells().isEmpty() && uikittest::takesTouches(table->visibleCells().first());
        });
    }
    // Waits until the view takes touches (no animation over it), then taps it.
    static void tapWhenReady(UIView* view)
    {
        ASSERT_TRUE(eventually([view] { return uikittest::takesTouches(view); }));
        uikittest::tapView(view);
    }
    static SecondaryDealCell* rowOf(SecondaryListView* list, const std::function<bool(const DealItem&)>& wanted)
    {
        const QList<DealItem>& deals = list->arrSecondaryList();
        for (qsizetype row = 0; row < deals.size(); ++row) {
            if (wanted(deals.at(row)))
                return dynamic_cast<SecondaryDealCell*>(
                    list->dealTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(int(row), 0)));
        }
        return nullptr;
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

} // namespace

TEST_F(MarketEndToEndTest, ZhangLeiBrowsesChatsPublishesAndClosesADeal)
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    MainTabViewController* tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
    ASSERT_TRUE(tabs);
    CameraService::install(std::make_shared<MarketCamera>(CameraService::Authorization::Authorized));
    const auto module = InterfaceFactory::factory().interfaceFor<SecondaryInterface>(InterfaceFactory::kSecondaryInterface);
    ASSERT_TRUE(module) << "the market's module is created at start-up";
    auto* navigation = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(navigation);
    auto* market = dynamic_cast<MarketViewController*>(module->createSecondaryViewController());
    ASSERT_TRUE(market);
    zq_pushViewController(navigation->topViewController(), market, true);
    ASSERT_TRUE(listed(market));
    EXPECT_EQ(market->listView()->arrSecondaryList().size(), 10);
    SecondaryDealCell* first = rowOf(market->listView(), [](const DealItem& deal) { return !deal.imageUrl.isEmpty(); });
    ASSERT_TRUE(first);
    EXPECT_TRUE(eventually([first] { return first->viewFace()->image().size() == QSizeF(280, 373); }))
        << "the row shows the deal's photo";

    // Another seller's deal opens the chat with that seller.
    SecondaryDealCell* visited = rowOf(market->listView(), [](const DealItem& deal) { return deal.uid != kStudent; });
    ASSERT_TRUE(visited);
    tapWhenReady(visited->ctrlRight());
    DealDetailViewController* detail = nullptr;
    ASSERT_TRUE(eventually([&] {
        detail = dynamic_cast<DealDetailViewController*>(navigation->topViewController());
        return detail && !detail->lbTitle()->text().isEmpty() && !detail->maskViewLoad();
    }));
    tapWhenReady(detail->header()->btnRight());
    ASSERT_TRUE(eventually([&] {
        UIViewController* top = navigation->topViewController();
        return top != detail && !dynamic_cast<MarketViewController*>(top);
    })) << "the seller's chat";
    zq_popViewControllerAnimated(navigation->topViewController(), false);
    ASSERT_TRUE(eventually([&] { return navigation->topViewController() == detail; }));
    tapWhenReady(detail->header()->btnLeft());
    ASSERT_TRUE(eventually([&] { return navigation->topViewController() == market; }));
    ASSERT_TRUE(listed(market));

    // He publishes a deal with the camera's photo.
    tapWhenReady(market->header()->btnRight());
    DealEditViewController* editor = nullptr;
    ASSERT_TRUE(eventually([&] { return (editor = dynamic_cast<DealEditViewController*>(navigation->topViewController())); }));
    tapWhenReady(editor->cameraCtrl());
    CameraPickerController* picker = nullptr;
    ASSERT_TRUE(eventually([&] { return (picker = dynamic_cast<CameraPickerController*>(editor->presentedViewController())); }));
    tapWhenReady(picker->shutterButton());
    ASSERT_TRUE(eventually([&] { return !editor->cameraImageView()->image().isNull() && !editor->presentedViewController(); }));
    editor->titleField()->setText(u"宿舍用折叠桌"_s);
    editor->descripField()->setText(u"用了一学期"_s);
    editor->prictField()->setText(u"25"_s);
    editor->dealScrollView()->setContentOffset(QPointF(0, 200));
    tapWhenReady(editor->releaseBtn());
    ASSERT_TRUE(eventually([&] { return navigation->topViewController() == market; }));
    ASSERT_TRUE(eventually([&] {
        return !market->listView()->arrSecondaryList().isEmpty()
               && market->listView()->arrSecondaryList().first().title == u"宿舍用折叠桌"_s;
    })) << "the new deal comes first";
    ASSERT_TRUE(listed(market));
    const QString published = market->listView()->arrSecondaryList().first().dealId;

    tapWhenReady(market->btnRight());
    ASSERT_TRUE(eventually([&] { return market->personalView() && market->personalView()->personalDeal() && !market->maskViewLoad(); }));
    EXPECT_EQ(market->personalView()->personalDeal()->iTotal, 4) << "his three seeded deals and the new one";
    uikittest::saveGalleryImage(u"secondary_app_my_deals.png"_s);

    // He marks it done: it leaves the market's list and shows as done among his own deals.
    tapWhenReady(market->btnLeft());
    ASSERT_TRUE(listed(market));
    SecondaryDealCell* mine = rowOf(market->listView(), [&](const DealItem& deal) { return deal.dealId == published; });
    ASSERT_TRUE(mine);
    tapWhenReady(mine->ctrlRight());
    ASSERT_TRUE(eventually([&] {
        detail = dynamic_cast<DealDetailViewController*>(navigation->topViewController());
        return detail && !detail->lbTitle()->text().isEmpty() && !detail->maskViewLoad();
    }));
    tapWhenReady(detail->header()->btnRight());
    ASSERT_TRUE(eventually([&] { return detail->actionView() && detail->actionView()->superview(); }));
    UIButton* done = nullptr;
    for (UIButton* button : uikittest::subviewsOfType<UIButton>(detail->actionView()))
        if (button->titleLabel()->text() == u"已成交"_s)
            done = button;
    ASSERT_TRUE(done);
    tapWhenReady(done);
    ASSERT_TRUE(eventually([&] { return navigation->topViewController() == market; }));
    ASSERT_TRUE(listed(market));
    EXPECT_FALSE(rowOf(market->listView(), [&](const DealItem& deal) { return deal.dealId == published; }))
        << "a done deal is no longer on sale";

    tapWhenReady(market->btnRight());
    ASSERT_TRUE(eventually([&] { return market->personalView()->personalDeal() && !market->maskViewLoad(); }));
    market->personalView()->showPersonalList();
    PersonalReleaseViewController* own = nullptr;
    ASSERT_TRUE(eventually([&] { return (own = dynamic_cast<PersonalReleaseViewController*>(navigation->topViewController())); }));
    SecondaryDealCell* closed = rowOf(own->personListView(), [&](const DealItem& deal) { return deal.dealId == published; });
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->lbStatus()->text(), u"已成交"_s);
}

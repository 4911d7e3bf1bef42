// The market's base screen: its header with the back button and, when asked for, the publish
// button, the background under the header, and its one loading overlay.
#include "MarketStage.h"

#include "secondary/controller/SecondaryBaseViewController.h"
#include "secondary/view/SecondaryHeaderView.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CountingBaseScreen final : public SecondaryBaseViewController {
public:
    void viewDidLoad() override
    {
        SecondaryBaseViewController::viewDidLoad();
        viewInitialize();
    }
    void OnBtnRight() override { ++publishes; }
    void onClose() override { ++closes; }

    int publishes = 0;
    int closes = 0;
};

class SecondaryBaseScreenTest : public MarketStage {};

} // namespace

TEST_F(SecondaryBaseScreenTest, TheHeaderHasBackAndPublishUnlessThePublishButtonIsOff)
{
    for (const bool withPublish : {true, false}) {
        auto* screen = ZqBaseViewController::create<CountingBaseScreen>();
        screen->setBShowRightBtn(withPublish);
        show(screen);
        SecondaryHeaderView* header = screen->header();
        ASSERT_TRUE(header);
        EXPECT_EQ(header->frame(), QRectF(0, 0, 320, gNavigationHeaderHeight));
        EXPECT_EQ(header->lbTitle()->text(), QString());
        ASSERT_TRUE(header->btnLeft());
        EXPECT_EQ(header->btnLeft()->frame().size(), QSizeF(32, 32));
        uikittest::tapView(header->btnLeft());
        EXPECT_EQ(screen->closes, 1);
        EXPECT_EQ(bool(header->btnRight()), withPublish);
        if (withPublish) {
            uikittest::tapView(header->btnRight());
            EXPECT_EQ(screen->publishes, 1);
        }
        ASSERT_TRUE(screen->bgImage());
        EXPECT_EQ(screen->bgImage()->frame(), QRectF(0, gNavigationHeaderHeight, 320, 568 - gNavigationHeaderHeight));
    }
}

TEST_F(SecondaryBaseScreenTest, ASecondOverlayKeepsTheFirstAndItsTextAndHidingTakesItAway)
{
    auto* screen = ZqBaseViewController::create<CountingBaseScreen>();
    show(screen);
    screen->showRefreshView(false, QString());
    EXPECT_FALSE(screen->maskViewLoad()) << "hiding without an overlay does nothing";
    screen->showRefreshView(true, u"正在加载"_s);
    HUDPanelView* first = screen->maskViewLoad();
    ASSERT_TRUE(first);
    screen->showRefreshView(true, u"另一个"_s);
    EXPECT_EQ(screen->maskViewLoad(), first);
    EXPECT_EQ(first->labelText(), u"正在加载"_s);
    EXPECT_EQ(uikittest::subviewsOfType<HUDPanelView>(screen->view()).size(), 1);
    screen->showRefreshView(false, QString());
    EXPECT_FALSE(screen->maskViewLoad());
    settle();
    EXPECT_TRUE(uikittest::subviewsOfType<HUDPanelView>(screen->view()).isEmpty());
}

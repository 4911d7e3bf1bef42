// The region picker as a finger uses it over a host screen: the rows and their ticks, the two
// types' confirms, cancel, and the kept rows of a second showing.
#include "register/guide/controller/QNSelectRegionViewController.h"

#include "RegionTreeFixture.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIViewController.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The host keeps the picker's rows and lays a new picker over itself at each showing.
class Host : public UIViewController, public QNSelectRegionViewDelegate {
public:
    void selectCityViewWithNode(const QNNodePtr& node) override { heard << node; }

    QNSelectRegionViewController* showPicker(qint64 type)
    {
        if (!rows)
            rows = std::make_shared<RegionPickerRows>(tree.loader());
        auto* picker = ZqBaseViewController::create<QNSelectRegionViewController>(rows);
        picker->setDelegate(this);
        picker->setType(type);
        picker->setNameString(QStringLiteral("选择地区"));
        if (rows->datas().isEmpty())
            picker->initialDatasWithArray(regiontree::provinces());
        addChildViewController(picker);
        picker->view()->setFrame(view()->bounds());
        view()->addSubview(picker->view());
        picker->didMoveToParentViewController(this);
        return picker;
    }

    regiontree::FixtureTree tree;
    std::shared_ptr<RegionPickerRows> rows;
    QList<QNNodePtr> heard;
};

class RegionPickerScreenTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        host = new Host();
        window->setRootViewController(host);
        advance(100ms);
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        UIKitTest::TearDown();
    }

    QNSelectCityTableViewCell* cellTitled(QNSelectRegionViewController* picker, const QString& title)
    {
        UITableView* table = picker->mainTableView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto* cell = static_cast<QNSelectCityTableViewCell*>(
                table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
            if (cell && cell->placeLabel()->text() == title)
                return cell;
        }
        return nullptr;
    }
    void tapRow(QNSelectRegionViewController* picker, const QString& title)
    {
        QNSelectCityTableViewCell* cell = cellTitled(picker, title);
        ASSERT_TRUE(cell) << title.toStdString();
        uikittest::tapView(cell);
        advance(500ms); // the scroll to the opened row
    }
    bool ticked(QNSelectRegionViewController* picker, const QString& title)
    {
        QNSelectCityTableViewCell* cell = cellTitled(picker, title);
        return cell && !cell->selectedImgV()->isHidden();
    }
    UIButton* cancelButton(QNSelectRegionViewController* picker)
    {
        return uikittest::subviewsOfType<UIButton>(picker->view()).at(1);
    }

    Host* host = nullptr; // owned by the window
};

TEST_F(RegionPickerScreenTest, LaysItsBandsOverTheHostAndOpensBranchesByTaps)
{
    QNSelectRegionViewController* picker = host->showPicker(QNSelectCityTableViewCell::kMarkChosen);
    advance(100ms);
    EXPECT_EQ(picker->titleLable()->text(), QStringLiteral("选择地区"));
    EXPECT_EQ(picker->mainTableView()->frame(), QRectF(0, 155, 320, 568 - 110 - 90));
    EXPECT_EQ(picker->mainTableView()->numberOfRowsInSection(0), 3);

    tapRow(picker, QStringLiteral("福建省"));
    tapRow(picker, QStringLiteral("厦门市"));
    EXPECT_EQ(picker->mainTableView()->numberOfRowsInSection(0), 9);
    EXPECT_EQ(cellTitled(picker, QStringLiteral("思明区"))->placeLabel()->frame().x(), 80); // indented by level
    EXPECT_FALSE(picker->isSureBtnEnabled());
    tapRow(picker, QStringLiteral("思明区"));
    EXPECT_TRUE(picker->isSureBtnEnabled());
    EXPECT_TRUE(ticked(picker, QStringLiteral("思明区")));
    EXPECT_FALSE(ticked(picker, QStringLiteral("湖里区")));
    uikittest::saveGalleryImage(QStringLiteral("guide_region_picker_open_city.png"));

    // Opening a branch takes the tick away and refuses confirming until a new leaf.
    tapRow(picker, QStringLiteral("浙江省"));
    EXPECT_FALSE(picker->isSureBtnEnabled());
    uikittest::tapView(picker->sureBtn());
    EXPECT_TRUE(host->heard.isEmpty());
    EXPECT_EQ(host->childViewControllers().size(), 1);
}

TEST_F(RegionPickerScreenTest, ConfirmHandsTheLeafOverAndTheNextShowingKeepsIt)
{
    QNSelectRegionViewController* picker = host->showPicker(QNSelectCityTableViewCell::kMarkChosen);
    tapRow(picker, QStringLiteral("香港特别行政区"));
    EXPECT_TRUE(ticked(picker, QStringLiteral("香港特别行政区")));
    uikittest::tapView(picker->sureBtn());
    ASSERT_EQ(host->heard.size(), 1);
    ASSERT_TRUE(host->heard.first());
    EXPECT_EQ(host->heard.first()->code, QStringLiteral("810000"));
    EXPECT_TRUE(host->childViewControllers().isEmpty());
    advance(100ms);

    // Shown again over the kept rows: tapping elsewhere and cancelling returns to the
    // confirmed leaf without a word to the host.
    picker = host->showPicker(QNSelectCityTableViewCell::kMarkChosen);
    tapRow(picker, QStringLiteral("福建省"));
    tapRow(picker, QStringLiteral("福州市"));
    uikittest::tapView(cancelButton(picker));
    EXPECT_EQ(host->heard.size(), 1);
    EXPECT_EQ(host->rows->selectedNode()->code, QStringLiteral("810000"));
    advance(100ms);
    picker = host->showPicker(QNSelectCityTableViewCell::kMarkChosen);
    EXPECT_EQ(picker->mainTableView()->numberOfRowsInSection(0), 8); // 福建省 and 福州市 still open
}

TEST_F(RegionPickerScreenTest, CancelBeforeAnyConfirmLeavesNoTick)
{
    QNSelectRegionViewController* picker = host->showPicker(QNSelectCityTableViewCell::kMarkChosen);
    tapRow(picker, QStringLiteral("香港特别行政区"));
    uikittest::tapView(cancelButton(picker));
    EXPECT_FALSE(host->rows->selectedNode());
    advance(100ms);
    picker = host->showPicker(QNSelectCityTableViewCell::kMarkChosen);
    advance(100ms);
    EXPECT_FALSE(ticked(picker, QStringLiteral("香港特别行政区")));
    EXPECT_TRUE(host->heard.isEmpty());
}

TEST_F(RegionPickerScreenTest, ToggledTwiceTheSecondTypeConfirmsNone)
{
    QNSelectRegionViewController* picker = host->showPicker(QNSelectCityTableViewCell::kToggle);
    tapRow(picker, QStringLiteral("香港特别行政区"));
    EXPECT_TRUE(ticked(picker, QStringLiteral("香港特别行政区")));
    EXPECT_TRUE(host->rows->recordCellSelectedStatus());
    tapRow(picker, QStringLiteral("香港特别行政区"));
    EXPECT_FALSE(ticked(picker, QStringLiteral("香港特别行政区")));
    uikittest::tapView(picker->sureBtn());
    ASSERT_EQ(host->heard.size(), 1);
    EXPECT_FALSE(host->heard.first());
}

} // namespace

// The region picker's rows without widgets: tap scripts over a small fixture tree, the tick's
// flag, confirm and cancel, and the nodes' own tests.
#include "RegionTreeFixture.h"

#include "uikittest/UIKitTestSupport.h" // readable texts in failures

#include <gtest/gtest.h>


namespace {

using regiontree::region;

class RegionPickerRowsTest : public testing::Test {
protected:
    void SetUp() override { rows.initialDatasWithArray(regiontree::provinces()); }

    QStringList titles() const
    {
        QStringList shown;
        for (const QNNodePtr& node : rows.datas())
            shown << node->strTitle;
        return shown;
    }
    QNNodePtr nodeTitled(const QString& title) const
    {
        for (const QNNodePtr& node : rows.datas()) {
            if (node->strTitle == title)
                return node;
        }
        return nullptr;
    }
    // Taps the visible row of that title.
    RegionPickerRows::Tap tap(const QString& title) { return rows.handleCellAddOrDeleteWithNode(int(titles().indexOf(title))); }
    QStringList expanded() const
    {
        QStringList open;
        for (const QNNodePtr& node : rows.datas()) {
            if (node->bExpanded)
                open << node->strTitle;
        }
        return open;
    }

    regiontree::FixtureTree tree;
    RegionPickerRows rows{tree.loader()};
};

TEST_F(RegionPickerRowsTest, ProvincesStartClosedWithTheirPositions)
{
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("福建省"), QStringLiteral("浙江省"), QStringLiteral("香港特别行政区")}));
    EXPECT_EQ(rows.datas()[1]->indexFlag.first, 1);
    EXPECT_EQ(rows.datas()[1]->indexFlag.second, -1);
    EXPECT_EQ(rows.datas()[1]->level, 1);
    EXPECT_EQ(rows.currentSelectedElementIndex(), -1);
    EXPECT_EQ(rows.previousSelectedElementIndex(), 0);
    EXPECT_TRUE(tree.loads.isEmpty()); // children are read on first opening only
}

// A script of taps by title and the rows, open branches and scroll row it leaves.
struct TapScript {
    const char* name;
    QStringList taps;
    QStringList rows;
    QStringList open;
    int topRow; // currentSelectedElementIndex
};

class RegionPickerScriptTest : public RegionPickerRowsTest, public testing::WithParamInterface<TapScript> {};

TEST_P(RegionPickerScriptTest, LeavesTheRowsOfOneOpenBranch)
{
    for (const QString& title : GetParam().taps)
        ASSERT_NE(tap(title), RegionPickerRows::Tap::Ignored) << title.toStdString();
    EXPECT_EQ(titles(), GetParam().rows);
    EXPECT_EQ(expanded(), GetParam().open);
    EXPECT_EQ(rows.currentSelectedElementIndex(), GetParam().topRow);
}

const QString 福建 = QStringLiteral("福建省"), 浙江 = QStringLiteral("浙江省"), 香港 = QStringLiteral("香港特别行政区");
const QString 福州 = QStringLiteral("福州市"), 厦门 = QStringLiteral("厦门市"), 莆田 = QStringLiteral("莆田市");
const QString 杭州 = QStringLiteral("杭州市"), 宁波 = QStringLiteral("宁波市");
const QString 鼓楼 = QStringLiteral("鼓楼区"), 台江 = QStringLiteral("台江区");
const QString 思明 = QStringLiteral("思明区"), 湖里 = QStringLiteral("湖里区"), 集美 = QStringLiteral("集美区");
const QString 西湖 = QStringLiteral("西湖区");

INSTANTIATE_TEST_SUITE_P(
    Accordion, RegionPickerScriptTest,
    testing::Values(
        TapScript{"ProvinceOpensItsCities", {福建}, {福建, 福州, 厦门, 莆田, 浙江, 香港}, {福建}, 0},
        TapScript{"CityOpensItsDistricts", {福建, 厦门}, {福建, 福州, 厦门, 思明, 湖里, 集美, 莆田, 浙江, 香港}, {福建, 厦门}, 2},
        // A, A2, then B: both levels of A close and B's cities stand directly below B.
        TapScript{"OpenCityThenAnotherProvince", {福建, 厦门, 浙江}, {福建, 浙江, 杭州, 宁波, 香港}, {浙江}, 1},
        // A2 closed again, then B: A's cities go and A closes.
        TapScript{"ClosedCityThenAnotherProvince", {福建, 厦门, 厦门, 浙江}, {福建, 浙江, 杭州, 宁波, 香港}, {浙江}, 1},
        // A2, then A1 above it: A2's districts go, A stays open.
        TapScript{"OtherCityAbove", {福建, 厦门, 福州}, {福建, 福州, 鼓楼, 台江, 厦门, 莆田, 浙江, 香港}, {福建, 福州}, 1},
        // A1, then A2 below it: A1's districts go and the scroll row follows A2 up.
        TapScript{"OtherCityBelow", {福建, 福州, 厦门}, {福建, 福州, 厦门, 思明, 湖里, 集美, 莆田, 浙江, 香港}, {福建, 厦门}, 2},
        // B's city open, then A above it: B's rows go after A's cities come.
        TapScript{"ProvinceAboveAnOpenCity", {浙江, 杭州, 福建}, {福建, 福州, 厦门, 莆田, 浙江, 香港}, {福建}, 0},
        // Tapping an open province whose city is open removes both levels at once.
        TapScript{"OpenProvinceWithOpenCityCloses", {福建, 厦门, 福建}, {福建, 浙江, 香港}, {}, 0},
        TapScript{"ReopenedProvinceShowsItsCitiesClosed", {福建, 厦门, 福建, 福建}, {福建, 福州, 厦门, 莆田, 浙江, 香港}, {福建}, 0},
        TapScript{"LeafTapsMoveNoRows", {福建, 厦门, 思明, 湖里}, {福建, 福州, 厦门, 思明, 湖里, 集美, 莆田, 浙江, 香港}, {福建, 厦门}, 2}),
    [](const testing::TestParamInfo<TapScript>& info) { return std::string(info.param.name); });

TEST_F(RegionPickerRowsTest, ProvinceWithoutCitiesIsChosenByOneTap)
{
    EXPECT_EQ(tap(香港), RegionPickerRows::Tap::LeafChosen);
    EXPECT_EQ(titles().size(), 3);
    ASSERT_TRUE(rows.selectedNode());
    EXPECT_EQ(rows.selectedNode()->code, QStringLiteral("810000"));
    EXPECT_TRUE(rows.currentIndex().isEqualWithIndexFlag(rows.selectedNode()->indexFlag));
    EXPECT_TRUE(tree.loads.isEmpty());
}

TEST_F(RegionPickerRowsTest, BranchAfterALeafTakesTheTickButKeepsTheLeaf)
{
    tap(福建);
    tap(厦门);
    EXPECT_EQ(tap(湖里), RegionPickerRows::Tap::LeafChosen);
    const QNNodePtr district = rows.selectedNode();
    ASSERT_TRUE(district);
    EXPECT_EQ(district->indexFlag.first, 0);
    EXPECT_EQ(district->indexFlag.second, 1);
    EXPECT_EQ(district->indexFlag.third, 1);
    EXPECT_EQ(district->nodeParent.lock()->strTitle, 厦门);

    EXPECT_EQ(tap(浙江), RegionPickerRows::Tap::BranchToggled);
    EXPECT_EQ(rows.selectedNode(), district);
    EXPECT_FALSE(rows.currentIndex().isEqualWithIndexFlag(district->indexFlag));
    EXPECT_EQ(rows.currentIndex().first, 1);
}

TEST_F(RegionPickerRowsTest, EachTapOnTheSameLeafTurnsTheToggledTickOver)
{
    tap(福建);
    tap(厦门);
    tap(思明);
    EXPECT_TRUE(rows.recordCellSelectedStatus());
    tap(思明);
    EXPECT_FALSE(rows.recordCellSelectedStatus());
    tap(思明);
    EXPECT_TRUE(rows.recordCellSelectedStatus());
    tap(湖里);
    EXPECT_TRUE(rows.recordCellSelectedStatus()); // a new leaf shows its tick
    tap(湖里);
    tap(厦门); // a branch in between: the same leaf counts as new again
    tap(厦门);
    ASSERT_EQ(tap(湖里), RegionPickerRows::Tap::LeafChosen);
    EXPECT_TRUE(rows.recordCellSelectedStatus());
}

TEST_F(RegionPickerRowsTest, ChildrenAreReadOnceAndStayAttached)
{
    tap(福建);
    const QNNodePtr xiamen = nodeTitled(厦门);
    tap(福建);
    tap(福建);
    EXPECT_EQ(nodeTitled(厦门), xiamen);
    EXPECT_EQ(tree.loads, QStringList{QStringLiteral("350000")});
}

TEST_F(RegionPickerRowsTest, RowsOutsideTheListAreIgnored)
{
    for (int row : {-1, 3, 100}) {
        EXPECT_EQ(rows.handleCellAddOrDeleteWithNode(row), RegionPickerRows::Tap::Ignored);
        EXPECT_EQ(titles().size(), 3);
        EXPECT_EQ(rows.currentSelectedElementIndex(), -1);
    }
}

TEST_F(RegionPickerRowsTest, CancelReturnsToTheConfirmedLeaf)
{
    // Before any confirm: nothing selected and no tick.
    tap(福建);
    tap(厦门);
    tap(思明);
    rows.cancel();
    EXPECT_FALSE(rows.selectedNode());
    EXPECT_TRUE(rows.currentIndex().isEqualWithIndexFlag(QNIndexFlag{}));

    tap(湖里);
    const QNNodePtr confirmed = rows.selectedNode();
    rows.confirm(confirmed);
    tap(集美);
    rows.cancel();
    EXPECT_EQ(rows.selectedNode(), confirmed);
    EXPECT_TRUE(rows.currentIndex().isEqualWithIndexFlag(confirmed->indexFlag));
    EXPECT_EQ(rows.showNode(), confirmed);
}

TEST(QNNodeTest, LeavesAndChildren)
{
    struct Case {
        const char* code;
        qint32 level;
        bool leaf;
    };
    for (const Case& c : {Case{"350000", 1, false}, Case{"710000", 1, true}, Case{"810000", 1, true},
                          Case{"820000", 1, true}, Case{"350200", 2, false}, Case{"350203", 3, true}}) {
        QNNode node;
        node.code = QString::fromLatin1(c.code);
        node.level = c.level;
        EXPECT_EQ(node.isLastNode(), c.leaf) << c.code;
    }

    auto province = std::make_shared<QNNode>();
    province->indexFlag.first = 0;
    province->arrChildren = RegionPickerRows::getNodeArrayWithArray(
        {region("350100", 2, QStringLiteral("福州市")), region("350200", 2, QStringLiteral("厦门市"))}, 2, province);
    QNNode city;
    city.level = 2;
    city.indexFlag = {0, 1, -1};
    EXPECT_TRUE(province->isChildNodeWithData(city));
    city.indexFlag = {1, 1, -1};
    EXPECT_FALSE(province->isChildNodeWithData(city)); // another province's second city
    QNNode sameLevel;
    sameLevel.indexFlag = {0, 1, -1};
    EXPECT_FALSE(province->isChildNodeWithData(sameLevel));
}

} // namespace

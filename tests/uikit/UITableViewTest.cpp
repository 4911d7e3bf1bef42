#include "ScrollingTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include "platform/SoftAssert.h"

#include <gtest/gtest.h>

#include <set>

using namespace uikittest;

namespace {

// Rows of text in sections; records what the table asks.
struct RowsSource : UITableViewDataSource, UITableViewDelegate {
    QList<QStringList> sections;
    qreal estimated = 0;
    std::set<NSIndexPath> cellsAsked;
    std::set<NSIndexPath> heightsAsked;
    QList<NSIndexPath> selected;
    QList<NSIndexPath> deselected;
    QList<NSIndexPath> committed;
    bool editable = true;
    bool refuseRowZero = false;

    int numberOfSectionsInTableView(UITableView*) override { return int(sections.size()); }
    int numberOfRowsInSection(UITableView*, int section) override { return int(sections[section].size()); }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        cellsAsked.insert(path);
        // Even and odd rows use different cell kinds.
        const QString id = path.row() % 2 ? QStringLiteral("odd") : QStringLiteral("even");
        UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(id);
        if (!cell)
            cell = new UITableViewCell(path.row() % 2 ? UITableViewCellStyle::Value1 : UITableViewCellStyle::Default, id);
        cell->textLabel()->setText(sections[path.section()][path.row()]);
        return cell;
    }
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath& path) override
    {
        heightsAsked.insert(path);
        return path.row() % 3 == 0 ? 60 : 40;
    }
    bool canEditRowAtIndexPath(UITableView*, const NSIndexPath&) override { return editable; }
    void commitEditingStyle(UITableView* table, UITableViewCellEditingStyle style, const NSIndexPath& path) override
    {
        ASSERT_EQ(style, UITableViewCellEditingStyle::Delete);
        committed << path;
        sections[path.section()].removeAt(path.row());
        table->deleteRowsAtIndexPaths({path}, UITableViewRowAnimation::Fade);
    }
    NSIndexPath willSelectRowAtIndexPath(UITableView*, const NSIndexPath& path) override
    {
        return refuseRowZero && path.row() == 0 ? NSIndexPath() : path;
    }
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath& path) override { selected << path; }
    void didDeselectRowAtIndexPath(UITableView*, const NSIndexPath& path) override { deselected << path; }
};

QStringList rowTexts(int count, const QString& prefix = QStringLiteral("行"))
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << prefix + QString::number(i);
    return rows;
}

class TableViewTest : public ScrollingTest {
protected:
    void SetUp() override
    {
        ScrollingTest::SetUp();
        source.sections = {rowTexts(1000)};
    }
    void TearDown() override
    {
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
        ScrollingTest::TearDown();
    }
    UITableView* makeTable(UITableViewStyle style = UITableViewStyle::Plain)
    {
        table = new UITableView(QRectF(0, 0, 320, 480), style);
        table->setEstimatedRowHeight(source.estimated);
        table->setDataSource(&source);
        table->setDelegate(&source);
        window->addSubview(table);
        table->layoutIfNeeded();
        return table;
    }
    QString textAt(const NSIndexPath& path)
    {
        UITableViewCell* cell = table->cellForRowAtIndexPath(path);
        return cell ? cell->textLabel()->text() : QString();
    }
    // The centre of a row on the screen.
    QPointF rowCentre(const NSIndexPath& path)
    {
        return table->convertPointToView(table->rectForRowAtIndexPath(path).center(), nullptr);
    }

    RowsSource source;
    UITableView* table = nullptr;
};

struct HeightsCase {
    const char* name;
    qreal estimated;
    size_t heightsAskedAtLoad; // of 1,000 rows
};

class TableHeightsTest : public TableViewTest, public ::testing::WithParamInterface<HeightsCase> {};

TEST_P(TableHeightsTest, CellsAreAskedOnlyForVisibleRows)
{
    const HeightsCase& c = GetParam();
    source.estimated = c.estimated;
    makeTable();
    // 480 points of rows 60, 40, 40, 60, ...: rows 0..9 fill it exactly.
    const std::set<NSIndexPath> firstScreen = source.cellsAsked;
    ASSERT_EQ(firstScreen.size(), 10u) << c.name;
    EXPECT_EQ(*firstScreen.rbegin(), NSIndexPath::indexPathForRow(9, 0));
    EXPECT_EQ(source.heightsAsked.size(), c.heightsAskedAtLoad) << c.name;
    EXPECT_EQ(table->visibleCells().size(), 10);
    EXPECT_EQ(subviewsOfType<UITableViewCell>(table).size(), 10);

    source.cellsAsked.clear();
    table->setContentOffset(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(300, 0)).topLeft());
    EXPECT_EQ(source.cellsAsked.size(), 10u);
    EXPECT_EQ(*source.cellsAsked.begin(), NSIndexPath::indexPathForRow(300, 0)) << c.name;
    EXPECT_EQ(textAt(NSIndexPath::indexPathForRow(300, 0)), QStringLiteral("行300"));
}

INSTANTIATE_TEST_SUITE_P(Cases, TableHeightsTest,
                         ::testing::Values(HeightsCase{"exact heights: all asked at load", 0, 1000},
                                           HeightsCase{"estimated: only rows reached", 50, 11}),
                         [](const auto& info) { return std::string(info.param.estimated > 0 ? "Estimated" : "Exact"); });

TEST_F(TableViewTest, EstimatedHeightsBecomeExactAsRowsShow)
{
    source.estimated = 50;
    makeTable();
    // Rows 0..10 measured (the 11th to find the screen's end), the rest estimated.
    EXPECT_EQ(table->contentSize().height(), 3 * 140 + 60 + 40 + 989 * 50);
    EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(3, 0)), QRectF(0, 140, 320, 60));
}

TEST_F(TableViewTest, ReuseHandsBackACellOfTheRightIdentifier)
{
    makeTable();
    QSet<UITableViewCell*> firstCells;
    for (UITableViewCell* cell : table->visibleCells())
        firstCells << cell;
    table->setContentOffset(QPointF(0, 2000));
    int reused = 0;
    const QList<NSIndexPath> paths = table->indexPathsForVisibleRows();
    for (const NSIndexPath& path : paths) {
        UITableViewCell* cell = table->cellForRowAtIndexPath(path);
        EXPECT_EQ(cell->reuseIdentifier(), path.row() % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
        EXPECT_EQ(cell->style(), path.row() % 2 ? UITableViewCellStyle::Value1 : UITableViewCellStyle::Default);
        EXPECT_EQ(cell->frame(), table->rectForRowAtIndexPath(path));
        reused += firstCells.contains(cell);
    }
    EXPECT_GT(reused, 8);
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier(QStringLiteral("none")), nullptr);
}

TEST_F(TableViewTest, GeometryQueries)
{
    source.sections = {rowTexts(3), rowTexts(2)};
    makeTable(UITableViewStyle::Grouped);
    // Grouped: an 18-point header and footer around each section.
    EXPECT_EQ(table->rectForHeaderInSection(0), QRectF(0, 0, 320, 18));
    EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)), QRectF(0, 18, 320, 60));
    EXPECT_EQ(table->rectForSection(1), QRectF(0, 176, 320, 18 + 100 + 18));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 18 + 60 + 5}), NSIndexPath::indexPathForRow(1, 0));
    EXPECT_FALSE(table->indexPathForRowAtPoint({10, 5}).isValid()); // the header
    const NSIndexPath second = NSIndexPath::indexPathForRow(1, 1);
    EXPECT_EQ(table->indexPathForCell(table->cellForRowAtIndexPath(second)), second);
    EXPECT_EQ(table->indexPathsForRowsInRect(QRectF(0, 100, 320, 150)).size(), 3);
}

TEST_F(TableViewTest, PlainHeadersStayAtTheTopWhileTheirRowsPass)
{
    struct Titled : RowsSource {
        QString titleForHeaderInSection(UITableView*, int section) override { return QStringLiteral("第%1组").arg(section); }
    } titled;
    titled.sections = {rowTexts(20), rowTexts(20)};
    table = new UITableView(QRectF(0, 0, 320, 480));
    table->setDataSource(&titled);
    table->setDelegate(&titled);
    window->addSubview(table);
    table->setContentOffset(QPointF(0, 300));
    UIView* header = table->headerViewForSection(0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->frame(), QRectF(0, 300, 320, 22));
    // Pushed up by the next section.
    const qreal nextTop = table->rectForHeaderInSection(1).top();
    table->setContentOffset(QPointF(0, nextTop - 10));
    EXPECT_EQ(table->headerViewForSection(0)->frame().bottom(), nextTop);
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
    table = nullptr;
}

TEST_F(TableViewTest, DeleteAndInsertKeepEachCellWithItsRow)
{
    source.sections = {rowTexts(8)};
    makeTable();
    UITableViewCell* row3 = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(3, 0));
    source.cellsAsked.clear();

    source.sections[0].removeAt(1);
    table->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(1, 0)}, UITableViewRowAnimation::Fade);
    EXPECT_EQ(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)), row3);
    EXPECT_EQ(textAt(NSIndexPath::indexPathForRow(2, 0)), QStringLiteral("行3"));
    EXPECT_TRUE(source.cellsAsked.empty()); // the survivors moved, none was made again

    source.sections[0].insert(0, QStringLiteral("新行"));
    table->insertRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 0)}, UITableViewRowAnimation::Fade);
    EXPECT_EQ(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(3, 0)), row3);
    EXPECT_EQ(source.cellsAsked, std::set<NSIndexPath>{NSIndexPath::indexPathForRow(0, 0)});
    advance(std::chrono::milliseconds(400));
    QStringList shown;
    for (UITableViewCell* cell : table->visibleCells())
        shown << cell->textLabel()->text();
    EXPECT_EQ(shown, QStringList({QStringLiteral("新行"), QStringLiteral("行0"), QStringLiteral("行2"), QStringLiteral("行3"),
                                  QStringLiteral("行4"), QStringLiteral("行5"), QStringLiteral("行6"), QStringLiteral("行7")}));
    // The deleted row's cell faded out and left the table.
    EXPECT_EQ(subviewsOfType<UITableViewCell>(table).size(), 8);
    EXPECT_EQ(row3->frame(), table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(3, 0)));
}

TEST_F(TableViewTest, BatchedUpdatesCountDeletionsInOldRowsAndInsertionsInNew)
{
    source.sections = {rowTexts(6)};
    makeTable();
    UITableViewCell* row5 = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(5, 0));
    source.sections[0] = QStringList{QStringLiteral("行0"), QStringLiteral("甲"), QStringLiteral("行2"), QStringLiteral("行4"),
                                     QStringLiteral("乙"), QStringLiteral("行5")};
    table->beginUpdates();
    table->insertRowsAtIndexPaths({NSIndexPath::indexPathForRow(1, 0), NSIndexPath::indexPathForRow(4, 0)}, UITableViewRowAnimation::None);
    table->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(1, 0), NSIndexPath::indexPathForRow(3, 0)}, UITableViewRowAnimation::None);
    table->endUpdates();
    EXPECT_EQ(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(5, 0)), row5);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(textAt(NSIndexPath::indexPathForRow(row, 0)), source.sections[0][row]);
}

TEST_F(TableViewTest, ReloadsMakeCellsAgainWithTheNewData)
{
    source.sections = {rowTexts(5)};
    makeTable();
    source.sections[0][2] = QStringLiteral("改过");
    source.cellsAsked.clear();
    table->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(2, 0)}, UITableViewRowAnimation::None);
    EXPECT_EQ(source.cellsAsked, std::set<NSIndexPath>{NSIndexPath::indexPathForRow(2, 0)});
    EXPECT_EQ(textAt(NSIndexPath::indexPathForRow(2, 0)), QStringLiteral("改过"));

    source.sections[0] = rowTexts(3, QStringLiteral("新"));
    table->reloadData();
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(table->visibleCells().size(), 3);
    EXPECT_EQ(textAt(NSIndexPath::indexPathForRow(1, 0)), QStringLiteral("新1"));
}

TEST_F(TableViewTest, UpdatesThatDisagreeWithTheDataSourceReloadInstead)
{
    platform::setSoftAssertStops(false);
    source.sections = {rowTexts(5)};
    makeTable();
    source.sections[0].removeAt(0);
    source.sections[0].removeAt(0);
    table->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 0)}, UITableViewRowAnimation::Fade); // says one, did two
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(textAt(NSIndexPath::indexPathForRow(0, 0)), QStringLiteral("行2"));
    platform::setSoftAssertStops(true);
}

TEST_F(TableViewTest, TapSelectsAndAnotherTapMovesTheSelection)
{
    source.refuseRowZero = true;
    makeTable();
    tap(rowCentre(NSIndexPath::indexPathForRow(0, 0))); // refused by willSelect
    EXPECT_TRUE(source.selected.isEmpty());
    tap(rowCentre(NSIndexPath::indexPathForRow(2, 0)));
    tap(rowCentre(NSIndexPath::indexPathForRow(4, 0)));
    EXPECT_EQ(source.selected, QList<NSIndexPath>({NSIndexPath::indexPathForRow(2, 0), NSIndexPath::indexPathForRow(4, 0)}));
    EXPECT_EQ(source.deselected, QList<NSIndexPath>({NSIndexPath::indexPathForRow(2, 0)}));
    EXPECT_EQ(table->indexPathForSelectedRow(), NSIndexPath::indexPathForRow(4, 0));
    EXPECT_TRUE(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0))->isSelected());
    EXPECT_FALSE(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0))->isSelected());
    table->deselectRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0), true);
    EXPECT_FALSE(table->indexPathForSelectedRow().isValid());

    // A drag scrolls and selects nothing.
    timedDrag(rowCentre(NSIndexPath::indexPathForRow(6, 0)), rowCentre(NSIndexPath::indexPathForRow(1, 0)), 10, 30, 200);
    EXPECT_EQ(source.selected.size(), 2);
    EXPECT_GT(table->contentOffset().y(), 100);
}

TEST_F(TableViewTest, ScrollToRowPlacesItWhereAsked)
{
    makeTable();
    const NSIndexPath path = NSIndexPath::indexPathForRow(500, 0);
    const QRectF row = table->rectForRowAtIndexPath(path);
    table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Top, false);
    EXPECT_EQ(table->contentOffset().y(), row.top());
    table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Bottom, false);
    EXPECT_EQ(table->contentOffset().y(), row.bottom() - 480);
    table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, true);
    advance(std::chrono::milliseconds(400));
    EXPECT_EQ(table->contentOffset().y(), row.center().y() - 240);
    EXPECT_NE(table->cellForRowAtIndexPath(path), nullptr);
}

TEST_F(TableViewTest, SwipeToDeleteCommitsThroughTheDataSource)
{
    source.sections = {rowTexts(6)};
    makeTable();
    const NSIndexPath path = NSIndexPath::indexPathForRow(2, 0);
    UITableViewCell* cell = table->cellForRowAtIndexPath(path);
    const QPointF centre = rowCentre(path);
    timedDrag(centre, centre - QPointF(120, 0), 10, 20, 200);
    advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(cell->showingDeleteConfirmation());
    EXPECT_EQ(table->swipedRow(), path);
    EXPECT_EQ(table->contentOffset(), QPointF(0, 0)); // the swipe did not scroll

    auto buttons = subviewsOfType<UIButton>(cell);
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.first()->currentTitle(), QStringLiteral("删除"));
    tap(buttons.first()->convertPointToView(buttons.first()->bounds().center(), nullptr));
    EXPECT_EQ(source.committed, QList<NSIndexPath>{path});
    EXPECT_EQ(table->numberOfRowsInSection(0), 5);
    EXPECT_EQ(textAt(path), QStringLiteral("行3"));
    advance(std::chrono::milliseconds(400));
    EXPECT_EQ(subviewsOfType<UITableViewCell>(table).size(), 5);
}

TEST_F(TableViewTest, ATapElsewhereClosesTheDeleteButtonWithoutSelecting)
{
    source.sections = {rowTexts(6)};
    makeTable();
    const QPointF centre = rowCentre(NSIndexPath::indexPathForRow(1, 0));
    timedDrag(centre, centre - QPointF(120, 0), 10, 20, 200);
    ASSERT_TRUE(table->swipedRow().isValid());
    tap(rowCentre(NSIndexPath::indexPathForRow(4, 0)));
    EXPECT_FALSE(table->swipedRow().isValid());
    EXPECT_TRUE(source.selected.isEmpty());
    EXPECT_TRUE(source.committed.isEmpty());

    source.editable = false; // rows that cannot be edited do not swipe
    timedDrag(centre, centre - QPointF(120, 0), 10, 20, 200);
    EXPECT_FALSE(table->swipedRow().isValid());
}

} // namespace

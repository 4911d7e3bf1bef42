// The ranking tiles offscreen: rows and heights for 0 to 7 entries, which tiles show, the entry
// a tap on each tile reports (a hidden one's past the end), the icons of the rank types, the
// bar's label layout of a long first-place name and of a small tile, the top-three photos
// prepared for their tiles behind their placeholder, and the gallery's tables of 1, 3 and 7.
#include "RankingTilesFixture.h"

#include "backpack/ranking/RankingListMainTableView.h"
#include "backpack/ranking/RankingListMainTableViewCell.h"
#include "backpack/ranking/RankingListTableViewDelegate.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TapRecorder : public RankingListTableViewDelegate {
public:
    void handleSingleTapWithIndex(std::int64_t index) override { taps.append(index); }
    QList<std::int64_t> taps;
};

class RankingListMainTableViewTest : public RankingTilesFixture {
protected:
    RankingListMainTableView* table(int count, std::int64_t rankType = 0)
    {
        auto* view = new RankingListMainTableView(QRectF(0, 0, 320, 568));
        view->setRankType(rankType);
        view->setMainDelegate(&recorder);
        *view->listData() = entries(count);
        window->addSubview(view);
        view->reloadData();
        view->layoutIfNeeded();
        return view;
    }
    static RankingListMainTableViewCell* cellAt(RankingListMainTableView* view, int row)
    {
        return dynamic_cast<RankingListMainTableViewCell*>(view->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    template <typename View>
    static View* tile(RankingListMainTableViewCell* cell, int tag)
    {
        return dynamic_cast<View*>(cell->contentView()->viewWithTag(tag));
    }
    // The slots of each row whose photo shows, as "row:slots" ("1:12" row 1 shows slots 1 and 2).
    static QStringList shownTiles(RankingListMainTableView* view)
    {
        QStringList rows;
        for (int row = 0; row < view->numberOfRowsInSection(0); ++row) {
            RankingListMainTableViewCell* cell = cellAt(view, row);
            QString shown = u"%1:"_s.arg(row);
            for (int slot = 1; slot <= 3; ++slot) {
                if (UIView* photo = cell ? tile<UIView>(cell, slot * 100 + 1) : nullptr; photo && !photo->isHidden())
                    shown += QString::number(slot);
            }
            rows << shown;
        }
        return rows;
    }

    // Every shown tile has its photo (neither placeholder shows).
    static bool allPhotosArrived(RankingListMainTableView* view)
    {
        const QImage faces[] = {UIImage::imageNamed(u"rank_list_three_pic_default_face.png"_s).image(),
                                UIImage::imageNamed(u"rank_list_default_face.png"_s).image()};
        for (int row = 0; row < view->numberOfRowsInSection(0); ++row) {
            for (int slot = 1; slot <= 3; ++slot) {
                auto* photo = tile<UIImageView>(cellAt(view, row), slot * 100 + 1);
                if (photo && !photo->isHidden() && (photo->image().image() == faces[0] || photo->image().image() == faces[1]))
                    return false;
            }
        }
        return true;
    }

    TapRecorder recorder;
};

TEST_F(RankingListMainTableViewTest, RowsHeightsAndShownTilesFollowTheEntries)
{
    struct Case {
        int entries;
        int rows;
        QStringList shown;
    } const cases[] = {
        {0, 0, {}},
        {1, 1, {u"0:1"_s}},
        {2, 2, {u"0:1"_s, u"1:1"_s}},
        {3, 2, {u"0:1"_s, u"1:12"_s}},
        {4, 3, {u"0:1"_s, u"1:12"_s, u"2:1"_s}},
        {5, 3, {u"0:1"_s, u"1:12"_s, u"2:12"_s}},
        {6, 3, {u"0:1"_s, u"1:12"_s, u"2:123"_s}},
        {7, 4, {u"0:1"_s, u"1:12"_s, u"2:123"_s, u"3:1"_s}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RankingListMainTableView::numberOfRows(c.entries), c.rows) << c.entries;
        RankingListMainTableView* view = table(c.entries);
        EXPECT_EQ(view->numberOfRowsInSection(0), c.rows) << c.entries;
        EXPECT_EQ(shownTiles(view), c.shown) << c.entries;
        delete view;
    }
    EXPECT_EQ(RankingListMainTableView::rowHeight(0, 320), 180);
    EXPECT_EQ(RankingListMainTableView::rowHeight(1, 320), 120);
    EXPECT_NEAR(RankingListMainTableView::rowHeight(2, 320), 103.33, 0.01);
    RankingListMainTableView* seven = table(7);
    EXPECT_NEAR(seven->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(3, 0)).height(), 103.33, 0.01);
}

TEST_F(RankingListMainTableViewTest, ATilesTapReportsItsEntryIndexEvenPastTheEnd)
{
    RankingListMainTableView* view = table(8);
    struct Case {
        int row;
        int slot;
        std::int64_t index;
    } const cases[] = {{0, 1, 0}, {1, 1, 1}, {1, 2, 2}, {2, 3, 5}, {3, 2, 7}, {3, 3, 8}};
    for (const Case& c : cases) {
        recorder.taps.clear();
        RankingListMainTableViewCell* cell = cellAt(view, c.row);
        ASSERT_TRUE(cell) << c.row;
        uikittest::tapView(tile<UIView>(cell, c.slot * 100 + RankingListMainTableViewCell::kControlTag));
        EXPECT_EQ(recorder.taps, QList<std::int64_t>{c.index}) << c.row << " " << c.slot;
        EXPECT_EQ(RankingListMainTableView::tapIndex(c.row, c.slot), c.index);
    }
    EXPECT_TRUE(tile<UIView>(cellAt(view, 3), 301)->isHidden()) << "index 8 is past the end of eight entries";
}

TEST_F(RankingListMainTableViewTest, TheIconFollowsTheRankType)
{
    const QImage flower = UIImage::imageNamed(u"rank_list_flower.png"_s).image();
    const QImage heart = UIImage::imageNamed(u"rank_list_heart.png"_s).image();
    ASSERT_FALSE(flower.isNull());
    ASSERT_FALSE(heart.isNull());
    struct Case {
        std::int64_t rankType;
        QImage icon;
    } const cases[] = {{0, flower}, {1, heart}, {7, flower}};
    for (const Case& c : cases) {
        RankingListMainTableView* view = table(5, c.rankType);
        for (int row : {0, 1, 2})
            EXPECT_EQ(tile<UIImageView>(cellAt(view, row), 103)->image().image(), c.icon) << c.rankType << " row " << row;
        delete view;
    }
}

TEST_F(RankingListMainTableViewTest, TheBarLabelsAreMeasuredForEveryFill)
{
    RankingListMainTableView* view = table(5);
    (*view->listData())[0].name = u"一个非常非常非常非常非常非常非常非常非常长的名字"_s;
    (*view->listData())[3].name = u"名字长得放不下的人"_s;
    (*view->listData())[4].name = u"小明"_s;
    view->reloadData();
    view->layoutIfNeeded();

    RankingListMainTableViewCell* first = cellAt(view, 0);
    const QRectF icon = tile<UIView>(first, 103)->frame();
    const QRectF count = tile<UIView>(first, 102)->frame();
    const QRectF name = tile<UIView>(first, 105)->frame();
    EXPECT_EQ(icon.x(), 320 - 40) << "pinned at the cell's width - 40";
    EXPECT_EQ(count.right(), icon.x() - 2);
    EXPECT_EQ(name, QRectF(5, 0, count.x(), 30)) << "the name is squeezed up to the count";
    EXPECT_EQ(tile<UILabel>(first, 102)->text(), u" 99"_s);
    EXPECT_EQ(tile<UILabel>(first, 102)->font(), UIFont::systemFontOfSize(15));

    RankingListMainTableViewCell* other = cellAt(view, 2);
    const QRectF longName = tile<UIView>(other, 105)->frame();
    const QRectF longCount = tile<UIView>(other, 102)->frame();
    EXPECT_EQ(longName.x(), 2) << "a name wider than the room left starts at x 2";
    EXPECT_EQ(longName.width(), longCount.x());
    const QRectF smallIcon = tile<UIView>(other, 203)->frame();
    const QRectF smallCount = tile<UIView>(other, 202)->frame();
    const QRectF smallName = tile<UIView>(other, 205)->frame();
    EXPECT_EQ(smallCount.right(), smallIcon.x() - 2);
    EXPECT_EQ(smallName.right(), smallCount.x() - 2) << "a short name ends 2 points left of its count";
    EXPECT_EQ(smallCount.y(), 5.5);
    EXPECT_EQ(smallIcon.y(), 5.5 + 9);
    EXPECT_EQ(tile<UILabel>(other, 202)->font(), UIFont::systemFontOfSize(12));

    // The cell reused for a short first-place name lays its bar out anew.
    (*view->listData())[0].name = u"甲"_s;
    view->reloadData();
    view->layoutIfNeeded();
    first = cellAt(view, 0);
    EXPECT_EQ(tile<UIView>(first, 105)->frame().x(), 5);
    EXPECT_EQ(tile<UIView>(first, 102)->frame().x(), tile<UIView>(first, 105)->frame().right());
    EXPECT_EQ(tile<UIView>(first, 103)->frame().x(), tile<UIView>(first, 102)->frame().right() + 5);
}

TEST_F(RankingListMainTableViewTest, TheTopThreeShowTheirPlaceholderUntilTheirPreparedPhotoArrives)
{
    missingFaces = {500002};
    RankingListMainTableView* view = table(4);
    const QImage topPlaceholder = UIImage::imageNamed(u"rank_list_three_pic_default_face.png"_s).image();
    UIImageView* first = tile<UIImageView>(cellAt(view, 0), 101);
    UIImageView* second = tile<UIImageView>(cellAt(view, 1), 101);
    UIImageView* third = tile<UIImageView>(cellAt(view, 1), 201);
    UIImageView* fourth = tile<UIImageView>(cellAt(view, 2), 101);
    EXPECT_EQ(first->image().image(), topPlaceholder);
    EXPECT_EQ(second->image().image(), topPlaceholder);
    EXPECT_EQ(fourth->image().image(), UIImage::imageNamed(u"rank_list_default_face.png"_s).image());

    ASSERT_TRUE(waitAdvancing([&] { return first->image().size() == QSizeF(630, 390) && third->image().size() == QSizeF(228, 228); }));
    EXPECT_EQ(first->image().scale(), 2);
    EXPECT_TRUE(uikittest::sameColor(first->image().image().pixelColor(10, 10), faceColour(500001)));
    ASSERT_TRUE(waitAdvancing([&] { return fourth->image().size() == QSizeF(1280, 1280); })) << "place 4 as it came";
    EXPECT_EQ(second->image().image(), topPlaceholder) << "a failed download leaves the placeholder";
    EXPECT_EQ(faceRequests(), 4);
    for (const auto& request : server.requests())
        EXPECT_EQ(request.query().queryItemValue(u"size"_s), request.query().queryItemValue(u"uid"_s).toULongLong() <= 500003 ? u"f640"_s : u"f152"_s);
}

TEST_F(RankingListMainTableViewTest, TopThreePhotosArePreparedForTheirTiles)
{
    struct Case {
        QSize pixels;
        std::int64_t index;
        QSizeF points;
    } const cases[] = {
        {{1280, 1280}, 0, {630, 390}}, {{2000, 600}, 0, {630, 390}}, {{100, 50}, 0, {630, 390}},
        {{1000, 500}, 1, {313, 156.5}}, {{500, 1000}, 2, {114, 228}}, {{313, 228}, 1, {313, 228}},
    };
    for (const Case& c : cases) {
        QImage image(c.pixels, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const UIImage prepared = RankingListMainTableView::imageFitScreen(UIImage(image), c.index);
        EXPECT_EQ(prepared.size(), c.points) << c.pixels.width() << "x" << c.pixels.height() << " at " << c.index;
        EXPECT_EQ(prepared.scale(), 2);
    }
}

TEST_F(RankingListMainTableViewTest, TheGalleryShowsTablesOfOneThreeAndSeven)
{
    window->setBackgroundColor(QColor(0xf2, 0xee, 0xe4));
    for (int count : {1, 3, 7}) {
        RankingListMainTableView* view = table(count, count == 3 ? 1 : 0);
        ASSERT_TRUE(waitAdvancing([&] { return allPhotosArrived(view); })) << count;
        const QImage shot = uikittest::saveGalleryImage(u"ranking_tiles_%1.png"_s.arg(count));
        EXPECT_TRUE(uikittest::sameColor(uikittest::pixelAt(shot, QPointF(100, 60)), faceColour(500001)));
        delete view;
    }
}

} // namespace

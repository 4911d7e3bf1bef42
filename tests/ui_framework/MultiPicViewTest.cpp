// The picture grid: its heights and sizes by the rules, the grid's layout, the tips, taps, a
// rebuild, and remote pictures from the loopback server.
#include "PhotoFixtures.h"
#include "UiFrameworkTest.h"

#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/view/MultiPicView.h"

#include "uikit/UIImageView.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using namespace uiframeworktest;
using namespace std::chrono_literals;

namespace {

QVariantList records(int count, const QUrl& url = {})
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list << QVariant::fromValue(weiboImage(640, 640, url));
    return list;
}

class GridTapRecorder : public MultiPicViewDelegate {
public:
    void multiPicView(MultiPicView*, qsizetype index) override { tapped << index; }
    QList<qsizetype> tapped;
};

class MultiPicViewTest : public UiFrameworkTest {
protected:
    MultiPicView* addGrid()
    {
        auto* grid = new MultiPicView(QRectF(10, 80, 300, 200));
        window->addSubview(grid);
        return grid;
    }
};

TEST(MultiPicViewRules, GridHeightFollowsRowsOfTwoOrThree)
{
    struct Case {
        int count;
        int columns;
        double height;
    };
    for (const Case& c : {Case{2, 3, 60}, Case{3, 3, 60}, Case{4, 2, 123}, Case{5, 3, 123}, Case{7, 3, 186}, Case{9, 3, 186}}) {
        const QVariantList list = records(c.count);
        EXPECT_EQ(MultiPicView::columnNumWithWeiboImages(list), c.columns) << c.count;
        EXPECT_DOUBLE_EQ(MultiPicView::calMultiPicViewHeightWithImageList(list, false, false, 0), c.height) << c.count;
    }
    EXPECT_DOUBLE_EQ(MultiPicView::calMultiPicViewHeightWithImageList({}, false, false, 0), 0);
    EXPECT_DOUBLE_EQ(MultiPicView::calMultiPicViewHeightWithImageList(records(9), false, false, 0, 80, 5), 3 * 80 + 2 * 5);
}

TEST(MultiPicViewRules, SinglePictureSizes)
{
    struct Case {
        QSizeF picture;
        bool singleBig;
        QSizeF shown;
    };
    const Case cases[] = {
        {{100, 80}, false, {100, 80}},   {{200, 100}, false, {120, 60}}, {{1000, 200}, false, {120, 35}},
        {{200, 1000}, false, {35, 120}}, {{600, 300}, false, {120, 60}}, {{240, 240}, false, {120, 120}},
        {{200, 150}, true, {200, 150}},  {{1000, 500}, true, {300, 150}}, {{219, 400}, true, {300, 400 * 300.0 / 219}},
    };
    for (const Case& c : cases) {
        const QSizeF shown = c.singleBig
                                 ? MultiPicView::filtSingleBigImageSizeWithWidth(c.picture.width(), c.picture.height(), 300)
                                 : MultiPicView::filtImageSizeWithWidth(c.picture.width(), c.picture.height());
        EXPECT_NEAR(shown.width(), c.shown.width(), 1e-9) << c.picture.width() << "x" << c.picture.height();
        EXPECT_NEAR(shown.height(), c.shown.height(), 1e-9) << c.picture.width() << "x" << c.picture.height();
        // The height operation agrees with the size the one picture is shown at, for images
        // and for records alike.
        const QVariantList asRecord{QVariant::fromValue(weiboImage(c.picture.width(), c.picture.height()))};
        const QVariantList asImage{QVariant::fromValue(plainImage(int(c.picture.width()), int(c.picture.height())))};
        EXPECT_NEAR(MultiPicView::calMultiPicViewHeightWithImageList(asRecord, false, c.singleBig, 300), c.shown.height(), 1e-9);
        EXPECT_NEAR(MultiPicView::calMultiPicViewHeightWithImageList(asImage, true, c.singleBig, 300), c.shown.height(), 1e-9);
    }
}

TEST_F(MultiPicViewTest, PicturesSitInRowsWithTheirTags)
{
    MultiPicView* grid = addGrid();
    for (int count : {4, 5, 9}) {
        grid->drawMuitiPivViewWithImageList(records(count), false, false, 0);
        const auto& views = grid->getPicViewArray();
        ASSERT_EQ(views.size(), count);
        const int columns = count == 4 ? 2 : 3;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(views[i]->frame(), QRectF((i % columns) * 63, (i / columns) * 63, 60, 60)) << count << " #" << i;
            EXPECT_EQ(views[i]->tag(), 222 + i);
            EXPECT_EQ(views[i]->contentMode(), UIViewContentMode::ScaleAspectFill);
            EXPECT_TRUE(views[i]->clipsToBounds());
            EXPECT_EQ(views[i]->superview(), grid);
        }
    }
    // One picture at its display size; single-big mode at the given width.
    grid->drawMuitiPivViewWithImageList({QVariant::fromValue(weiboImage(1000, 200))}, false, false, 0);
    EXPECT_EQ(grid->getPicViewArray().value(0)->frame(), QRectF(0, 0, 120, 35));
    grid->drawMuitiPivViewWithImageList({QVariant::fromValue(weiboImage(1000, 500))}, false, true, 300);
    EXPECT_EQ(grid->getPicViewArray().value(0)->frame(), QRectF(0, 0, 300, 150));
}

TEST_F(MultiPicViewTest, RebuildLeavesNothingOfTheOldList)
{
    MultiPicView* grid = addGrid();
    grid->drawMuitiPivViewWithImageList(records(9), false, false, 0);
    grid->drawMuitiPivViewWithImageList(records(2), false, false, 0);
    EXPECT_EQ(grid->getPicViewArray().size(), 2);
    EXPECT_EQ(grid->subviews().size(), 2);
    EXPECT_EQ(grid->viewWithTag(224), nullptr);
    grid->drawMuitiPivViewWithImageList({}, false, false, 0);
    EXPECT_TRUE(grid->subviews().isEmpty());
    EXPECT_TRUE(grid->getPicViewArray().isEmpty());
}

TEST_F(MultiPicViewTest, GifAndPanoramaTips)
{
    struct Case {
        QString ext;
        qint64 type;
        QString tip; // empty: no tip
    };
    const Case cases[] = {
        {QStringLiteral("gif"), 0, QStringLiteral("card_giftip.png")},
        {QStringLiteral("gif"), 1, QStringLiteral("card_panoramatip.png")},
        {QStringLiteral("jpg"), 1, QStringLiteral("card_panoramatip.png")},
        {QStringLiteral("jpg"), 0, {}},
    };
    MultiPicView* grid = addGrid();
    for (const Case& c : cases) {
        grid->drawMuitiPivViewWithImageList({QVariant::fromValue(weiboImage(200, 100, {}, c.ext, c.type))}, false, false, 0);
        UIImageView* picture = grid->getPicViewArray().value(0);
        ASSERT_NE(picture, nullptr);
        const auto tips = uikittest::subviewsOfType<UIImageView>(picture);
        if (c.tip.isEmpty()) {
            EXPECT_TRUE(tips.isEmpty()) << c.ext.toStdString();
            continue;
        }
        ASSERT_EQ(tips.size(), 1) << c.ext.toStdString() << c.type;
        EXPECT_EQ(tips[0]->frame(), QRectF(120 - 22, 60 - 13, 22, 13));
        const QImage expected = ui_framework::detail::skinImageNamed(c.tip).image();
        ASSERT_FALSE(expected.isNull()) << c.tip.toStdString();
        EXPECT_EQ(tips[0]->image().image(), expected) << c.ext.toStdString() << c.type;
    }
    // Local images have no kind, so no tip.
    grid->drawMuitiPivViewWithImageList({QVariant::fromValue(plainImage(200, 100))}, true, false, 0);
    EXPECT_TRUE(uikittest::subviewsOfType<UIImageView>(grid->getPicViewArray().value(0)).isEmpty());
}

TEST_F(MultiPicViewTest, OnlyRemotePicturesReportTheirIndex)
{
    MultiPicView* grid = addGrid();
    GridTapRecorder delegate;
    grid->setDelegate(&delegate);
    QVariantList local;
    for (int i = 0; i < 5; ++i)
        local << QVariant::fromValue(plainImage(80, 80));
    grid->drawMuitiPivViewWithImageList(local, true, false, 0);
    uikittest::tapView(grid->getPicViewArray().value(3));
    advance(500ms);
    EXPECT_TRUE(delegate.tapped.isEmpty());

    grid->drawMuitiPivViewWithImageList(records(5), false, false, 0);
    uikittest::tapView(grid->getPicViewArray().value(3));
    advance(500ms);
    EXPECT_EQ(delegate.tapped, QList<qsizetype>{3});
    grid->setDelegate(nullptr);
}

TEST_F(MultiPicViewTest, RemotePicturesLoadAndAFailureKeepsTheBackground)
{
    FixtureServer fixtures;
    ASSERT_TRUE(fixtures.listen());
    MultiPicView* grid = addGrid();
    grid->drawMuitiPivViewWithImageList({QVariant::fromValue(weiboImage(640, 960, fixtures.url(QStringLiteral("photo_640x960.jpg")))),
                                         QVariant::fromValue(weiboImage(640, 960, fixtures.missing(QStringLiteral("a.jpg"))))},
                                        false, false, 0);
    const auto& views = grid->getPicViewArray();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !views[0]->image().isNull() && fixtures.missingAsks > 0; }));
    EXPECT_EQ(views[0]->image().size(), QSizeF(640, 960));
    EXPECT_TRUE(views[1]->image().isNull());
    EXPECT_EQ(views[1]->backgroundColor(), QColor::fromRgbF(0.980392f, 0.972549f, 0.960784f));
}

// The grid as a user meets it: one picture, four and nine, under each other.
TEST_F(MultiPicViewTest, GalleryOneFourAndNinePictures)
{
    FixtureServer fixtures;
    ASSERT_TRUE(fixtures.listen());
    const QStringList names{QStringLiteral("photo_640x960.jpg"), QStringLiteral("photo_960x640.jpg"),
                            QStringLiteral("photo_640x640.jpg"), QStringLiteral("photo_300x1200.jpg"),
                            QStringLiteral("photo_1000x200.jpg"), QStringLiteral("photo_200x1000.jpg"),
                            QStringLiteral("animated_120x90.gif")};
    auto list = [&](int count) {
        QVariantList pictures;
        for (int i = 0; i < count; ++i) {
            const QString& name = names[i % names.size()];
            const QImage probe(fixturePath(name));
            pictures << QVariant::fromValue(weiboImage(probe.width(), probe.height(), fixtures.url(name),
                                                       name.endsWith(QLatin1String(".gif")) ? QStringLiteral("gif") : QStringLiteral("jpg"),
                                                       i == 3 ? 1 : 0));
        }
        return pictures;
    };
    QList<MultiPicView*> grids;
    double y = 20;
    for (int count : {1, 4, 9}) {
        const QVariantList pictures = list(count);
        const double height = MultiPicView::calMultiPicViewHeightWithImageList(pictures, false, false, 0);
        auto* grid = new MultiPicView(QRectF(20, y, 280, height));
        grid->drawMuitiPivViewWithImageList(pictures, false, false, 0);
        window->addSubview(grid);
        grids << grid;
        y += height + 24;
    }
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (MultiPicView* grid : grids)
            for (UIImageView* view : grid->getPicViewArray())
                if (view->image().isNull())
                    return false;
        return true;
    }));
    const QImage shot = uikittest::saveGalleryImage(QStringLiteral("photo_grid_1_4_9.png"));
    // The 640 x 960 picture shows at 80 x 120 with its own colours, not the background.
    EXPECT_FALSE(uikittest::sameColor(uikittest::pixelAt(shot, {60, 120}), QColor::fromRgbF(0.980392f, 0.972549f, 0.960784f)));
}

} // namespace

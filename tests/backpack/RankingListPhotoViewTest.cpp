// The rankings' photo strip offscreen on the virtual clock: page 1's layout, the timer's turns
// through the endless carousel with the dots, a swipe back past the first page, a drag that
// stops the turning until the strip comes to rest, a tap reporting its page's button, nothing
// after removeOtherObject, and the gallery's strip.
#include "UIKitTestSupport.h"

#include "backpack/strip/RankingListPhotoView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class TappedPages : public RankingListPhotoViewDelegate {
public:
    void rankingListBtnHandle(UIButton* button) override { tags.append(button->tag()); }
    QList<int> tags;
};

class RankingListPhotoViewTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        strip = new RankingListPhotoView(QRectF(0, 64, 320, 100));
        strip->setPhotoDelegate(&tapped);
        window->addSubview(strip);
        strip->show();
    }
    void TearDown() override
    {
        window.reset();
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }
    // The page shown (by the content offset) and the lit dot, once the scrolling has settled.
    QString shown() const
    {
        return u"page %1 dot %2"_s.arg(strip->scrollView()->contentOffset().x() / 320).arg(strip->specialPageConrol()->displayedPage());
    }

    RankingListPhotoView* strip = nullptr;
    TappedPages tapped;
};

TEST_F(RankingListPhotoViewTest, PageOneShowsFirstWithItsPhotosAtTheirPlaces)
{
    ASSERT_EQ(strip->imgArray().size(), 20);
    QList<qreal> xs;
    for (int j = 4; j < 8; ++j)
        xs << strip->imgArray().at(j)->frame().x();
    EXPECT_EQ(xs, (QList<qreal>{336, 412, 488, 564}));
    EXPECT_EQ(strip->imgArray().at(4)->frame().y(), 25);
    EXPECT_EQ(strip->scrollView()->contentSize(), QSizeF(1600, 100));
    QList<UILabel*> titles;
    for (UILabel* label : uikittest::subviewsOfType<UILabel>(strip->scrollView()))
        if (label->superview() == strip->scrollView())
            titles << label;
    ASSERT_EQ(titles.size(), 5);
    EXPECT_EQ(titles.at(1)->frame().x(), 336);
    EXPECT_EQ(titles.at(1)->text(), u"女生鲜花榜"_s);
    EXPECT_EQ(titles.at(0)->text(), titles.at(3)->text()) << "page 0 copies page 3";
    EXPECT_EQ(shown(), u"page 1 dot 0"_s);
    EXPECT_TRUE(strip->isTurning());
}

TEST_F(RankingListPhotoViewTest, ThreeTicksTurnOnceRoundTheCarousel)
{
    // Ticks at 3, 6 and 9 seconds; each turn slides for a moment.
    advance(2900ms);
    EXPECT_EQ(shown(), u"page 1 dot 0"_s) << "not before three seconds";
    const QString expected[] = {u"page 2 dot 1"_s, u"page 3 dot 2"_s, u"page 1 dot 0"_s};
    for (const QString& after : expected) {
        advance(700ms);
        EXPECT_EQ(shown(), after);
        advance(2300ms);
    }
}

TEST_F(RankingListPhotoViewTest, ASwipeBackFromPageOneReachesPageThree)
{
    uikittest::drag(QPointF(60, 64 + 50), QPointF(300, 64 + 50));
    ASSERT_TRUE(waitAdvancing([&] { return shown() == u"page 3 dot 2"_s; })) << shown().toStdString();
}

TEST_F(RankingListPhotoViewTest, ADragStopsTheTurningUntilTheStripComesToRest)
{
    advance(2000ms);
    uikittest::touchDown(QPointF(250, 114));
    uikittest::touchMove(QPointF(200, 114));
    uikittest::touchMove(QPointF(150, 114));
    EXPECT_FALSE(strip->isTurning());
    advance(3500ms);
    uikittest::touchMove(QPointF(40, 114));
    uikittest::touchUp(QPointF(40, 114)); // held still past the middle of page 2
    ASSERT_TRUE(waitAdvancing([&] { return strip->isTurning(); })) << "turning again once at rest";
    EXPECT_EQ(shown(), u"page 2 dot 1"_s);
    advance(2900ms);
    EXPECT_EQ(shown(), u"page 2 dot 1"_s) << "a full three seconds";
    advance(1000ms);
    EXPECT_EQ(shown(), u"page 3 dot 2"_s);
}

TEST_F(RankingListPhotoViewTest, ATapAnywhereOnAPageReportsItsButtonAndNothingAfterRemoval)
{
    uikittest::tap(QPointF(30, 64 + 50));  // over the first photo
    uikittest::tap(QPointF(160, 64 + 10)); // over the title row
    EXPECT_EQ(tapped.tags, (QList<int>{101, 101}));
    advance(3100ms);
    uikittest::tap(QPointF(160, 64 + 50));
    EXPECT_EQ(tapped.tags, (QList<int>{101, 101, 102}));

    strip->removeOtherObject();
    EXPECT_FALSE(strip->isTurning());
    EXPECT_TRUE(strip->imgArray().isEmpty());
    advance(10s);
    uikittest::tap(QPointF(160, 64 + 50));
    EXPECT_EQ(tapped.tags.size(), 3) << "no delegate call after removeOtherObject";
}

TEST_F(RankingListPhotoViewTest, TheGalleryShowsTheStrip)
{
    const QColor colours[] = {QColor(240, 120, 150), QColor(120, 170, 240), QColor(250, 190, 90), QColor(140, 210, 150)};
    for (int j = 0; j < 4; ++j) {
        QImage face(120, 120, QImage::Format_RGB32);
        face.fill(colours[j]);
        strip->imgArray().at(4 + j)->setImage(UIImage(face, 2));
    }
    uikittest::saveGalleryImage(u"ranking_strip.png"_s);
}

} // namespace

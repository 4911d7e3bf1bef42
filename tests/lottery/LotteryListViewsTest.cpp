// The prize lists' row and message box: the row's dashed separator (a solid hairline until
// set) and gradient selection on both backgrounds, drawn in pixels; the box's size around its
// text, its 3-s ease-in fade that takes it off the screen, and a second text within the fade
// that keeps it up for its own 3 s.
#include "lottery/view/LOTTSpeechPopupView.h"
#include "lottery/view/LOTTTableViewCell.h"
#include "lottery/view/detail/LOTTCellBackgroundView.h"

#include "UIKitTestSupport.h"

#include "uikit/UILabel.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using lottery_detail::LOTTCellBackgroundView;

namespace {

class LotteryListViewsTest : public uikittest::UIKitTest {};

// The dashes of the bottom pixel row of a view's picture: the x of each pixel that is not
// the background, at one pixel per point.
QList<int> separatorPixels(UIView* view)
{
    const QImage image = view->snapshotImage().scaled(view->bounds().size().toSize());
    QList<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, image.height() - 1)) > 0)
            xs << x;
    return xs;
}

} // namespace

TEST_F(LotteryListViewsTest, CellPassesItsDashToBothBackgrounds)
{
    LOTTTableViewCell cell(UITableViewCellStyle::Default, u"LOTTALL 0"_s);
    ASSERT_NE(cell.dashedBackground(), nullptr);
    ASSERT_NE(cell.gradientBackground(), nullptr);
    EXPECT_EQ(cell.textLabel()->backgroundColor(), QColor(Qt::transparent));
    struct Row {
        int width, gap, stroke;
    };
    for (const Row row : {Row{1, 0, 1}, Row{2, 2, 2}}) {
        if (row.width != 1)
            cell.setDashWidth(row.width, row.gap, row.stroke);
        for (const LOTTCellBackgroundView* view : {cell.dashedBackground(), cell.gradientBackground()}) {
            EXPECT_EQ(view->dashWidth(), row.width);
            EXPECT_EQ(view->dashGap(), row.gap);
            EXPECT_EQ(view->dashStroke(), row.stroke);
        }
        EXPECT_EQ(cell.dashWidth(), row.width);
        EXPECT_EQ(cell.dashGap(), row.gap);
        EXPECT_EQ(cell.dashStroke(), row.stroke);
    }
    cell.setSelectedBackgroundViewGradientColors({Qt::white});
    cell.setSelectionGradientDirection(3);
    EXPECT_EQ(cell.gradientBackground()->gradientColors(), QList<QColor>{QColor(Qt::white)});
    EXPECT_EQ(cell.gradientBackground()->gradientDirection(), 3);
    EXPECT_TRUE(cell.dashedBackground()->gradientColors().isEmpty());
}

TEST_F(LotteryListViewsTest, SeparatorIsSolidUntilDashedAndTheGradientRunsDown)
{
    LOTTCellBackgroundView view;
    view.setFrame(QRectF(0, 0, 16, 8));
    EXPECT_EQ(separatorPixels(&view).size(), 16);
    view.setDashWidth(2);
    view.setDashGap(2);
    EXPECT_EQ(separatorPixels(&view), (QList<int>{0, 1, 4, 5, 8, 9, 12, 13}));

    view.setGradientColors({Qt::red, Qt::blue});
    view.setGradientDirection(LOTTCellBackgroundView::kTopToBottom);
    QImage image = view.snapshotImage().scaled(16, 8);
    EXPECT_GT(qRed(image.pixel(8, 0)), qBlue(image.pixel(8, 0)));
    EXPECT_GT(qBlue(image.pixel(8, 6)), qRed(image.pixel(8, 6)));
    EXPECT_EQ(image.pixel(0, 3), image.pixel(15, 3));
    view.setGradientDirection(1);
    image = view.snapshotImage().scaled(16, 8);
    EXPECT_GT(qRed(image.pixel(0, 3)), qBlue(image.pixel(0, 3)));
    EXPECT_GT(qBlue(image.pixel(15, 3)), qRed(image.pixel(15, 3)));
}

TEST_F(LotteryListViewsTest, PopupFitsItsTextCentredAndFadesOffTheScreen)
{
    auto* popup = new LOTTSpeechPopupView(QRectF(100, 64, 0, 0));
    const QRectF parent(0, 0, 320, 568);
    popup->setText(u"暂无奖品信息"_s, parent);
    window->addSubview(popup);
    const QRectF label = popup->textLabel()->frame();
    EXPECT_EQ(label.topLeft(), QPointF(5, 10));
    EXPECT_LE(label.width(), 150);
    EXPECT_EQ(popup->frame(), QRectF((320 - label.width()) / 2, 64, label.width() + 10, label.height() + 20));
    EXPECT_EQ(popup->alpha(), 0); // the model value; the fade shows it going
    advance(1500ms);
    const qreal halfway = popup->layer()->presentationValue(u"opacity"_s).toDouble();
    // Ease-in: slower at first, so more than half is left at half time.
    EXPECT_GT(halfway, 0.5);
    EXPECT_LT(halfway, 1);
    advance(1600ms);
    EXPECT_EQ(popup->superview(), nullptr);
    delete popup;
}

TEST_F(LotteryListViewsTest, SecondTextWithinTheFadeStaysForItsOwnFade)
{
    auto* popup = new LOTTSpeechPopupView(QRectF(100, 64, 0, 0));
    const QRectF parent(0, 0, 320, 568);
    popup->setText(u"暂无奖品信息"_s, parent);
    window->addSubview(popup);
    advance(2000ms);
    popup->setText(u"暂无中奖信息,请稍后再来看看吧"_s, parent);
    EXPECT_EQ(popup->textLabel()->text(), u"暂无中奖信息,请稍后再来看看吧"_s);
    advance(2500ms); // past the first fade's end
    EXPECT_EQ(popup->superview(), window.get());
    EXPECT_GT(popup->layer()->presentationValue(u"opacity"_s).toDouble(), 0);
    advance(600ms);
    EXPECT_EQ(popup->superview(), nullptr);
    delete popup;
}

TEST_F(LotteryListViewsTest, NoHiddenTextStays)
{
    auto* popup = new LOTTSpeechPopupView(QRectF(100, 64, 0, 0));
    window->addSubview(popup);
    popup->setNoHiddenText(u"加载中..."_s, QRectF(0, 0, 320, 568));
    advance(4000ms);
    EXPECT_EQ(popup->superview(), window.get());
    EXPECT_EQ(popup->alpha(), 1);
}

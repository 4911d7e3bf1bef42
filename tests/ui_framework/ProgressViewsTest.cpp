// The meter, the labelled bar with its count, and the circular progress view.
#include "UiFrameworkTest.h"

#include "ui_framework/view/CircularProgressEndPointRound.h"
#include "ui_framework/view/ZqCircleProgressView.h"
#include "ui_framework/view/ZqHorizontalProgressView.h"
#include "ui_framework/view/ZqMeterView.h"

#include "uikit/UILabel.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace uikittest;
using namespace std::chrono_literals;

namespace {

constexpr double kProgressPi = std::numbers::pi;

QList<qreal> meterLocations(qreal value)
{
    return {value, value};
}

void expectNear(const QPointF& actual, const QPointF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
}

class ProgressViewsTest : public uiframeworktest::UiFrameworkTest {};

TEST_F(ProgressViewsTest, MeterStartsEmptyAndHorizontal)
{
    ZqMeterView meter(QRectF(0, 0, 100, 10));
    EXPECT_EQ(meter.meterType(), ZqMeterView::Horizontal);
    EXPECT_EQ(meter.progress(), 0);
    EXPECT_EQ(meter.animationDuration(), 0.5);
    EXPECT_EQ(meter.gradientLayer()->colors(), QList<QColor>({QColor(Qt::green), QColor(Qt::lightGray)}));
    EXPECT_EQ(meter.gradientLayer()->locations(), meterLocations(0));
    expectNear(meter.gradientLayer()->startPoint(), QPointF(0, 0.5));
    expectNear(meter.gradientLayer()->endPoint(), QPointF(1, 0.5));
    EXPECT_NEAR(meter.gradientOrientationAngle(), 0, 1e-6);

    meter.setProgressTintColor(Qt::red);
    meter.setTrackTintColor(Qt::blue);
    EXPECT_EQ(meter.gradientLayer()->colors(), QList<QColor>({QColor(Qt::red), QColor(Qt::blue)}));
}

TEST_F(ProgressViewsTest, MeterWithoutShapeShowsTheFractionLimited)
{
    ZqMeterView meter(QRectF(0, 0, 100, 10));
    const struct {
        double set;
        double shown;
    } cases[] = {{0.3, 0.3}, {1.5, 1}, {-1, 0}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        meter.setProgress(c.set);
        EXPECT_DOUBLE_EQ(meter.progress(), c.shown);
        EXPECT_EQ(meter.gradientLayer()->locations(), meterLocations(c.shown));
    }
    meter.setProgress(0.25);
    meter.add(0.5);
    EXPECT_DOUBLE_EQ(meter.progress(), 0.75);
    meter.minus(1);
    EXPECT_DOUBLE_EQ(meter.progress(), 0);
}

TEST_F(ProgressViewsTest, MeterRescalesOntoItsShape)
{
    QPainterPath shape;
    shape.addRect(QRectF(20, 0, 60, 10));
    ZqMeterView meter(QRectF(0, 0, 100, 10), shape);
    const struct {
        double progress;
        double location;
    } cases[] = {{0, 0.2}, {0.5, 0.5}, {1, 0.8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        meter.setProgress(c.progress);
        ASSERT_EQ(meter.gradientLayer()->locations().size(), 2);
        EXPECT_NEAR(meter.gradientLayer()->locations().first(), c.location, 1e-9);
    }

    // Filling upwards, the shape's lower edge is where an empty meter starts.
    QPainterPath column;
    column.addRect(QRectF(0, 10, 20, 60));
    ZqMeterView vertical(QRectF(0, 0, 20, 100), column);
    vertical.setMeterType(ZqMeterView::Vertical);
    vertical.setProgress(0);
    EXPECT_NEAR(vertical.gradientLayer()->locations().first(), 0.3, 1e-6);
    vertical.setProgress(1);
    EXPECT_NEAR(vertical.gradientLayer()->locations().first(), 0.9, 1e-6);
}

TEST_F(ProgressViewsTest, MeterTypeSetsTheDirection)
{
    ZqMeterView meter(QRectF(0, 0, 20, 100));
    meter.setMeterType(ZqMeterView::Vertical);
    expectNear(meter.gradientLayer()->startPoint(), QPointF(0.5, 1));
    expectNear(meter.gradientLayer()->endPoint(), QPointF(0.5, 0));
    EXPECT_NEAR(meter.gradientOrientationAngle(), kProgressPi / 2, 1e-6);
    meter.setMeterType(5);
    EXPECT_EQ(meter.meterType(), 5u);
    expectNear(meter.gradientLayer()->startPoint(), QPointF(0.5, 1));
}

TEST_F(ProgressViewsTest, ChordsOfTheUnitSquare)
{
    const QRectF unit(0, 0, 1, 1);
    const struct {
        double angle;
        QPointF first;
        QPointF second;
    } cases[] = {
        {0, {0, 0.5}, {1, 0.5}},           {kProgressPi / 2, {0.5, 0}, {0.5, 1}},   {kProgressPi, {1, 0.5}, {0, 0.5}},
        {3 * kProgressPi / 2, {0.5, 1}, {0.5, 0}}, {kProgressPi / 4, {0, 0}, {1, 1}},       {3 * kProgressPi / 4, {1, 0}, {0, 1}},
        {5 * kProgressPi / 4, {1, 1}, {0, 0}},     {kProgressPi / 8, {0, 0.5 - 0.5 * std::tan(kProgressPi / 8)}, {1, 0.5 + 0.5 * std::tan(kProgressPi / 8)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        const auto [first, second] = ZqMeterView::intersectionPointsOfLineOrientedBy(c.angle, unit);
        expectNear(first, c.first);
        expectNear(second, c.second);
    }
}

TEST_F(ProgressViewsTest, OrientationAngleReadsBack)
{
    ZqMeterView meter(QRectF(0, 0, 100, 100));
    for (double angle : {0.0, kProgressPi / 6, kProgressPi / 2, 2 * kProgressPi / 3}) {
        SCOPED_TRACE(angle);
        meter.setGradientOrientationAngle(angle);
        EXPECT_NEAR(meter.gradientOrientationAngle(), angle, 1e-5);
    }
}

TEST_F(ProgressViewsTest, MeterAnimatesOnlyARealChange)
{
    auto* meter = new ZqMeterView(QRectF(0, 100, 100, 10));
    window->addSubview(meter);
    meter->setProgress(0.5, true);
    EXPECT_NE(meter->layer()->animationForKey(ZqMeterView::kLocationsAnimationKey), nullptr);
    advance(600ms);
    EXPECT_EQ(meter->layer()->animationForKey(ZqMeterView::kLocationsAnimationKey), nullptr);
    meter->setProgress(0.5, true);
    EXPECT_EQ(meter->layer()->animationForKey(ZqMeterView::kLocationsAnimationKey), nullptr);
    EXPECT_EQ(meter->gradientLayer()->locations(), meterLocations(0.5));
}

class HorizontalProgressTest : public uiframeworktest::UiFrameworkTest {
protected:
    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        bar = new ZqHorizontalProgressView(QRectF(10, 100, 200, 16));
        window->addSubview(bar);
        bar->setProgressChangedBlock([this] { blockCalls << bar->leftLabel()->text(); });
    }
    QString shown() const { return bar->leftLabel()->text(); }

    ZqHorizontalProgressView* bar = nullptr; // owned by the window
    QStringList blockCalls;
};

TEST_F(HorizontalProgressTest, LabelsInsideTheMeter)
{
    EXPECT_EQ(bar->meterView()->frame(), QRectF(0, 0, 200, 16));
    EXPECT_EQ(bar->leftLabel()->superview(), bar->meterView());
    EXPECT_EQ(bar->leftLabel()->frame(), QRectF(0, 0, 98, 16));
    EXPECT_EQ(bar->rightLabel()->frame(), QRectF(98, 0, 102, 16));
    EXPECT_EQ(shown(), QStringLiteral("0"));
    EXPECT_EQ(bar->rightLabel()->text(), QStringLiteral("/0"));
}

TEST_F(HorizontalProgressTest, WithoutAnimation)
{
    const struct {
        quint64 value;
        quint64 max;
        double progress;
        QString left;
        QString right;
        bool block;
    } cases[] = {
        {0, 0, 0, QStringLiteral("0"), QStringLiteral("/0"), true},
        {30, 120, 0.25, QStringLiteral("30"), QStringLiteral("/120"), false},
        {150, 100, 1, QStringLiteral("100"), QStringLiteral("/100"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        blockCalls.clear();
        bar->setCurrentValue(c.value, c.max);
        EXPECT_DOUBLE_EQ(bar->meterView()->progress(), c.progress);
        EXPECT_EQ(shown(), c.left);
        EXPECT_EQ(bar->rightLabel()->text(), c.right);
        EXPECT_EQ(blockCalls.size(), c.block ? 1 : 0);
        EXPECT_EQ(bar->current(), std::min(c.value, c.max));
        EXPECT_EQ(bar->max(), c.max);
    }
}

TEST_F(HorizontalProgressTest, SameValueAnimatedRunsNoCount)
{
    bar->setCurrentValue(10, 100);
    bar->setCurrentValue(10, 100, true);
    EXPECT_FALSE(bar->isCounting());
    EXPECT_EQ(shown(), QStringLiteral("10"));
}

TEST_F(HorizontalProgressTest, CountsUpInStepsThenSingly)
{
    bar->setCurrentValue(0, 1000, true);
    bar->setCurrentValue(1000, 1000, true);
    EXPECT_EQ(shown(), QStringLiteral("0")) << "the label keeps its text until the first tick";
    advance(100ms);
    EXPECT_TRUE(bar->isCounting());
    const quint64 midway = shown().toULongLong();
    EXPECT_GT(midway, 0u);
    EXPECT_EQ(midway % 2, 0u) << "steps of ceil(1000 / 500) = 2";
    advance(1000ms);
    EXPECT_FALSE(bar->isCounting());
    EXPECT_EQ(shown(), QStringLiteral("1000"));
    EXPECT_EQ(blockCalls, QStringList{QStringLiteral("1000")});
}

TEST_F(HorizontalProgressTest, CountsDownToZeroAndCallsTheBlockThere)
{
    bar->setCurrentValue(600, 600);
    blockCalls.clear();
    bar->setCurrentValue(0, 600, true);
    advance(1000ms);
    EXPECT_EQ(shown(), QStringLiteral("0"));
    EXPECT_EQ(blockCalls, QStringList{QStringLiteral("0")});
    EXPECT_DOUBLE_EQ(bar->meterView()->progress(), 0);
}

TEST_F(HorizontalProgressTest, LevelUpFromTheBlockCountsOnInTheNextLevel)
{
    bool levelledUp = false;
    bar->setProgressChangedBlock([&] {
        if (levelledUp || bar->leftLabel()->text() != QStringLiteral("100"))
            return;
        levelledUp = true;
        bar->setCurrentValue(0, 2000);
        bar->setCurrentValue(300, 2000, true);
    });
    bar->setCurrentValue(0, 100);
    bar->setCurrentValue(100, 100, true);
    advance(2000ms);
    EXPECT_TRUE(levelledUp);
    EXPECT_FALSE(bar->isCounting());
    EXPECT_EQ(shown(), QStringLiteral("300"));
    EXPECT_EQ(bar->rightLabel()->text(), QStringLiteral("/2000"));
}

class CircleProgressTest : public uiframeworktest::UiFrameworkTest {
protected:
    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        ring = new ZqCircleProgressView(QRectF(0, 100, 100, 100));
        window->addSubview(ring);
        ring->setProgressChangedBlock([this](ZqCircleProgressView* view, quint64 number) {
            EXPECT_EQ(view, ring);
            counted << number;
        });
    }

    ZqCircleProgressView* ring = nullptr; // owned by the window
    QList<quint64> counted;
};

TEST_F(CircleProgressTest, Defaults)
{
    EXPECT_EQ(ring->progressType(), 0);
    EXPECT_EQ(ring->progressTintColor(), QColor(Qt::black));
    EXPECT_EQ(ring->trackTintColor(), QColor(Qt::transparent));
    EXPECT_EQ(ring->outRadius(), 1);
    EXPECT_EQ(ring->innerRadius(), 0);
    EXPECT_FALSE(ring->drawFullTrack());
    EXPECT_EQ(ring->animationDuration(), 0.25);
    EXPECT_DOUBLE_EQ(ring->startAngle(), -kProgressPi / 2);
    EXPECT_EQ(ring->max(), 1);
    EXPECT_EQ(ring->current(), 0);
    EXPECT_NE(std::dynamic_pointer_cast<CircularProgressEndPointRound>(ring->endPoint()), nullptr);
    EXPECT_EQ(ring->endPoint(), ring->endPoint()) << "made once and kept";
}

TEST_F(CircleProgressTest, CountsEveryWholeNumberOverTheAnimation)
{
    ring->setMax(100, false);
    ring->setAnimationDuration(1);
    ring->setCurrent(100);
    EXPECT_NE(ring->layer()->animationForKey(QStringLiteral("currentAnimation")), nullptr);
    advance(10ms);
    EXPECT_EQ(counted, QList<quint64>{1}) << "one number about every 10 ms";
    advance(1100ms);
    ASSERT_EQ(counted.size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(counted[i], quint64(i + 1));
    EXPECT_FALSE(ring->isCounting());
}

TEST_F(CircleProgressTest, CountsFromTheWholePartOfAFraction)
{
    ring->setMax(100, false);
    ring->setCurrent(20.5f, false);
    ring->setCurrent(40);
    advance(500ms);
    ASSERT_EQ(counted.size(), 19);
    EXPECT_EQ(counted.first(), 21u);
    EXPECT_EQ(counted.last(), 39u);
    EXPECT_EQ(ring->current(), 40);
}

TEST_F(CircleProgressTest, ValuesAreLimitedToTheRange)
{
    ring->setMax(100, false);
    ring->setAnimationDuration(1);
    ring->setCurrent(150);
    advance(1100ms);
    EXPECT_EQ(ring->current(), 100);
    EXPECT_EQ(counted.last(), 100u);
    counted.clear();
    ring->setCurrent(150);
    advance(200ms);
    EXPECT_TRUE(counted.isEmpty()) << "already full: nothing to count";
    EXPECT_EQ(ring->current(), 100);

    ring->setCurrent(-5, false);
    EXPECT_EQ(ring->current(), 0);
}

TEST_F(CircleProgressTest, NoDurationJumpsWithoutCounting)
{
    ring->setMax(100, false);
    ring->setAnimationDuration(0);
    ring->setCurrent(50);
    advance(300ms);
    EXPECT_EQ(ring->current(), 50);
    EXPECT_TRUE(counted.isEmpty());
    EXPECT_EQ(ring->layer()->animationForKey(QStringLiteral("currentAnimation")), nullptr);
}

TEST_F(CircleProgressTest, WhichChangesAnimate)
{
    ring->setMax(10);
    EXPECT_NE(ring->layer()->animationForKey(QStringLiteral("maxAnimation")), nullptr);
    ring->setOutRadius(40);
    ring->setInnerRadius(30);
    EXPECT_EQ(ring->layer()->animationForKey(QStringLiteral("outRadiusAnimation")), nullptr);
    EXPECT_EQ(ring->layer()->animationForKey(QStringLiteral("innerRadiusAnimation")), nullptr);
    ring->setOutRadius(45, true);
    EXPECT_NE(ring->layer()->animationForKey(QStringLiteral("outRadiusAnimation")), nullptr);
    EXPECT_EQ(ring->outRadius(), 45);

    ring->startAnimating();
    EXPECT_NE(ring->layer()->animationForKey(QStringLiteral("startAngleAnimation")), nullptr);
    ring->stopAnimating();
    EXPECT_TRUE(ring->layer()->animationKeys().isEmpty());
}

TEST_F(CircleProgressTest, DrawsTheBandAndNothingForOtherTypes)
{
    window->setBackgroundColor(Qt::white);
    ring->setOutRadius(40);
    ring->setInnerRadius(30);
    ring->setProgressTintColor(Qt::red);
    ring->setTrackTintColor(Qt::blue);
    ring->setMax(4, false);
    ring->setCurrent(1, false); // a quarter turn from the top, clockwise
    advance(50ms);
    QImage shot = grabScreen();
    EXPECT_TRUE(sameColor(pixelAt(shot, {50 + 35 * 0.7071, 150 - 35 * 0.7071}), Qt::red, 40)) << "upper right: band";
    EXPECT_TRUE(sameColor(pixelAt(shot, {50 - 35 * 0.7071, 150 + 35 * 0.7071}), Qt::blue, 40)) << "lower left: track";
    EXPECT_TRUE(sameColor(pixelAt(shot, {50, 150}), Qt::white, 10)) << "the hole";

    ring->setProgressType(1);
    advance(50ms);
    shot = grabScreen();
    EXPECT_TRUE(sameColor(pixelAt(shot, {50 + 35 * 0.7071, 150 - 35 * 0.7071}), Qt::white, 10));
    EXPECT_TRUE(sameColor(pixelAt(shot, {50 - 35 * 0.7071, 150 + 35 * 0.7071}), Qt::white, 10));
}

TEST_F(CircleProgressTest, EndDotIsAtLeastTheBandsWidth)
{
    window->setBackgroundColor(Qt::white);
    ring->setOutRadius(40);
    ring->setInnerRadius(35);
    ring->setProgressTintColor(Qt::red);
    ring->setMax(4, false);
    ring->setCurrent(1, false); // ends pointing right, at (87.5, 150)
    ring->setShowEndCircle(true);
    ring->setEndCircleRadius(4);
    advance(50ms);
    // 4.2 points below the end, outside the band: inside a dot of radius 5 (the band's width).
    EXPECT_TRUE(sameColor(pixelAt(grabScreen(), {87.5, 154.2}), Qt::red, 60));
    ring->setEndCircleRadius(8);
    advance(50ms);
    EXPECT_TRUE(sameColor(pixelAt(grabScreen(), {87.5, 156.5}), Qt::red, 60)) << "a larger radius wins";
}

} // namespace

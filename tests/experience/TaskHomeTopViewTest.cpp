// The task home's header on the virtual clock: today's progress counted in the ring with the
// background going red, green and yellow (once each, only forward, only while tasks are
// listed), the level's font sizes, the bar, and a level-up that fills the bar, starts it again
// at the new level and turns the star once per level-up.
#include "experience/view/TaskHomeTopView.h"
#include "experience/view/detail/LevelUpBarStep.h"

#include "ui_framework/view/ZqCircleProgressView.h"
#include "ui_framework/view/ZqHorizontalProgressView.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "testsupport/TempSandbox.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class RecordingTopDelegate : public TaskHomeTopViewDelegate {
public:
    void goBacktoPreViewController(UIButton* button) override { backs.append(button); }
    void showFlauntView() override { ++flaunts; }
    QList<UIButton*> backs;
    int flaunts = 0;
};

// What a stretch of the clock showed, sampled every millisecond.
struct Watched {
    QStringList numbers;     // the ring's number each time it changed
    QStringList backgrounds; // the background's picture name each time it changed
    int fades = 0;           // times the background began to fade out
    QStringList levels;      // the star's number each time it changed
    int starTurns = 0;       // turns of the star begun
};

class TaskHomeTopViewTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        top = makeHeader();
    }

    TaskHomeTopView* makeHeader()
    {
        auto* header = TaskHomeTopView::create<TaskHomeTopView>(QRectF(0, 0, 320, TaskHomeTopView::kHeight));
        header->setDelegate(&delegate);
        window->addSubview(header);
        return header;
    }

    static std::shared_ptr<TasksListInfo> record(double process, quint64 level, quint64 current, quint64 up,
                                                 int tasks = 3)
    {
        auto info = std::make_shared<TasksListInfo>();
        info->process = process;
        info->level = level;
        info->currentExperient = current;
        info->upExperient = up;
        info->range = u"超过了 %1% 的同学"_s.arg(level);
        info->reward = u"今日已获得 %1 经验"_s.arg(current);
        for (int i = 0; i < tasks; ++i)
            info->tasks.push_back(std::make_shared<TaskInfo>());
        return info;
    }

    Watched watch(std::chrono::milliseconds duration)
    {
        Watched seen;
        bool faded = false;
        bool turning = false;
        const QString rotation = QString::fromLatin1(LevelUpBarStep::kRotationAnimationKey);
        for (std::chrono::milliseconds t(0); t < duration; t += 1ms) {
            clock->advance(1ms);
            const QString number = top->todayProgressLabel()->text();
            if (seen.numbers.isEmpty() || seen.numbers.last() != number)
                seen.numbers.append(number);
            const QString background = top->backgroundImageName();
            if (seen.backgrounds.isEmpty() || seen.backgrounds.last() != background)
                seen.backgrounds.append(background);
            const bool fading = top->backView()->layer()->presentationOpacity() < 0.999f;
            seen.fades += fading && !faded ? 1 : 0;
            faded = fading;
            const QString level = top->degreeLabel()->text();
            if (seen.levels.isEmpty() || seen.levels.last() != level)
                seen.levels.append(level);
            const bool turns = bool(top->degreeBgImage()->layer()->animationForKey(rotation));
            seen.starTurns += turns && !turning ? 1 : 0;
            turning = turns;
        }
        return seen;
    }

    static QStringList counting(int from, int to)
    {
        QStringList numbers;
        for (int v = from; from <= to ? v <= to : v >= to; v += from <= to ? 1 : -1)
            numbers.append(QString::number(v));
        return numbers;
    }

    testsupport::TempSandbox sandbox;
    RecordingTopDelegate delegate;
    TaskHomeTopView* top = nullptr;
};

} // namespace

TEST_F(TaskHomeTopViewTest, ANewHeaderShowsNoProgressAndTheFirstRecordChoosesTheBackgroundAtOnce)
{
    EXPECT_EQ(top->todayProgressLabel()->text(), u"--"_s);
    EXPECT_EQ(top->degreeLabel()->text(), u"0"_s);
    EXPECT_EQ(UIFont::pointSize(top->degreeLabel()->font()), 11);
    EXPECT_EQ(top->backgroundImageName(), TaskHomeTopView::kNoTaskBackground);
    EXPECT_EQ(top->degreeMeterView()->max(), 0u);
    EXPECT_FALSE(top->info());

    const struct {
        double process;
        QString background;
        QStringList counted; // the numbers the ring shows after "0"
    } cases[] = {{0, TaskHomeTopView::kRedBackground, {}},
                 {30, TaskHomeTopView::kRedBackground, counting(1, 30)},
                 {50, TaskHomeTopView::kGreenBackground, counting(1, 50)},
                 {100, TaskHomeTopView::kYellowBackground, counting(1, 100)}};
    for (const auto& c : cases) {
        delete top;
        top = makeHeader();
        top->setupInfo(record(c.process, 3, 40, 100), false);
        EXPECT_EQ(top->backgroundImageName(), c.background) << c.process;
        EXPECT_EQ(top->todayProgressLabel()->text(), u"0"_s) << c.process;
        EXPECT_EQ(top->progressView()->isCounting(), c.process > 0) << c.process;
        const Watched seen = watch(1100ms);
        EXPECT_EQ(seen.numbers, QStringList{u"0"_s} + c.counted) << c.process << ": counted within the second";
        EXPECT_EQ(seen.backgrounds, QStringList{c.background}) << c.process;
        EXPECT_EQ(seen.fades, 0) << c.process;
        EXPECT_EQ(top->degreeMeterView()->current(), 40u) << "the first bar is set without counting";
        EXPECT_EQ(top->degreeMeterView()->meterView()->progress(), 0.4);
        EXPECT_EQ(top->rangeTipLabel()->text(), u"超过了 3% 的同学"_s);
        EXPECT_EQ(top->rewardTipLabel()->text(), u"今日已获得 40 经验"_s);
    }
}

TEST_F(TaskHomeTopViewTest, LaterProgressCrossFadesForwardOnceWhileTasksAreListed)
{
    top->setupInfo(record(30, 3, 40, 100), false);
    (void)watch(1100ms);

    top->setupInfo(record(70, 3, 50, 100), true);
    Watched seen = watch(1700ms);
    EXPECT_EQ(seen.numbers, QStringList{u"30"_s} + counting(31, 70));
    EXPECT_EQ(seen.backgrounds, (QStringList{TaskHomeTopView::kRedBackground, TaskHomeTopView::kGreenBackground}));
    EXPECT_EQ(seen.fades, 1) << "one cross-fade, at 50";
    EXPECT_EQ(top->backView()->image().image(), UIImage::imageNamed(TaskHomeTopView::kGreenBackground).image())
        << "the picture swapped at the fade's middle";
    EXPECT_DOUBLE_EQ(top->backView()->alpha(), 1);
    EXPECT_EQ(top->currentDegreeProgress(), 70);

    top->setupInfo(record(40, 3, 50, 100), true);
    seen = watch(1700ms);
    EXPECT_EQ(seen.numbers, QStringList{u"70"_s} + counting(69, 40)) << "the ring counts down";
    EXPECT_EQ(seen.backgrounds, QStringList{TaskHomeTopView::kGreenBackground}) << "never back to red";
    EXPECT_EQ(seen.fades, 0);

    top->setupInfo(record(100, 3, 50, 100, 0), true);
    seen = watch(1700ms);
    EXPECT_EQ(seen.numbers.last(), u"100"_s);
    EXPECT_EQ(seen.backgrounds, QStringList{TaskHomeTopView::kGreenBackground}) << "an empty list keeps the background";
    EXPECT_EQ(seen.fades, 0);

    top->setupInfo(record(60, 3, 50, 100), true);
    (void)watch(1700ms);
    top->setupInfo(record(100, 3, 50, 100), true);
    seen = watch(1700ms);
    EXPECT_EQ(seen.backgrounds, (QStringList{TaskHomeTopView::kGreenBackground, TaskHomeTopView::kYellowBackground}));
    EXPECT_EQ(seen.fades, 1);
    uikittest::saveGalleryImage(u"task_home_header_yellow.png"_s);
}

TEST_F(TaskHomeTopViewTest, TheLevelsFontFollowsItsDigitsAndTheBarCountsLaterRecords)
{
    const struct {
        quint64 level;
        qreal size;
    } cases[] = {{1, 14}, {9, 14}, {10, 12}, {99, 12}, {100, 10}, {250, 10}};
    for (const auto& c : cases) {
        top->setupDegree(c.level);
        EXPECT_EQ(top->degreeLabel()->text(), QString::number(c.level));
        EXPECT_EQ(UIFont::pointSize(top->degreeLabel()->font()), c.size) << c.level;
    }

    top->setupInfo(record(10, 2, 20, 80), false);
    top->setupInfo(record(10, 2, 60, 80), true);
    EXPECT_TRUE(top->degreeMeterView()->isCounting()) << "a later record counts the bar";
    EXPECT_TRUE(top->info()->currentExperient == 60 && top->info()->upExperient == 80);
    advance(1100ms);
    EXPECT_EQ(top->degreeMeterView()->leftLabel()->text(), u"60"_s);
    EXPECT_EQ(top->degreeMeterView()->rightLabel()->text(), u"/80"_s);

    top->setupInfo(record(10, 2, 120, 80), true);
    advance(1100ms);
    EXPECT_EQ(top->degreeMeterView()->current(), 80u) << "more than the level's maximum shows it full";
    EXPECT_EQ(top->degreeMeterView()->meterView()->progress(), 1.0);
    EXPECT_EQ(top->degreeLabel()->text(), u"2"_s) << "a full bar at the same level is no level-up";
}

TEST_F(TaskHomeTopViewTest, ALevelUpFillsTheBarRestartsItAtTheNewLevelAndTurnsTheStarOnce)
{
    top->setupInfo(record(20, 3, 30, 100), false);
    (void)watch(1100ms);

    // The new current at the new maximum restarts no second level-up; a bar already full (the
    // level before) has nothing to fill and moves on at once.
    const struct {
        quint64 level, current, up;
        bool fills;
    } levelUps[] = {{4, 45, 150, true}, {6, 200, 200, true}, {7, 0, 0, false}};
    quint64 previousLevel = 3;
    for (const auto& c : levelUps) {
        top->setupInfo(record(20, c.level, c.current, c.up), true);
        EXPECT_EQ(top->degreeMeterView()->isCounting(), c.fills) << c.level;
        const Watched seen = watch(2200ms);
        const QStringList levels = c.fills ? QStringList{QString::number(previousLevel), QString::number(c.level)}
                                           : QStringList{QString::number(c.level)};
        EXPECT_EQ(seen.levels, levels) << c.level << ": the old level while the bar fills";
        EXPECT_EQ(seen.starTurns, 1) << c.level << ": the star turns once";
        EXPECT_EQ(top->degreeMeterView()->max(), c.up) << c.level;
        EXPECT_EQ(top->degreeMeterView()->current(), c.current) << c.level;
        EXPECT_EQ(top->degreeMeterView()->leftLabel()->text(), QString::number(c.current)) << c.level;
        EXPECT_FALSE(top->degreeMeterView()->isCounting());
        EXPECT_EQ(top->info()->level, c.level);
        previousLevel = c.level;
    }
    // A report of a full bar outside a level-up changes no level.
    top->setupInfo(record(20, 7, 10, 10), true);
    const Watched seen = watch(1200ms);
    EXPECT_EQ(seen.levels, QStringList{u"7"_s});
    EXPECT_EQ(seen.starTurns, 0);
}

TEST_F(TaskHomeTopViewTest, TwoLevelUpsInARowShowTheSecondsOwnLevel)
{
    top->setupInfo(record(20, 3, 30, 100), false);
    top->setupInfo(record(20, 4, 45, 150), true);
    advance(300ms); // the first still fills
    top->setupInfo(record(20, 5, 70, 180), true);
    const Watched seen = watch(2500ms);
    EXPECT_EQ(seen.levels, (QStringList{u"3"_s, u"5"_s}));
    EXPECT_EQ(seen.starTurns, 1);
    EXPECT_EQ(top->degreeMeterView()->current(), 70u);
    EXPECT_EQ(top->degreeMeterView()->max(), 180u);
}

TEST_F(TaskHomeTopViewTest, TheButtonsReachTheDelegateAndTheGalleryShowsRedAndGreen)
{
    uikittest::tapView(top->backButton());
    uikittest::tapView(top->flauntButton());
    advance(50ms);
    EXPECT_EQ(delegate.backs, QList<UIButton*>{top->backButton()});
    EXPECT_EQ(delegate.flaunts, 1);

    top->setupInfo(record(30, 3, 40, 100), false);
    advance(1100ms);
    uikittest::saveGalleryImage(u"task_home_header_red.png"_s);
    top->setupInfo(record(65, 12, 80, 100), true);
    advance(2500ms);
    EXPECT_EQ(top->backgroundImageName(), TaskHomeTopView::kGreenBackground);
    uikittest::saveGalleryImage(u"task_home_header_green.png"_s);
}

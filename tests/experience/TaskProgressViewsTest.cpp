// The task progress ball and the task list footer on the virtual clock: the ball's rise a point
// a step with its pictures and the states it reports, and the footer's amounts, its pill and
// its one tap.
#include "experience/view/TaskBallProgressView.h"
#include "experience/view/TaskFootView.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "testsupport/TempSandbox.h"
#include "uikittest/UIKitTestSupport.h"

#include "platform/Bundle.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TaskBallProgressViewTest : public uikittest::UIKitTest {
protected:
    TaskBallProgressView* makeBall(const QRectF& frame)
    {
        auto* ball = TaskBallProgressView::create<TaskBallProgressView>(frame);
        ball->setProgressChangeLabelColor([this](quint64 state) { reports.append(state); });
        window->addSubview(ball);
        return ball;
    }

    // The levels a rise passes, each with the state the pictures show at it, sampled every
    // 5 ms of the clock until the water has stopped.
    QList<std::pair<double, TaskBallProgressView::State>> riseOf(TaskBallProgressView* ball)
    {
        QList<std::pair<double, TaskBallProgressView::State>> levels;
        for (int i = 0; i < 300; ++i) {
            advance(std::chrono::milliseconds(5));
            QCoreApplication::processEvents(); // the state reports
            if (levels.isEmpty() || levels.last().first != ball->currentHeight())
                levels.append({ball->currentHeight(), ball->state()});
        }
        return levels;
    }

    QList<quint64> reports;
};

} // namespace

TEST_F(TaskBallProgressViewTest, ABallOf28RisesToHalfIn14StepsTurningGreenAt14)
{
    auto* ball = makeBall(QRectF(10, 10, 28, 28));
    ball->startAnimation(0.5);
    EXPECT_DOUBLE_EQ(ball->duration(), 1.0 / 14);
    const auto levels = riseOf(ball);
    ASSERT_EQ(levels.size(), 14) << "a point a step";
    for (int step = 0; step < 14; ++step) {
        EXPECT_DOUBLE_EQ(levels[step].first, step + 1.0);
        EXPECT_EQ(levels[step].second, step + 1 < 14 ? TaskBallProgressView::kRed : TaskBallProgressView::kGreen)
            << "at level " << step + 1;
    }
    EXPECT_EQ(reports.last(), TaskBallProgressView::kGreen);
    EXPECT_DOUBLE_EQ(ball->waterLeftImageView()->frame().height(), 14);
    EXPECT_DOUBLE_EQ(ball->waterLeftImageView()->frame().bottom(), 28) << "the water rests on the ball's bottom";
    EXPECT_DOUBLE_EQ(ball->waterLeftImageView()->frame().x(), -14) << "the layers come back to rest";
}

TEST_F(TaskBallProgressViewTest, TheStatesFollowTheLevelAndRepeatedOrLowerTargetsStartNothing)
{
    auto* full = makeBall(QRectF(0, 0, 28, 28));
    full->startAnimation(1.0);
    (void)riseOf(full);
    EXPECT_EQ(full->state(), TaskBallProgressView::kFull);
    EXPECT_TRUE(full->waterLeftImageView()->isHidden());
    EXPECT_TRUE(full->waterRightImageView()->isHidden());
    EXPECT_EQ(reports.last(), TaskBallProgressView::kFull);

    reports.clear();
    auto* ball = makeBall(QRectF(40, 0, 28, 28));
    ball->startAnimationWithN(0, 0);
    advance(std::chrono::milliseconds(20));
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, QList<quint64>{TaskBallProgressView::kEmpty}) << "a new ball asked for 0 only reports";
    EXPECT_DOUBLE_EQ(ball->currentHeight(), 0);

    ball->startAnimationWithN(1, 4);
    EXPECT_EQ(riseOf(ball).size(), 7);
    const double level = ball->currentHeight();
    ball->startAnimationWithN(1, 4);
    EXPECT_TRUE(riseOf(ball).size() == 1 && ball->currentHeight() == level) << "the same pair starts nothing";

    ball->startAnimation(0.1);
    EXPECT_EQ(riseOf(ball).size(), 1) << "the water never sinks by a rise";
    EXPECT_DOUBLE_EQ(ball->currentHeight(), level);

    const struct {
        double n, m, level;
        TaskBallProgressView::State state;
    } placed[] = {{0, 5, 0, TaskBallProgressView::kEmpty},
                  {1, 4, 7, TaskBallProgressView::kRed},
                  {2, 4, 14, TaskBallProgressView::kGreen},
                  {99, 100, 27.72, TaskBallProgressView::kGreen},
                  {4, 4, 28, TaskBallProgressView::kFull}};
    for (const auto& c : placed) {
        ball->setCurrentN(c.n, c.m);
        EXPECT_NEAR(ball->currentHeight(), c.level, 1e-9) << c.n << "/" << c.m;
        EXPECT_EQ(ball->state(), c.state) << c.n << "/" << c.m;
    }
}

TEST_F(TaskBallProgressViewTest, GalleryShowsTheFourStates)
{
    window->setBackgroundColor(Qt::white);
    const double fractions[] = {0, 0.3, 0.6, 1};
    for (int i = 0; i < 4; ++i)
        makeBall(QRectF(20 + 50 * i, 40, 36, 36))->setCurrProcess(fractions[i]);
    advance(std::chrono::milliseconds(20));
    uikittest::saveGalleryImage(u"task_ball_states.png"_s);
}

namespace {

class RecordingFootDelegate : public TaskFootViewDelegate {
public:
    void jumpToExpGetPage() override { ++taps; }
    int taps = 0;
};

class TaskFootViewTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        foot = TaskFootView::create<TaskFootView>(QRectF(230, 480, 70, 52));
        foot->setDelegate(&delegate);
        window->addSubview(foot);
    }

    testsupport::TempSandbox sandbox;
    RecordingFootDelegate delegate;
    TaskFootView* foot = nullptr;
};

} // namespace

TEST_F(TaskFootViewTest, TheAmountShowsUpTo99999AndThePillStaysCentred)
{
    EXPECT_TRUE(foot->expImageView()->isHidden()) << "no amount before the first list";
    const struct {
        quint64 experience;
        QString text;
    } cases[] = {{0, platform::localizedString(u"LotteryHistoryViewController_lb_Text_AlreadyGet"_s)},
                 {120, u"+120"_s},
                 {99999, u"+99999"_s},
                 {100000, u"99999+"_s},
                 {5000000, u"99999+"_s}};
    for (const auto& c : cases) {
        foot->showFootViewLabelWithExp(c.experience, 7);
        EXPECT_EQ(foot->expLabel()->text(), c.text) << c.experience;
        EXPECT_FALSE(foot->expImageView()->isHidden());
        const QRectF pill = foot->expBaseView()->frame();
        EXPECT_DOUBLE_EQ(pill.width(), foot->expLabel()->frame().width() + 23) << c.experience;
        EXPECT_DOUBLE_EQ(pill.center().x(), 35) << "centred in the footer: " << c.experience;
        EXPECT_DOUBLE_EQ(pill.y(), 38);
        EXPECT_DOUBLE_EQ(pill.height(), 14);
    }
    EXPECT_EQ(cases[0].text, u"已领取"_s);

    foot->showFootViewLabelWithExp(120, 0);
    const QRectF narrow = foot->expBaseView()->frame();
    foot->showFootViewLabelWithExp(120, 0);
    EXPECT_EQ(foot->expBaseView()->frame(), narrow) << "the same amount leaves the pill";
    foot->showFootViewLabelWithExp(99999, 0);
    EXPECT_GT(foot->expBaseView()->frame().width(), narrow.width());
}

TEST_F(TaskFootViewTest, ATapAnywhereOnItReachesTheDelegateOnce)
{
    foot->showFootViewLabelWithExp(120, 0);
    const QPointF origin = foot->frame().topLeft();
    const QPointF points[] = {origin + foot->baseView()->frame().center(), origin + foot->expBaseView()->frame().center(),
                              origin + QPointF(3, 3)};
    int expected = 0;
    for (const QPointF& point : points) {
        uikittest::tap(point);
        advance(std::chrono::milliseconds(20));
        EXPECT_EQ(delegate.taps, ++expected) << point.x() << "," << point.y();
    }
    window->setBackgroundColor(QColor(0xf2, 0xf2, 0xf2));
    uikittest::saveGalleryImage(u"task_footer.png"_s);
}

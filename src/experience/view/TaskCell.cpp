#include "experience/view/TaskCell.h"

#include "experience/view/TaskBallProgressView.h"
#include "experience/view/detail/CountSteps.h"
#include "experience/view/detail/TaskArt.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"

#include <QPointer>
#include <QTransform>

#include <algorithm>
#include <cmath>

using task_art::colour;
using task_art::picture;

namespace {

constexpr QRectF kBallFrame(10, 23, 36, 36);
// The count's tenths: a count of 3 runs 30 ticks.
constexpr double kTicksPerUnit = 10;
constexpr std::chrono::milliseconds kCountDuration{1000};
constexpr double kLabelTurnDegrees = -10;

std::chrono::milliseconds now()
{
    return platform::Clock::shared().monotonic();
}

} // namespace

TaskCell::TaskCell(UITableViewCellStyle style, const QString& reuseIdentifier) : TaskBaseCell(style, reuseIdentifier) {}

void TaskCell::initSubViews()
{
    TaskBaseCell::initSubViews();
    m_taskDescLable = new UILabel();
    m_taskDescLable->setFont(UIFont::systemFontOfSize(11));
    m_taskDescLable->setTextColor(colour("#A4A4A4"));
    m_taskDescLable->setBackgroundColor(Qt::transparent);
    m_taskDescLable->setTextAlignment(NSTextAlignment::Left);
    m_taskDescLable->setNumberOfLines(2);
    m_taskDescLable->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    contentView()->addSubview(m_taskDescLable);

    m_besideUpLineImageView = new UIImageView(picture("time_line.png"));
    m_besideDownLineImageView = new UIImageView(picture("time_line.png"));
    contentView()->addSubview(m_besideUpLineImageView);
    contentView()->addSubview(m_besideDownLineImageView);

    m_ballProgressView = TaskBallProgressView::create<TaskBallProgressView>(kBallFrame);
    contentView()->addSubview(m_ballProgressView);
    m_progressLabel = new UILabel();
    m_progressLabel->setFont(UIFont::systemFontOfSize(10));
    m_progressLabel->setTextAlignment(NSTextAlignment::Center);
    m_progressLabel->setBackgroundColor(Qt::transparent);
    m_ballProgressView->addSubview(m_progressLabel);
    QPointer<TaskCell> self(this);
    m_ballProgressView->setProgressChangeLabelColor([self](quint64 state) {
        if (self)
            self->colourProgressLabel(state);
    });

    m_taskTagImageView = new UIImageView();
    m_taskTagImageView->setHidden(true);
    contentView()->addSubview(m_taskTagImageView);
}

void TaskCell::colourProgressLabel(quint64 state)
{
    switch (state) {
    case TaskBallProgressView::kEmpty:
        m_progressLabel->setTextColor(colour("#A5A5A5"));
        break;
    case TaskBallProgressView::kRed:
        m_progressLabel->setTextColor(colour("#ED7371"));
        break;
    case TaskBallProgressView::kGreen:
        m_progressLabel->setTextColor(colour("#2DBF79"));
        break;
    default:
        m_progressLabel->setHidden(true);
        break;
    }
}

void TaskCell::clearSubViewsContents()
{
    // A count still running for the row drawn before would go on writing its numbers here.
    stopCurrentAnimation();
    for (UILabel* label : {taskNameLable(), taskExpLabel(), taskGoalLabel(), m_taskDescLable})
        label->setText(QString());
    m_progressLabel->setText(QString());
    m_progressLabel->setAttributedText(NSAttributedString());
    m_taskTagImageView->setHidden(true);
    m_progressLabel->setHidden(true);
    m_current_n = 0;
    m_current_m = 0;
    m_currentProgress = 0;
    m_newProgress = 0;
    m_diffrent = 0;
    m_ballProgressView->clearProgress();
}

void TaskCell::showTag(const char* name)
{
    m_taskTagImageView->setImage(picture(name));
    m_taskTagImageView->setHidden(false);
}

void TaskCell::drawTaskCellWithTaskInfo(const std::shared_ptr<TaskInfo>& info, qint64 currentN)
{
    clearSubViewsContents();
    m_info = info;
    const double ballWidth = m_ballProgressView->bounds().width();
    const double ballHeight = m_ballProgressView->bounds().height();
    // A frame is only defined without a turn: placed upright, then turned.
    m_progressLabel->setTransform(QTransform());
    m_progressLabel->setFrame(QRectF(2, ballHeight / 2 - 5, ballWidth - 2, 10));
    m_progressLabel->setTransform(QTransform().rotate(kLabelTurnDegrees));

    const TaskInfo& task = *info;
    taskNameLable()->setText(task.itemName);
    taskExpLabel()->setText(platform::format("+%lu", task.experience));
    taskGoalLabel()->setText(platform::format("+%lu", task.money));
    m_taskDescLable->setText(task.partTakers);
    taskExpImageView()->setImage(picture("exp_nomal.png"));
    taskGoalImageView()->setImage(picture("goal_nomal.png"));

    const bool special = task.taskType == 1;
    const bool multiplied = task.awardRatio != 1;
    if (task.itemNewOrNot == 1)
        showTag("task_new_view.png");
    else if (multiplied)
        showTag("task_double_exp.png");
    else if (special)
        showTag("specialtask.png");
    if (multiplied) {
        taskExpImageView()->setImage(picture("exp_red.png"));
        taskGoalImageView()->setImage(picture("goal_red.png"));
        taskExpLabel()->setText(platform::format("+%luX%lu", task.experience, task.awardRatio));
        taskGoalLabel()->setText(platform::format("+%luX%lu", task.money, task.awardRatio));
    }
    if (special)
        m_taskDescLable->setText(task.expireDate);

    if (task.condition_n == task.condition_m) {
        m_ballProgressView->ballBaseImageView()->setImage(picture("task_finish.png"));
        m_ballProgressView->waterLeftImageView()->setHidden(true);
        m_ballProgressView->waterRightImageView()->setHidden(true);
        m_progressLabel->setHidden(true);
    } else {
        m_progressLabel->setHidden(false);
        m_ballProgressView->setCurrentN(double(currentN), double(task.condition_m));
        m_progressLabel->setText(platform::format("%ld/%.0f", currentN, double(task.condition_m)));
        startAnimationWithN(double(task.condition_n), double(task.condition_m), double(currentN));
    }
    setNeedsLayout();
}

void TaskCell::startAnimationWithN(double n, double m, double currentN)
{
    m_current_m = m;
    m_ballProgressView->startAnimationWithN(n, m);
    startLabelAnimation(n, currentN);
}

void TaskCell::startLabelAnimation(double n, double current)
{
    stopCurrentAnimation();
    m_diffrent = qint64(std::trunc((n - current) * kTicksPerUnit));
    m_steps = std::abs(m_diffrent);
    m_startProgress = current;
    m_currentProgress = current;
    m_newProgress = n;
    if (m_diffrent == 0) {
        updateProgressLabel();
        return;
    }
    // One step of a tenth every 1/steps seconds, or fewer ticks that each take several steps.
    m_countStart = now();
    QPointer<TaskCell> self(this);
    m_valueLabelUpdateTimer.start(platform::DispatchQueue::main(), count_steps::tickInterval(m_steps, kCountDuration), true, [self] {
        if (self)
            self->onValueLabelUpdateTimer();
    });
}

void TaskCell::onValueLabelUpdateTimer()
{
    const qint64 done = count_steps::stepsDone(now() - m_countStart, m_steps, m_steps - std::abs(m_diffrent), kCountDuration);
    m_diffrent = m_diffrent > 0 ? m_steps - done : -(m_steps - done);
    const double direction = m_newProgress >= m_startProgress ? 1 : -1;
    m_currentProgress = m_startProgress + direction * double(done) / kTicksPerUnit;
    updateProgressLabel();
    if (m_diffrent == 0) {
        stopCurrentAnimation();
        m_current_n = double(m_info ? m_info->condition_n : 0);
        m_current_m = double(m_info ? m_info->condition_m : 0);
    }
}

void TaskCell::updateProgressLabel()
{
    m_progressLabel->setText(platform::format("%.0f/%.0f", m_currentProgress, m_current_m));
}

void TaskCell::stopCurrentAnimation()
{
    m_valueLabelUpdateTimer.stop();
}

void TaskCell::layoutSubviews()
{
    TaskBaseCell::layoutSubviews();
    const QRectF content = contentView()->bounds();
    const QRectF ball = m_ballProgressView->frame();
    m_besideUpLineImageView->setFrame(QRectF(28, 0, 1, ball.top()));
    m_besideDownLineImageView->setFrame(QRectF(28, ball.bottom(), 1, content.height() - ball.bottom()));
    const double x0 = ball.right() + 7;
    const QRectF tag(content.width() - kTagWidth, 0, kTagWidth, kTagHeight);
    m_taskTagImageView->setFrame(tag);
    taskNameLable()->setFrame(QRectF(x0, 10, tag.left() - x0, 15));
    const QRectF expIcon(x0, taskNameLable()->frame().bottom() + 6, 16, 16);
    taskExpImageView()->setFrame(expIcon);
    taskExpLabel()->setFrame(QRectF(expIcon.right() + 5, expIcon.top() + 2, 80, 12));
    const QRectF moneyIcon(taskExpLabel()->frame().right() + 5, expIcon.top(), 16, 16);
    taskGoalImageView()->setFrame(moneyIcon);
    taskGoalLabel()->setFrame(QRectF(moneyIcon.right() + 5, taskExpLabel()->frame().top(), 80, 12));
    m_taskDescLable->setFrame(QRectF(x0, moneyIcon.bottom() + 4, content.right() - 5 - x0, 30));
    seporatorLineImageView()->setFrame(QRectF(0, bounds().height() - 1, bounds().width(), 1));
}

#include "experience/view/MyTaskCell.h"

#include "experience/detail/ExperienceText.h"
#include "experience/view/TaskBallProgressView.h"
#include "experience/view/detail/CountSteps.h"
#include "experience/view/detail/TaskArt.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "experience/view/detail/PlainLabel.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"

#include <QPointer>

#include <cmath>
#include <cstdlib>

using task_art::colour;
using task_art::picture;

namespace {

constexpr QRectF kMyTaskBallFrame(13, 17, 28, 28);
constexpr qreal kLineX = 27;

} // namespace

MyTaskCell::MyTaskCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
}

void MyTaskCell::initSubViews()
{
    const qreal width = gScreenWidth;
    setFrame(QRectF(0, 0, width, kHeight));
    UIView* content = contentView();
    m_titleLabel = experience_detail::plainLabel(QRectF(50, 10, 88, 20), 15, Qt::black);
    m_titleLabel->setText(experience_detail::text(QStringLiteral("MyTaskCell_MyTask")));
    content->addSubview(m_titleLabel);
    m_rewardLabel = experience_detail::plainLabel(QRectF(50, 30, 240, 17), 13, colour("#4B4B4B"));
    m_rewardLabel->setTextAlignment(NSTextAlignment::Left);
    content->addSubview(m_rewardLabel);
    m_arrowImageView = new UIImageView(picture("arrow_image.png"));
    m_arrowImageView->setFrame(QRectF(width - 20, 30, 8, 14));
    content->addSubview(m_arrowImageView);

    m_ballProgressView = TaskBallProgressView::create<TaskBallProgressView>(kMyTaskBallFrame);
    content->addSubview(m_ballProgressView);
    m_lineImageView = new UIImageView(picture("time_line.png"));
    m_lineImageView->setFrame(QRectF(kLineX, 0, 1, kMyTaskBallFrame.top()));
    content->addSubview(m_lineImageView);
    auto* lineBelow = new UIImageView(picture("time_line.png"));
    lineBelow->setFrame(QRectF(kLineX, kMyTaskBallFrame.bottom(), 1, kHeight - kMyTaskBallFrame.bottom()));
    content->addSubview(lineBelow);

    m_progressLabel = experience_detail::plainLabel(QRectF(2, 7, kMyTaskBallFrame.width() - 4, kMyTaskBallFrame.height() - 14), 12, colour("#ED7371"));
    m_progressLabel->setTextAlignment(NSTextAlignment::Center);
    m_ballProgressView->addSubview(m_progressLabel);
    QPointer<MyTaskCell> self(this);
    m_ballProgressView->setProgressChangeLabelColor([self](quint64 state) {
        if (self)
            self->colourProgressLabel(state);
    });

    auto* separator = new UIView(QRectF(0, kHeight - 1, width, 1));
    separator->setBackgroundColor(QColor(229, 229, 226));
    content->addSubview(separator);
}

void MyTaskCell::colourProgressLabel(quint64 state)
{
    switch (state) {
    case TaskBallProgressView::kEmpty:
    case TaskBallProgressView::kRed:
        m_progressLabel->setHidden(false);
        m_progressLabel->setTextColor(colour("#ED7371"));
        break;
    case TaskBallProgressView::kGreen:
        m_progressLabel->setHidden(false);
        m_progressLabel->setTextColor(colour("#2DBF79"));
        break;
    default:
        m_progressLabel->setHidden(true);
        break;
    }
}

void MyTaskCell::setCellInfo(const MyTaskInfo* info, double currentProcess)
{
    const quint64 process = info ? info->process : 0;
    m_rewardLabel->setText(info ? info->summary : QString());
    if (process == 100) {
        stopCurrentAnimation();
        m_ballProgressView->ballBaseImageView()->setImage(picture("task_finish.png"));
        m_ballProgressView->waterLeftImageView()->setHidden(true);
        m_ballProgressView->waterRightImageView()->setHidden(true);
        m_progressLabel->setHidden(true);
        return;
    }
    m_ballProgressView->setCurrProcess(currentProcess / 100);
    m_progressLabel->setHidden(false); // after a finished day
    m_progressLabel->setText(platform::format("%.0f", currentProcess));
    startAnimation(double(process), currentProcess);
}

void MyTaskCell::startAnimation(double newProcess, double currentProcess)
{
    m_ballProgressView->startAnimation(newProcess / 100);
    startLabelAnimation(newProcess, currentProcess);
}

void MyTaskCell::startLabelAnimation(double newProcess, double current)
{
    stopCurrentAnimation();
    m_newProgress = std::llround(newProcess);
    m_currentProgress = std::llround(current);
    m_diffrent = m_newProgress - m_currentProgress;
    if (m_diffrent == 0) {
        updateProgressLabel();
        return;
    }
    m_steps = std::abs(m_diffrent);
    m_countStart = platform::Clock::shared().monotonic();
    QPointer<MyTaskCell> self(this);
    m_valueLabelUpdateTimer.start(platform::DispatchQueue::main(), count_steps::tickInterval(m_steps, kCountDuration), true,
                                  [self] {
                                      if (self)
                                          self->onValueLabelUpdateTimer();
                                  });
}

void MyTaskCell::onValueLabelUpdateTimer()
{
    const qint64 done = count_steps::stepsDone(platform::Clock::shared().monotonic() - m_countStart, m_steps,
                                               m_steps - std::abs(m_diffrent), kCountDuration);
    m_diffrent = m_diffrent > 0 ? m_steps - done : -(m_steps - done);
    m_currentProgress = m_newProgress - m_diffrent;
    updateProgressLabel();
    if (m_currentProgress == m_newProgress)
        stopCurrentAnimation();
}

void MyTaskCell::updateProgressLabel()
{
    m_progressLabel->setText(platform::format("%lu", static_cast<unsigned long>(m_currentProgress)));
}

void MyTaskCell::stopCurrentAnimation()
{
    m_valueLabelUpdateTimer.stop();
}

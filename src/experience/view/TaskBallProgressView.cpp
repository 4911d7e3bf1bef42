#include "experience/view/TaskBallProgressView.h"
#include "experience/view/detail/TaskArt.h"

#include "uikit/CALayer.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include "platform/DispatchQueue.h"

#include <QPointer>

#include <cmath>

using task_art::picture;

namespace {

// How far a water layer sways at each step: a seventh of the ball's width.
constexpr double kSwayParts = 7;

} // namespace

TaskBallProgressView::TaskBallProgressView(const QRectF& frame) : ZqBaseView(frame) {}

void TaskBallProgressView::initSubViews()
{
    const double h = bounds().height();
    m_ballBaseImageView = new UIImageView(QRectF(0, 0, bounds().width(), h));
    m_ballBaseImageView->setBackgroundColor(Qt::transparent);
    m_ballBaseImageView->layer()->setCornerRadius(h / 2);
    m_ballBaseImageView->setClipsToBounds(true);
    m_ballBaseImageView->setImage(picture("progress_ball_red.png"));
    addSubview(m_ballBaseImageView);
    for (UIImageView** water : {&m_waterLeftImageView, &m_waterRightImageView}) {
        *water = new UIImageView(QRectF(-h / 2, h, 2 * h, 0));
        // The wave's crest stays at the top whatever the level; the rest is cut off below.
        (*water)->setContentMode(UIViewContentMode::Top);
        (*water)->setClipsToBounds(true);
        m_ballBaseImageView->addSubview(*water);
    }
    m_waterLeftImageView->setImage(picture("water_two.png"));
    m_waterRightImageView->setImage(picture("water_one.png"));
}

double TaskBallProgressView::ballHeight() const
{
    return m_ballBaseImageView->frame().height();
}

void TaskBallProgressView::placeWater(double level)
{
    const double h = bounds().height();
    const QRectF frame(-h / 2, ballHeight() - level, 2 * h, level);
    m_waterLeftImageView->setFrame(frame);
    m_waterRightImageView->setFrame(frame);
}

void TaskBallProgressView::setCurrentN(double n, double m)
{
    m_currentN = n;
    m_currentM = m;
    m_currentProgress = n != 0 ? n / m : 0;
    m_currentHeight = m_currentProgress * ballHeight();
    placeWater(m_currentHeight);
    changeImage();
}

void TaskBallProgressView::setCurrProcess(double fraction)
{
    m_currentProgress = fraction;
    m_currentHeight = fraction * ballHeight();
    placeWater(m_currentHeight);
    changeImage();
}

void TaskBallProgressView::startAnimationWithN(double n, double m)
{
    if (n != m_currentN || m != m_currentM) {
        m_currentN = n;
        m_currentM = m;
        startAnimation(n / m);
    } else if (n == 0) {
        changeImage();
    }
}

void TaskBallProgressView::startAnimation(double fraction)
{
    if (fraction == m_currentProgress) {
        if (fraction == 0)
            changeImage();
        return;
    }
    const double b = ballHeight();
    m_currentProgress = fraction;
    m_currentHeight = m_waterLeftImageView->frame().height();
    m_progressHeight = b * fraction;
    m_valueHeight = b * fraction - m_currentHeight;
    m_duration = m_valueHeight != 0 ? 1 / std::abs(m_valueHeight) : 0;
    aninmiteLeft();
}

void TaskBallProgressView::aninmiteLeft()
{
    riseStep(m_ballBaseImageView->frame().width() / kSwayParts, false, m_riseGeneration);
}

void TaskBallProgressView::aninmiteRight()
{
    riseStep(-m_ballBaseImageView->frame().width() / kSwayParts, true, m_riseGeneration);
}

void TaskBallProgressView::riseStep(double leftShift, bool nextIsLeft, quint64 generation)
{
    if (generation != m_riseGeneration)
        return;
    if (m_currentHeight >= m_progressHeight) {
        stopAnimation();
        return;
    }
    changeImage();
    QPointer<TaskBallProgressView> self(this);
    UIView::animate(
        m_duration, 0, UIViewAnimationOption::BeginFromCurrentState,
        [this, leftShift] {
            m_currentHeight += 1;
            const QRectF left = m_waterLeftImageView->frame();
            const QRectF right = m_waterRightImageView->frame();
            m_waterLeftImageView->setFrame(QRectF(left.x() + leftShift, left.y() - 1, left.width(), m_currentHeight));
            m_waterRightImageView->setFrame(QRectF(right.x() - leftShift, right.y() - 1, right.width(), m_currentHeight));
            changeImage();
        },
        [self, nextIsLeft, generation](bool) {
            // The next step on the shared clock's next turn of the main queue.
            platform::DispatchQueue::main()->after(std::chrono::milliseconds(0), [self, nextIsLeft, generation] {
                if (!self || generation != self->m_riseGeneration)
                    return;
                if (nextIsLeft)
                    self->aninmiteLeft();
                else
                    self->aninmiteRight();
            });
        });
}

void TaskBallProgressView::stopAnimation()
{
    const double rest = -bounds().height() / 2;
    const double shift = m_ballBaseImageView->frame().width() / kSwayParts;
    const double x = m_waterLeftImageView->frame().x();
    if (x == rest)
        return;
    const double leftShift = x < rest ? shift : -shift;
    const QRectF left = m_waterLeftImageView->frame();
    const QRectF right = m_waterRightImageView->frame();
    m_waterLeftImageView->setFrame(left.translated(leftShift, 0));
    m_waterRightImageView->setFrame(right.translated(-leftShift, 0));
}

void TaskBallProgressView::changeImage()
{
    const double b = ballHeight();
    const double level = m_currentHeight;
    if (level == 0)
        m_state = kEmpty;
    else if (level < b / 2)
        m_state = kRed;
    else if (level <= b - b / 100)
        m_state = kGreen;
    else
        m_state = kFull;

    if (m_state == kFull) {
        m_ballBaseImageView->setImage(picture("task_finish.png"));
        m_waterLeftImageView->setHidden(true);
        m_waterRightImageView->setHidden(true);
    } else {
        const bool green = m_state == kGreen;
        m_ballBaseImageView->setImage(picture(green ? "progress_ball_green.png" : "progress_ball_red.png"));
        m_waterLeftImageView->setImage(picture(green ? "water_two_green.png" : "water_two.png"));
        m_waterRightImageView->setImage(picture(green ? "water_one_green.png" : "water_one.png"));
        m_waterLeftImageView->setHidden(false);
        m_waterRightImageView->setHidden(false);
    }
    QPointer<TaskBallProgressView> self(this);
    const State reported = m_state;
    platform::DispatchQueue::main()->async([self, reported] {
        if (self && self->m_progressChangeLabelColor)
            self->m_progressChangeLabelColor(reported);
    });
}

void TaskBallProgressView::clearProgress()
{
    ++m_riseGeneration;
    m_currentN = 0;
    m_currentM = 0;
    m_currentHeight = 0;
    m_progressHeight = 0;
    m_currentProgress = 0;
    m_waterLeftImageView->setFrame(QRectF());
    m_waterRightImageView->setFrame(QRectF());
}

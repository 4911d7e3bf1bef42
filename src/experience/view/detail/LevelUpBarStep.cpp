#include "experience/view/detail/LevelUpBarStep.h"

#include "ui_framework/view/ZqHorizontalProgressView.h"

#include "uikit/CAAnimation.h"
#include "uikit/CALayer.h"
#include "uikit/UIView.h"

#include <QPainterPath>

#include <numbers>

LevelUpBarStep::LevelUpBarStep(ZqHorizontalProgressView* bar, UIView* star, std::function<void(quint64 level)> showLevel)
    : m_bar(bar), m_star(star), m_showLevel(std::move(showLevel))
{
    m_bar->setProgressChangedBlock([this] { barReported(); });
}

void LevelUpBarStep::start(quint64 oldMaximum, quint64 level, quint64 maximum, quint64 current)
{
    m_pending = LevelUp{level, maximum, current};
    m_bar->setCurrentValue(oldMaximum, oldMaximum, true);
    // A bar already full (or a level of no points) starts no count and so never reports.
    if (m_pending && !m_bar->isCounting())
        complete();
}

void LevelUpBarStep::barReported()
{
    if (m_pending && m_bar->isCounting() && m_bar->valueLabelCurrentValue() == m_bar->max())
        complete();
}

void LevelUpBarStep::complete()
{
    const LevelUp levelUp = *m_pending;
    m_pending.reset(); // first: the restarted bar reports again
    m_showLevel(levelUp.level);
    m_bar->setCurrentValue(0, levelUp.maximum, false);
    m_bar->setCurrentValue(levelUp.current, levelUp.maximum, true);
    turnStar(m_star);
}

void LevelUpBarStep::turnStar(UIView* star)
{
    auto turn = std::make_shared<CABasicAnimation>(QStringLiteral("transform.rotation.z"));
    turn->toValue = 2 * std::numbers::pi;
    turn->duration = 1;
    turn->cumulative = true;
    turn->repeatCount = 0;
    star->layer()->addAnimation(turn, QString::fromLatin1(kRotationAnimationKey));
}

ZqHorizontalProgressView* LevelUpBarStep::makeBar(const QRectF& frame)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), frame.size()), 7, 7);
    auto* bar = new ZqHorizontalProgressView(frame, shape);
    QColor track(Qt::black);
    track.setAlphaF(0.3f);
    bar->setTrackTintColor(track);
    // The bar's numbers are white: on a pale gold fill they melt away, so the fill is a deeper
    // amber of the same hue.
    bar->setProgressTintColor(QColor(232, 163, 58));
    bar->setAnimationDuration(1);
    return bar;
}

#include "ui_framework/category/UIView_Motion.h"

#include "uikit/CALayer.h"
#include "uikit/UIView.h"

#include <QPointer>

#include <numbers>

namespace {

const QString kRotateAnimationKey = QStringLiteral("RotateAnimation");

// One movement to `sign` × delta; the next starts while the step number is below what remains.
void shakeStep(QPointer<UIView> view, int remaining, int sign, int step, qreal delta, double speed, int direction)
{
    if (!view)
        return;
    const QTransform moved = direction == ShakeDirectionVertical ? QTransform::fromTranslate(0, delta * sign)
                                                                  : QTransform::fromTranslate(delta * sign, 0);
    UIView::animate(speed, [view, moved] { view->setTransform(moved); },
                    [view, remaining, sign, step, delta, speed, direction](bool) {
                        if (!view)
                            return;
                        if (step < remaining) {
                            shakeStep(view, remaining - 1, -sign, step + 1, delta, speed, direction);
                            return;
                        }
                        view->setTransform(QTransform());
                    });
}

} // namespace

void startRotate(UIView* view)
{
    if (view->layer()->animationForKey(kRotateAnimationKey))
        return;
    auto turn = std::make_shared<CABasicAnimation>(QStringLiteral("transform.rotation.z"));
    turn->fromValue = 0.0;
    turn->toValue = 2 * std::numbers::pi;
    turn->duration = 1;
    turn->autoreverses = false;
    turn->repeatCount = CAAnimation::HUGE_REPEAT;
    turn->timingFunction = CAMediaTimingFunction(CAMediaTimingFunction::Linear);
    view->layer()->addAnimation(turn, kRotateAnimationKey);
}

void stopRotate(UIView* view)
{
    view->layer()->removeAnimationForKey(kRotateAnimationKey);
}

void shake(UIView* view, int times, qreal delta, double speed, int direction)
{
    shakeStep(QPointer<UIView>(view), times, 1, 0, delta, speed, direction);
}

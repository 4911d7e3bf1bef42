// Keyed animations of a layer: resolving their values when added, and moving them frame by
// frame (driven by detail::Animator).
#include "uikit/CALayer.h"

#include "uikit/UIView.h"
#include "uikit/detail/AnimationTimeline.h"
#include "uikit/detail/Animator.h"
#include "uikit/detail/Interpolation.h"
#include "uikit/detail/TransitionOverlay.h"

#include "platform/DispatchQueue.h"

#include <QCoreApplication>
#include <QPointer>

#include <cmath>

struct CALayer::Running {
    QString key;
    CAAnimationPtr animation;
    double addedAt = 0; // on its timeline when it has one, else on the shared clock
    std::shared_ptr<detail::AnimationTimeline> timeline;
    QVariant from;
    QVariant to;
    bool done = false; // finished but kept for its final value (not removed on completion)
    QPointer<detail::TransitionOverlay> overlay;
};

namespace {

const QString kTransitionOffset = QStringLiteral("transition.offset");

QPointF transitionOffset(const CATransition& transition, const QSizeF& size, double progress)
{
    if (transition.type != CATransition::Type::Push && transition.type != CATransition::Type::MoveIn)
        return {};
    const double rest = 1.0 - progress;
    switch (transition.subtype) {
    case CATransition::Subtype::FromRight:
        return {size.width() * rest, 0};
    case CATransition::Subtype::FromLeft:
        return {-size.width() * rest, 0};
    case CATransition::Subtype::FromTop:
        return {0, -size.height() * rest};
    case CATransition::Subtype::FromBottom:
        return {0, size.height() * rest};
    }
    return {};
}

} // namespace

double CAAnimation::activeDuration() const
{
    const double cycle = duration * (autoreverses ? 2 : 1);
    if (std::isinf(repeatCount))
        return std::numeric_limits<double>::infinity();
    return cycle * std::max(1.0f, repeatCount) / std::max(1e-9, speed);
}

void CALayer::addAnimation(const CAAnimationPtr& animation, const QString& key)
{
    if (!animation)
        return;
    auto running = std::make_unique<Running>();
    running->animation = animation;
    running->timeline = detail::AnimationTimeline::current();
    running->addedAt = running->timeline ? running->timeline->time() : detail::Animator::now();
    if (auto* basic = dynamic_cast<const CABasicAnimation*>(animation.get())) {
        running->key = key.isEmpty() ? basic->keyPath : key;
        running->from = basic->fromValue.isValid() ? basic->fromValue : presentationValue(basic->keyPath);
        if (basic->toValue.isValid())
            running->to = basic->toValue;
        else if (basic->byValue.isValid())
            running->to = detail::addValues(running->from, basic->byValue);
        else
            running->to = basic->keyPath.startsWith(u"transform.") ? presentationValue(basic->keyPath)
                                                                    : QVariant(m_values.value(basic->keyPath));
        if (!running->to.isValid()) {
            // The model value of a built-in property: drop the shown value to read it.
            const QVariant shown = m_presented.take(basic->keyPath);
            running->to = presentationValue(basic->keyPath);
            if (shown.isValid())
                m_presented.insert(basic->keyPath, shown);
        }
    } else if (auto* transition = dynamic_cast<const CATransition*>(animation.get())) {
        running->key = key.isEmpty() ? QStringLiteral("transition") : key;
        if (m_view)
            running->overlay = detail::TransitionOverlay::begin(m_view, *transition);
    }
    removeAnimationForKey(running->key);
    m_animations.push_back(std::move(running));
    detail::Animator::instance().track(this);
    // Show the first frame at once, so a delayed animation starts from its from-value.
    std::vector<std::function<void()>> none;
    advanceAnimations(detail::Animator::now(), none);
}

CAAnimationPtr CALayer::animationForKey(const QString& key) const
{
    for (const auto& r : m_animations) {
        if (r->key == key)
            return r->animation;
    }
    return nullptr;
}

QStringList CALayer::animationKeys() const
{
    QStringList keys;
    for (const auto& r : m_animations)
        keys << r->key;
    return keys;
}

bool CALayer::hasAnimationsBlockingInteraction() const
{
    return std::any_of(m_animations.begin(), m_animations.end(),
                       [](const auto& r) { return !r->done && !r->animation->allowsUserInteraction; });
}

void CALayer::removeAnimationForKey(const QString& key)
{
    auto it = std::find_if(m_animations.begin(), m_animations.end(), [&](const auto& r) { return r->key == key; });
    if (it == m_animations.end())
        return;
    std::unique_ptr<Running> removed = std::move(*it);
    m_animations.erase(it);
    const bool wasTransition = removed->overlay || dynamic_cast<CATransition*>(removed->animation.get());
    delete removed->overlay.data();
    if (auto* basic = dynamic_cast<CABasicAnimation*>(removed->animation.get()))
        setPresented(basic->keyPath, QVariant());
    if (wasTransition)
        setPresented(kTransitionOffset, QVariant());
    if (!removed->done && removed->animation->didStop)
        removed->animation->didStop(false);
}

void CALayer::removeAllAnimations()
{
    while (!m_animations.empty())
        removeAnimationForKey(m_animations.front()->key);
}

void CALayer::removeAllAnimationsReportingLater()
{
    std::vector<std::function<void(bool)>> callbacks;
    for (const auto& r : m_animations) {
        if (!r->done && r->animation->didStop)
            callbacks.push_back(std::exchange(r->animation->didStop, nullptr));
    }
    removeAllAnimations();
    if (callbacks.empty() || !QCoreApplication::instance())
        return;
    platform::DispatchQueue::main()->async([callbacks = std::move(callbacks)] {
        for (const auto& callback : callbacks)
            callback(false);
    });
}

void CALayer::setPresented(const QString& key, const QVariant& value)
{
    if (value.isValid())
        m_presented.insert(key, value);
    else if (!m_presented.remove(key))
        return;
    presentationChanged(key);
    if (needsDisplayForKey(key))
        setNeedsDisplay();
}

bool CALayer::advanceAnimations(double now, std::vector<std::function<void()>>& finished)
{
    std::vector<QString> ended;
    for (const auto& r : m_animations) {
        if (r->done)
            continue;
        const CAAnimation& a = *r->animation;
        const double elapsed = (r->timeline ? r->timeline->time() : now) - r->addedAt;
        const double local = std::max(0.0, (elapsed - a.beginTime) * a.speed);
        const double cycle = std::max(1e-9, a.duration);
        // An animation whose timeline ran back to its start ends there.
        const bool rewound = r->timeline && r->timeline->hasRewound();
        const bool over = rewound || local >= a.activeDuration();
        double cycles = rewound ? 0 : over ? (a.activeDuration() * a.speed) / cycle : local / cycle;
        double whole = std::floor(cycles);
        double fraction = cycles - whole;
        if (over && fraction < 1e-9 && whole > 0) {
            // The end of the last cycle, not the start of another.
            whole -= 1;
            fraction = 1;
        }
        if (a.autoreverses) {
            // Each cycle is a run forwards then one backwards.
            const double phase = cycles - 2 * std::floor(cycles / 2);
            fraction = phase <= 1 ? phase : 2 - phase;
            whole = 0;
        }
        const double eased = a.timingFunction.valueAt(std::clamp(fraction, 0.0, 1.0));
        if (auto* basic = dynamic_cast<const CABasicAnimation*>(&a)) {
            const double t = basic->cumulative ? whole + eased : eased;
            setPresented(basic->keyPath, detail::interpolate(r->from, r->to, t));
        } else if (auto* transition = dynamic_cast<const CATransition*>(&a)) {
            if (r->overlay)
                r->overlay->setProgress(eased);
            setPresented(kTransitionOffset, transitionOffset(*transition, bounds().size(), eased));
        }
        if (over)
            ended.push_back(r->key);
    }
    for (const QString& key : ended) {
        auto it = std::find_if(m_animations.begin(), m_animations.end(), [&](const auto& r) { return r->key == key; });
        if (it == m_animations.end())
            continue;
        CAAnimationPtr animation = (*it)->animation;
        if (animation->removedOnCompletion) {
            (*it)->done = true; // so removal reports it as finished
            removeAnimationForKey(key);
        } else {
            (*it)->done = true;
        }
        if (animation->didStop)
            finished.push_back([animation] { animation->didStop(true); });
    }
    return std::any_of(m_animations.begin(), m_animations.end(), [](const auto& r) { return !r->done; });
}

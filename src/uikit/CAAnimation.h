#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <limits>
#include <memory>

// The pace of an animation: a cubic Bézier from (0,0) to (1,1), as the platform's named curves.
class CAMediaTimingFunction {
public:
    enum Name { Linear, EaseIn, EaseOut, EaseInEaseOut, Default };

    CAMediaTimingFunction(Name name = Linear);
    CAMediaTimingFunction(qreal c1x, qreal c1y, qreal c2x, qreal c2y);

    // The eased fraction at time fraction t (0...1).
    qreal valueAt(qreal t) const;

private:
    qreal m_c1x, m_c1y, m_c2x, m_c2y;
};

// An animation attached to a layer under a key. Set it up before adding it; the layer keeps
// it unchanged from then on.
class CAAnimation {
public:
    virtual ~CAAnimation() = default;

    static constexpr float HUGE_REPEAT = std::numeric_limits<float>::infinity();

    double duration = 0.25;           // seconds of one cycle
    double beginTime = 0;             // seconds after being added before it starts
    double speed = 1.0;
    float repeatCount = 0;            // cycles; HUGE_REPEAT repeats for ever
    bool autoreverses = false;
    bool removedOnCompletion = true;  // false keeps showing the final value (fill forwards)
    bool allowsUserInteraction = true; // false makes the animating view ignore touches
    CAMediaTimingFunction timingFunction;
    // Called once when it ends: finished is false when it was removed or replaced before.
    std::function<void(bool finished)> didStop;

    // Total active time in seconds (infinity for endless repeats).
    double activeDuration() const;
};

// Animates one property of a layer, named by key path: "opacity", "position", "bounds",
// "transform", "transform.rotation.z", "transform.scale", "backgroundColor", "locations", or
// any value of a custom layer (CALayer::setValue).
class CABasicAnimation : public CAAnimation {
public:
    explicit CABasicAnimation(QString keyPath = {}) : keyPath(std::move(keyPath)) {}

    QString keyPath;
    QVariant fromValue; // invalid: the layer's present value when added
    QVariant toValue;   // invalid: fromValue + byValue, or the layer's model value
    QVariant byValue;
    // Each repeat starts where the previous one ended (a turning spinner).
    bool cumulative = false;
};

// A transition of a layer's whole content: what was shown when it was added goes away while
// the present content comes in.
class CATransition : public CAAnimation {
public:
    enum class Type { Fade, Push, MoveIn, Reveal };
    enum class Subtype { FromRight, FromLeft, FromTop, FromBottom };

    Type type = Type::Fade;
    Subtype subtype = Subtype::FromRight;
};

using CAAnimationPtr = std::shared_ptr<CAAnimation>;

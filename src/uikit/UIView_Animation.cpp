// Block-based view animations: the changes made inside a block become layer animations from
// the old (or present) value to the new one; the block's completion runs once all of them
// have ended.
#include "uikit/UIView.h"

#include "platform/DispatchQueue.h"

#include <memory>
#include <vector>

namespace {

// The completion of one animation block, waiting for the animations the block made.
struct AnimationGroup {
    int running = 0;
    bool allFinished = true;
    bool sealed = false;
    std::function<void(bool)> completion;

    void oneEnded(bool finished)
    {
        allFinished = allFinished && finished;
        if (--running == 0 && sealed && completion) {
            auto done = std::move(completion);
            done(allFinished);
        }
    }
};

struct AnimationContext {
    double duration;
    double delay;
    UIViewAnimationOptions options;
    std::shared_ptr<AnimationGroup> group;
};

std::vector<AnimationContext>& contextStack()
{
    static std::vector<AnimationContext> stack;
    return stack;
}

bool& animationsEnabled()
{
    static bool enabled = true;
    return enabled;
}

CAMediaTimingFunction curveOf(UIViewAnimationOptions options)
{
    switch ((uint(options) >> 16) & 3u) {
    case 1:
        return CAMediaTimingFunction(CAMediaTimingFunction::EaseIn);
    case 2:
        return CAMediaTimingFunction(CAMediaTimingFunction::EaseOut);
    case 3:
        return CAMediaTimingFunction(CAMediaTimingFunction::Linear);
    default:
        return CAMediaTimingFunction(CAMediaTimingFunction::EaseInEaseOut);
    }
}

} // namespace

void UIView::animate(double duration, double delay, UIViewAnimationOptions options,
                     const std::function<void()>& animations, std::function<void(bool finished)> completion)
{
    auto& stack = contextStack();
    if (!stack.empty()) {
        // Nested blocks take the outer block's duration and curve unless told otherwise.
        const AnimationContext& outer = stack.back();
        if (!options.testFlag(UIViewAnimationOption::OverrideInheritedDuration))
            duration = outer.duration;
        if (!options.testFlag(UIViewAnimationOption::OverrideInheritedCurve)) {
            options &= ~UIViewAnimationOptions(3u << 16);
            options |= UIViewAnimationOptions(uint(outer.options) & (3u << 16));
        }
    }
    auto group = std::make_shared<AnimationGroup>();
    group->completion = std::move(completion);
    stack.push_back({duration, delay, options, group});
    if (animations)
        animations();
    stack.pop_back();
    group->sealed = true;
    if (group->running == 0 && group->completion) {
        // Nothing animated: the completion still comes after the present turn, as it would.
        platform::DispatchQueue::main()->after(std::chrono::milliseconds(0), [group] {
            if (auto done = std::move(group->completion))
                done(true);
        });
    }
}

void UIView::animate(double duration, const std::function<void()>& animations, std::function<void(bool finished)> completion)
{
    animate(duration, 0, {}, animations, std::move(completion));
}

void UIView::performWithoutAnimation(const std::function<void()>& actions)
{
    const bool before = animationsEnabled();
    animationsEnabled() = false;
    actions();
    animationsEnabled() = before;
}

bool UIView::areAnimationsEnabled()
{
    return animationsEnabled();
}

void UIView::setAnimationsEnabled(bool enabled)
{
    animationsEnabled() = enabled;
}

void UIView::animateChange(const QString& key, const QVariant& from, const QVariant& to)
{
    auto& stack = contextStack();
    if (stack.empty() || !animationsEnabled() || stack.back().duration <= 0) {
        layerPresentationChanged(key);
        return;
    }
    const AnimationContext& context = stack.back();
    auto animation = std::make_shared<CABasicAnimation>(key);
    animation->fromValue = context.options.testFlag(UIViewAnimationOption::BeginFromCurrentState)
                               ? m_layer->presentationValue(key)
                               : from;
    animation->toValue = to;
    animation->duration = context.duration;
    animation->beginTime = context.delay;
    animation->timingFunction = curveOf(context.options);
    animation->allowsUserInteraction = context.options.testFlag(UIViewAnimationOption::AllowUserInteraction);
    if (context.options.testFlag(UIViewAnimationOption::Repeat))
        animation->repeatCount = CAAnimation::HUGE_REPEAT;
    animation->autoreverses = context.options.testFlag(UIViewAnimationOption::Autoreverse);
    std::shared_ptr<AnimationGroup> group = context.group;
    group->running += 1;
    animation->didStop = [group](bool finished) { group->oneEnded(finished); };
    m_layer->addAnimation(animation, key);
}

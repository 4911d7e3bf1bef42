#include "uikit/detail/AnimationTimeline.h"

#include "uikit/detail/Animator.h"

#include <algorithm>

namespace detail {

namespace {

std::shared_ptr<AnimationTimeline>& currentTimeline()
{
    static std::shared_ptr<AnimationTimeline> timeline;
    return timeline;
}

} // namespace

std::shared_ptr<AnimationTimeline> AnimationTimeline::current()
{
    return currentTimeline();
}

void AnimationTimeline::withCurrent(const std::shared_ptr<AnimationTimeline>& timeline, const std::function<void()>& actions)
{
    std::shared_ptr<AnimationTimeline> before = std::exchange(currentTimeline(), timeline);
    actions();
    currentTimeline() = std::move(before);
}

double AnimationTimeline::time() const
{
    return std::max(0.0, m_anchorTime + (Animator::now() - m_anchorClock) * m_rate);
}

void AnimationTimeline::pause(double time)
{
    m_anchorTime = std::max(0.0, time);
    m_anchorClock = Animator::now();
    m_rate = 0;
}

void AnimationTimeline::run(double rate)
{
    m_anchorTime = time();
    m_anchorClock = Animator::now();
    m_rate = rate;
}

bool AnimationTimeline::hasRewound() const
{
    return m_rate < 0 && time() <= 0;
}

} // namespace detail

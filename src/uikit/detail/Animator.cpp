#include "uikit/detail/Animator.h"

#include "uikit/CALayer.h"

#include "platform/DispatchQueue.h"

#include <chrono>
#include <functional>

namespace detail {

namespace {

// About sixty frames a second.
constexpr std::chrono::milliseconds kFrameInterval{16};

} // namespace

Animator& Animator::instance()
{
    // Never destroyed: its timer must not outlive the clock at exit.
    static auto* animator = new Animator;
    return *animator;
}

double Animator::now()
{
    return double(platform::Clock::shared().monotonic().count()) / 1000.0;
}

void Animator::track(CALayer* layer)
{
    if (std::find(m_layers.begin(), m_layers.end(), layer) == m_layers.end())
        m_layers.push_back(layer);
    if (!m_frameTimer.isActive())
        m_frameTimer.start(platform::DispatchQueue::main(), kFrameInterval, true, [this] { tick(); });
}

void Animator::forget(CALayer* layer)
{
    std::erase(m_layers, layer);
    if (m_layers.empty())
        m_frameTimer.stop();
}

void Animator::tick()
{
    const double time = now();
    std::vector<std::function<void()>> finished;
    // A completion may add or remove animations: work on a copy and check membership.
    const std::vector<CALayer*> layers = m_layers;
    for (CALayer* layer : layers) {
        if (std::find(m_layers.begin(), m_layers.end(), layer) == m_layers.end())
            continue;
        if (!layer->advanceAnimations(time, finished))
            std::erase(m_layers, layer);
    }
    if (m_layers.empty())
        m_frameTimer.stop();
    for (auto& done : finished)
        done();
}

} // namespace detail

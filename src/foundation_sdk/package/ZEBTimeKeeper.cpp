#include "foundation_sdk/package/ZEBTimeKeeper.h"

#include "platform/Clock.h"

namespace {

// The monotonic time counts milliseconds: a tick is 1,000,000 ns.
constexpr double kNanosecondsPerTick = 1e6;

double factorFor(std::uint16_t format)
{
    switch (format) {
    case 1:
        return kNanosecondsPerTick / 1e6;
    case 2:
        return kNanosecondsPerTick / 1e3;
    case 3:
        return kNanosecondsPerTick;
    default:
        return kNanosecondsPerTick / 1e9;
    }
}

} // namespace

ZEBTimeKeeper::ZEBTimeKeeper()
{
    resetKeeper();
}

ZEBTimeKeeper& ZEBTimeKeeper::sharedInstance()
{
    static ZEBTimeKeeper keeper;
    return keeper;
}

std::uint64_t ZEBTimeKeeper::nowTicks()
{
    // Tick 0 means stopped, so the clock's first millisecond counts as tick 1.
    return std::uint64_t(platform::Clock::shared().monotonic().count()) + 1;
}

void ZEBTimeKeeper::stopKeeper()
{
    const std::lock_guard lock(m_mutex);
    m_startTime = 0;
}

void ZEBTimeKeeper::resetKeeper()
{
    const std::uint64_t now = nowTicks();
    const std::lock_guard lock(m_mutex);
    m_startTime = now;
}

double ZEBTimeKeeper::timeElapsed() const
{
    const std::uint64_t now = nowTicks();
    const std::lock_guard lock(m_mutex);
    if (m_startTime == 0)
        return 0;
    return double(now - m_startTime) * factorFor(m_convertFormat);
}

std::uint16_t ZEBTimeKeeper::convertFormat() const
{
    const std::lock_guard lock(m_mutex);
    return m_convertFormat;
}

void ZEBTimeKeeper::setConvertFormat(std::uint16_t format)
{
    const std::lock_guard lock(m_mutex);
    m_convertFormat = format;
}

double ZEBTimeKeeper::convertFactor() const
{
    const std::lock_guard lock(m_mutex);
    return factorFor(m_convertFormat);
}

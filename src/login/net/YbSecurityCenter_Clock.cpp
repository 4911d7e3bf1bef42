// The process-wide offset between this device's clock and the security centre's.
#include "login/net/YbSecurityCenter.h"

#include "platform/Clock.h"

#include <cmath>
#include <mutex>

namespace {

constexpr unsigned kRejectionsBeforeReset = 3;

struct SecurityCenterClockState {
    std::mutex mutex;
    double offsetSeconds = 0;        // guarded by mutex
    unsigned consecutiveRejections = 0; // guarded by mutex
};

SecurityCenterClockState& securityCenterClock()
{
    static SecurityCenterClockState state;
    return state;
}

double nowSeconds()
{
    return double(platform::Clock::shared().nowMSecsSinceEpoch()) / 1000.0;
}

} // namespace

std::uint32_t YbSecurityCenter::getRevisedSecondOffetSince1970()
{
    auto& state = securityCenterClock();
    std::lock_guard lock(state.mutex);
    const double revised = nowSeconds() + state.offsetSeconds;
    if (revised <= 0)
        return 0;
    return revised >= double(UINT32_MAX) ? UINT32_MAX : std::uint32_t(revised);
}

void YbSecurityCenter::updateServerClientShiftingOfSecondOffetSince1970(std::uint32_t serverTime)
{
    auto& state = securityCenterClock();
    std::lock_guard lock(state.mutex);
    state.offsetSeconds = double(serverTime) - std::floor(nowSeconds());
}

void YbSecurityCenter::recordServerCheckClientSecondOffetSince1970Valid(bool valid)
{
    auto& state = securityCenterClock();
    std::lock_guard lock(state.mutex);
    if (valid) {
        state.consecutiveRejections = 0;
        return;
    }
    // The centre keeps refusing the corrected time: start again from the device's own clock.
    if (++state.consecutiveRejections >= kRejectionsBeforeReset) {
        state.consecutiveRejections = 0;
        state.offsetSeconds = 0;
    }
}

double YbSecurityCenter::clockOffset()
{
    auto& state = securityCenterClock();
    std::lock_guard lock(state.mutex);
    return state.offsetSeconds;
}

void YbSecurityCenter::resetClockState()
{
    auto& state = securityCenterClock();
    std::lock_guard lock(state.mutex);
    state.offsetSeconds = 0;
    state.consecutiveRejections = 0;
}

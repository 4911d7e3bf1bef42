#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

// A stopwatch on the shared clock's monotonic time, whose ticks are milliseconds. It runs from
// its creation; the unit of timeElapsed() is chosen by convertFormat: 1 milliseconds,
// 2 microseconds, 3 nanoseconds, any other seconds. Any thread.
class ZEBTimeKeeper {
public:
    ZEBTimeKeeper();

    // Created once, started at creation; lives for the process.
    static ZEBTimeKeeper& sharedInstance();

    void stopKeeper();
    void resetKeeper();
    // 0 when stopped, else the time since the start in the chosen unit.
    double timeElapsed() const;

    std::uint16_t convertFormat() const;
    void setConvertFormat(std::uint16_t format);
    // Units per tick for the current format.
    double convertFactor() const;

private:
    static std::uint64_t nowTicks();

    mutable std::mutex m_mutex;
    std::uint64_t m_startTime = 0;     // ticks; 0 when stopped; guarded by m_mutex
    std::uint16_t m_convertFormat = 0; // guarded by m_mutex
};

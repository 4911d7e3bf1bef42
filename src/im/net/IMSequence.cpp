#include "im/net/IMSequence.h"

#include <atomic>

namespace im {

namespace {
std::atomic<quint32> imSequenceCounter{0};
}

quint32 IMSequence::next()
{
    // Unsigned arithmetic wraps, which is what the wire expects after the last number.
    return imSequenceCounter.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace im

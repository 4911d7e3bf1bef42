#pragma once

#include <QtGlobal>

namespace im {

// The sequence numbers of outgoing packets: one process-wide counter, 0 at start and never
// reset. Each new number is the counter incremented atomically, so the first packet carries 1,
// packets built on different threads at the same moment carry different numbers, and after
// 4,294,967,295 the counter wraps to 0.
class IMSequence {
public:
    static quint32 next();
};

} // namespace im

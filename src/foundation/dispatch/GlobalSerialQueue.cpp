#include "foundation/dispatch/GlobalSerialQueue.h"

platform::DispatchQueuePtr global_serial_queue()
{
    // Never released: blocks may be queued on it until the process ends.
    static const platform::DispatchQueuePtr* const queue =
        new platform::DispatchQueuePtr(platform::DispatchQueue::createSerial(QStringLiteral("global_serial_queue")));
    return *queue;
}

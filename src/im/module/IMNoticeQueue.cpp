#include "im/module/IMNoticeQueue.h"

namespace im {

const platform::DispatchQueuePtr& imNoticeQueue()
{
    static const platform::DispatchQueuePtr queue = platform::DispatchQueue::createSerial(QStringLiteral("IMService.notices"));
    return queue;
}

} // namespace im

#include "im/IMServiceStart.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <mutex>

void prepareIMService()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Lives for the process, as the service that owns it will.
        static const platform::DispatchQueuePtr queue = platform::DispatchQueue::createSerial(QStringLiteral("IMService.queue"));
        LOG_INFO("IM service queue %@ ready; no IM server lookup yet", queue->label());
    });
}

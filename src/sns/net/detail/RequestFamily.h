#pragma once

#include "sns/core/SNSInterface.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <mutex>

// What the friends module's request families (relation, black list, secret love) share.
namespace sns_net {

// The one request manager of a family: made on first use under a lock, dropped after logout
// (requests it still queued are cancelled then, and call nothing).
class ManagerSlot {
public:
    using Make = std::function<std::unique_ptr<BaseHTTPRequestOperationManager>()>;

    std::shared_ptr<BaseHTTPRequestOperationManager> get(const Make& make);
    void drop();

private:
    std::mutex m_mutex;
    std::shared_ptr<BaseHTTPRequestOperationManager> m_manager; // guarded by m_mutex
};

// A configured host as a base URL: "https://" in front unless it names a scheme itself.
QUrl baseURLOfHost(const QVariant& host);

// The configured request time-out in seconds; the serializer's default without one.
double configuredTimeout();

// Calls the block, when there is one.
void answer(const SNSOperationBlock& block, const std::shared_ptr<HTTPRequestOperation>& operation, const QString& text,
            bool success, const QVariant& result = {});

// Reports a reply list that could not be turned into records as the analytics' error event
// "<file>_<operation>_<reason>".
void reportBuildingFault(const char* file, const char* operation, const QString& reason);

// Runs `store` on "global_serial_queue", then `then` on the main queue, both counted, so the
// store is written before any observer or caller hears of the change. `then` does nothing once
// the operation was cancelled meanwhile.
void afterStoring(const std::shared_ptr<HTTPRequestOperation>& operation, std::function<void()> store,
                  std::function<void()> then);

} // namespace sns_net

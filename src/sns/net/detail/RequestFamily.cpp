#include "sns/net/detail/RequestFamily.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Analytics.h"
#include "platform/Services.h"

namespace sns_net {

std::shared_ptr<BaseHTTPRequestOperationManager> ManagerSlot::get(const Make& make)
{
    std::lock_guard lock(m_mutex);
    if (!m_manager)
        m_manager = make();
    return m_manager;
}

void ManagerSlot::drop()
{
    std::shared_ptr<BaseHTTPRequestOperationManager> dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped.swap(m_manager);
    }
    // Destroyed outside the lock: its destructor cancels what it queued.
}

QUrl baseURLOfHost(const QVariant& host)
{
    return BaseHTTPRequestOperationManager::baseURLFromHost(host.toString());
}

double configuredTimeout()
{
    const std::uint64_t seconds =
        zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes());
    return seconds > 0 ? static_cast<double>(seconds) : JSONRequestSerializer().timeoutInterval();
}

void answer(const SNSOperationBlock& block, const std::shared_ptr<HTTPRequestOperation>& operation, const QString& text,
            bool success, const QVariant& result)
{
    if (block)
        block(operation, text, success, result);
}

void reportBuildingFault(const char* file, const char* operation, const QString& reason)
{
    const QString name = QString::fromLatin1(operation);
    platform::Services::analytics()->reportError(
        QStringLiteral("%1_%2_%3").arg(QString::fromLatin1(file), name, reason), name, reason);
}

void afterStoring(const std::shared_ptr<HTTPRequestOperation>& operation, std::function<void()> store,
                  std::function<void()> then)
{
    dispatch_async_counted(global_serial_queue(), [operation, store = std::move(store), then = std::move(then)]() mutable {
        store();
        dispatch_async_counted(platform::DispatchQueue::main(), [operation, then = std::move(then)] {
            if (!operation || !operation->isCancelled())
                then();
        });
    });
}

} // namespace sns_net

#include "foundation/foundation_framework/ZqBaseService.h"

#include "foundation/foundation_framework/ZqHTTPErrorManager.h"

#include "foundation_sdk/core/ZEBOperationManager.h"

std::vector<ZqBaseService::HandlePtr> ZqBaseService::netRequestOperations() const
{
    std::lock_guard lock(m_mutex);
    return m_netRequestOperations;
}

void ZqBaseService::addNetRequestOperation(HandlePtr handle)
{
    if (!handle)
        return;
    std::lock_guard lock(m_mutex);
    m_netRequestOperations.push_back(std::move(handle));
}

void ZqBaseService::forEachHandle(const std::function<void(ZqNetRequestOperationDelegate&)>& action) const
{
    // A copy, so a handle may call back into the service.
    for (const HandlePtr& handle : netRequestOperations())
        action(*handle);
}

void ZqBaseService::cancelAllNetRequestOperations()
{
    forEachHandle([](ZqNetRequestOperationDelegate& handle) { handle.cancel(); });
}

void ZqBaseService::pauseAllNetRequestOperations()
{
    forEachHandle([](ZqNetRequestOperationDelegate& handle) { handle.pause(); });
}

void ZqBaseService::resumeAllNetReqeustOperations()
{
    forEachHandle([](ZqNetRequestOperationDelegate& handle) { handle.resume(); });
}

void ZqBaseService::release()
{
    unRegisterNotification();
    cancelAllNetRequestOperations();
}

void ZqBaseService::handleErrorMessage(const std::optional<platform::Error>& error,
                                       std::function<void(const QString& message)> failure)
{
    if (!failure)
        return;
    const QString message = ZqHTTPErrorManager::parseHttpError(error);
    ZEBOperationManager::dispatchAsyncMainQueue([failure = std::move(failure), message] { failure(message); });
}

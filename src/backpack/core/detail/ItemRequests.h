#pragma once

#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/BackpackRequestOperationManager.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QVariantMap>

#include <memory>

// The pieces every item request is made of: the cache's manager, the session fields, and the
// blocks that hand a reply or a failure to the caller's block. Any thread.
namespace backpack_detail {

using ManagerPtr = std::shared_ptr<BackpackRequestOperationManager>;

// The cache's manager; null (and logged) before a login and after a logout.
ManagerPtr managerFor(const char* request);
// The fields with the session's "sid" and "cuid" added.
QVariantMap withSession(QVariantMap parameters);

template <typename Result>
BaseHTTPRequestOperationManager::FailureBlock failureFor(BackpackNetRequest::OperationBlock<Result> block)
{
    return [block = std::move(block)](const BackpackNetRequest::OperationPtr& operation, const platform::Error& error) {
        if (block)
            block(operation, BackpackNetRequest::errorMsg(operation.get(), error), false, Result());
    };
}

// The success block of a request whose reply maps into its result.
template <typename Result, typename Map>
BaseHTTPRequestOperationManager::SuccessBlock successFor(BackpackNetRequest::OperationBlock<Result> block, Map map)
{
    return [block = std::move(block), map = std::move(map)](const BackpackNetRequest::OperationPtr& operation,
                                                          const QVariant& reply) {
        Result result = map(reply);
        if (block)
            block(operation, QString(), true, result);
    };
}

template <typename Result, typename Map>
BackpackNetRequest::OperationPtr get(const char* name, const QString& path, const QVariantMap& parameters,
                                     BackpackNetRequest::OperationBlock<Result> block, Map map)
{
    const ManagerPtr manager = managerFor(name);
    if (!manager)
        return nullptr;
    return manager->GET(path, withSession(parameters), successFor<Result>(block, std::move(map)), failureFor(block));
}

} // namespace backpack_detail

#pragma once

#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/BackpackRequestOperationManager.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QVariantMap>

#include <memory>
#include <optional>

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

// The success block of a request whose reply may not read: `decode` reads the reply object into
// the result, or gives nothing when it holds a value of the wrong kind; a reply that is no
// object or does not decode fails with `undecodable`, so the caller never takes it for a result.
template <typename Result, typename Decode>
BaseHTTPRequestOperationManager::SuccessBlock decodedBy(BackpackNetRequest::OperationBlock<Result> block, Decode decode,
                                                       QString undecodable)
{
    return [block = std::move(block), decode = std::move(decode), undecodable = std::move(undecodable)](
               const BackpackNetRequest::OperationPtr& operation, const QVariant& reply) {
        std::optional<Result> result;
        if (reply.typeId() == QMetaType::QVariantMap)
            result = decode(reply.toMap());
        if (!block)
            return;
        if (result)
            block(operation, QString(), true, *result);
        else
            block(operation, undecodable, false, Result());
    };
}

template <typename Result, typename Decode>
BackpackNetRequest::OperationPtr getDecoded(const char* name, const QString& path, const QVariantMap& parameters,
                                            BackpackNetRequest::OperationBlock<Result> block, Decode decode,
                                            QString undecodable)
{
    const ManagerPtr manager = managerFor(name);
    if (!manager)
        return nullptr;
    return manager->GET(path, withSession(parameters), decodedBy<Result>(block, std::move(decode), std::move(undecodable)),
                        failureFor(block));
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

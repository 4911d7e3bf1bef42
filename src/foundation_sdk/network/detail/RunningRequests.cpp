#include "foundation_sdk/network/detail/RunningRequests.h"

#include <tuple>

namespace zeb::detail {

RequestKey RequestKey::of(const HTTPRequest& request, const void* responseSerializer)
{
    QByteArray headers;
    for (auto it = request.headerFields.cbegin(); it != request.headerFields.cend(); ++it)
        headers += it.key().toUtf8() + ": " + it.value().toUtf8() + '\n';
    return {request.method, request.url.toEncoded(), headers, request.body, responseSerializer};
}

bool operator<(const RequestKey& a, const RequestKey& b)
{
    return std::tie(a.method, a.url, a.headerFields, a.body, a.responseSerializer)
        < std::tie(b.method, b.url, b.headerFields, b.body, b.responseSerializer);
}

ZEBHTTPRequestOperation::Ptr RunningRequests::joinOrRegister(const RequestKey& key,
                                                             ZEBHTTPRequestOperation::SuccessBlock success,
                                                             ZEBHTTPRequestOperation::FailureBlock failure,
                                                             const std::function<ZEBHTTPRequestOperation::Ptr()>& make,
                                                             bool& joined)
{
    std::lock_guard lock(m_mutex);
    if (auto it = m_runningTasks.find(key); it != m_runningTasks.end() && !it->second.empty()) {
        ZEBHTTPRequestOperation::Ptr running = it->second.front().operation;
        it->second.push_back(ZEBHTTPRequestInfo::HTTPRequestInfoWithOperation(running, std::move(success), std::move(failure)));
        joined = true;
        return running;
    }
    ZEBHTTPRequestOperation::Ptr operation = make();
    m_runningTasks[key] = {ZEBHTTPRequestInfo::HTTPRequestInfoWithOperation(operation, std::move(success), std::move(failure))};
    joined = false;
    return operation;
}

std::optional<std::vector<ZEBHTTPRequestInfo>> RunningRequests::takeCallers(const RequestKey& key,
                                                                           const ZEBHTTPRequestOperation::Ptr& operation)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_runningTasks.find(key);
    if (it == m_runningTasks.end() || it->second.empty() || it->second.front().operation != operation)
        return std::nullopt;
    std::vector<ZEBHTTPRequestInfo> callers = std::move(it->second);
    m_runningTasks.erase(it);
    return callers;
}

std::size_t RunningRequests::size() const
{
    std::lock_guard lock(m_mutex);
    return m_runningTasks.size();
}

} // namespace zeb::detail

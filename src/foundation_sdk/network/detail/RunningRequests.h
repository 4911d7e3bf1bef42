#pragma once

#include "foundation_sdk/network/ZEBHTTPRequestInfo.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace zeb::detail {

// What makes two requests the same request: method, URL, header fields, body, and the way
// the reply is read.
struct RequestKey {
    QString method;
    QByteArray url;
    QByteArray headerFields; // "name: value" lines, in name order
    QByteArray body;
    const void* responseSerializer = nullptr;

    static RequestKey of(const HTTPRequest& request, const void* responseSerializer);
    friend bool operator<(const RequestKey& a, const RequestKey& b);
};

// The running requests of one manager and their callers, first the one whose request was
// sent, then those that joined it, in the order they came. Thread-safe.
class RunningRequests {
public:
    // In one critical section: a caller of a running request with the same key joins it and
    // gets its operation; otherwise `make` builds a new operation, which is registered with
    // the caller as its first. `joined` tells which happened.
    ZEBHTTPRequestOperation::Ptr joinOrRegister(const RequestKey& key, ZEBHTTPRequestOperation::SuccessBlock success,
                                                ZEBHTTPRequestOperation::FailureBlock failure,
                                                const std::function<ZEBHTTPRequestOperation::Ptr()>& make, bool& joined);

    // Takes the callers of a finished operation out of the table; none when it was never
    // registered.
    std::optional<std::vector<ZEBHTTPRequestInfo>> takeCallers(const RequestKey& key,
                                                               const ZEBHTTPRequestOperation::Ptr& operation);

    // How many registered requests still wait for their callers to be answered.
    std::size_t size() const;

private:
    mutable std::mutex m_mutex;
    std::map<RequestKey, std::vector<ZEBHTTPRequestInfo>> m_runningTasks; // guarded by m_mutex
};

} // namespace zeb::detail

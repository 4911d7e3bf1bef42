#pragma once

#include "backpack/core/BackpackNetRequest.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "testsupport/Wait.h"

#include <QJsonObject>

#include <memory>

// What a request's block was told: how often, the error text, the flag and the result.
template <typename Result>
struct BlockOutcome {
    int calls = 0;
    QString error;
    bool success = false;
    Result result{};
};

template <typename Result>
BackpackNetRequest::OperationBlock<Result> recordInto(const std::shared_ptr<BlockOutcome<Result>>& outcome)
{
    return [outcome](const BackpackNetRequest::OperationPtr&, const QString& error, bool success, const Result& result) {
        ++outcome->calls;
        outcome->error = error;
        outcome->success = success;
        outcome->result = result;
    };
}

// A recording loopback server as the item service, and the backpack cache's request manager on
// it with the cloud id "7"; the current user 3000042 with a session whose "+", "/" and "="
// need escaping in a URL.
class BackpackRequestRecorder {
public:
    static constexpr quint64 kMe = 3000042;
    static inline const QString kSid = QStringLiteral("s+d/1=");

    BackpackRequestRecorder();
    ~BackpackRequestRecorder();

    void answer(const loopback_http::HttpResponse& response);
    void answer(const QJsonObject& body, int status = 200) { answer(loopback_http::HttpResponse::json(body, status)); }
    loopback_http::HttpRequest lastRequest() const;
    // The requests to the path so far, in order.
    QList<loopback_http::HttpRequest> requestsTo(const QString& path) const;
    loopback_http::LoopbackHttpServer server;
};

// Waits until the block was called (true) or the wait ran out.
template <typename Result>
bool waitForCall(const std::shared_ptr<BlockOutcome<Result>>& outcome)
{
    return testsupport::waitUntil([outcome] { return outcome->calls > 0; });
}

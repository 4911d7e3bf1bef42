#pragma once

#include "foundation/network/HTTPRequest.h"

#include "platform/Error.h"

#include <QVariant>

#include <optional>

// A handler of the SDK's request hooks (see ZEBHTTPRequestHandlePool). A handler takes part in
// a hook by overriding it; the defaults stay out of it.
class ZEBHTTPRequestHandler {
public:
    virtual ~ZEBHTTPRequestHandler() = default;

    // A request is about to be sent. Runs on the thread that issues it.
    virtual void HandleBeforeRequest(const HTTPRequest& request) { Q_UNUSED(request); }

    // A request failed. Answer 1 to keep the handlers after this one from being asked; none
    // when this handler does not answer. Runs on the thread that logs the failure (the main
    // queue for asynchronous requests).
    virtual std::optional<qint64> handleError(const platform::Error& error, const HTTPRequest& request)
    {
        Q_UNUSED(error);
        Q_UNUSED(request);
        return std::nullopt;
    }

    // A request lacked authorisation. Answers as handleError does.
    virtual std::optional<qint64> handleNoAuthorization(const QVariant& object)
    {
        Q_UNUSED(object);
        return std::nullopt;
    }
};

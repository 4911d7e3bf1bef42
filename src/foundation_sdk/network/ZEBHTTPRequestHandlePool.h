#pragma once

#include "foundation_sdk/network/ZEBHTTPRequestHandler.h"

#include <QList>

#include <memory>
#include <mutex>

// The process's one list of request handlers, an extension point of the SDK for its users:
// the request managers run its before-request hook for every request and its error hook for
// every failure. Add handlers at start-up, before requests are made. Thread-safe.
class ZEBHTTPRequestHandlePool {
public:
    using HandlerPtr = std::shared_ptr<ZEBHTTPRequestHandler>;

    static ZEBHTTPRequestHandlePool& sharedPool();
    ZEBHTTPRequestHandlePool(const ZEBHTTPRequestHandlePool&) = delete;
    ZEBHTTPRequestHandlePool& operator=(const ZEBHTTPRequestHandlePool&) = delete;

    QList<HandlerPtr> handlers() const;
    void setHandlers(QList<HandlerPtr> handlers);
    // Null handlers are ignored.
    void addHandler(const HandlerPtr& handler);
    void removeHandler(const HandlerPtr& handler);

    // Every handler gets the request, in the order added.
    void HandleBeforeRequest(const HTTPRequest& request) const;
    // The handlers that answer are asked in order until one answers 1; the answer is the last
    // one given, 0 when none answered.
    qint64 handleError(const platform::Error& error, const HTTPRequest& request) const;
    qint64 handleNoAuthorization(const QVariant& object) const;

private:
    ZEBHTTPRequestHandlePool() = default;

    template<typename Ask>
    qint64 askInTurn(const Ask& ask) const;

    mutable std::mutex m_mutex;
    QList<HandlerPtr> m_handlers; // guarded by m_mutex
};

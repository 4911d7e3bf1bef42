#include "foundation_sdk/network/ZEBHTTPRequestHandlePool.h"

ZEBHTTPRequestHandlePool& ZEBHTTPRequestHandlePool::sharedPool()
{
    static ZEBHTTPRequestHandlePool pool;
    return pool;
}

QList<ZEBHTTPRequestHandlePool::HandlerPtr> ZEBHTTPRequestHandlePool::handlers() const
{
    std::lock_guard lock(m_mutex);
    return m_handlers;
}

void ZEBHTTPRequestHandlePool::setHandlers(QList<HandlerPtr> handlers)
{
    handlers.removeAll(nullptr);
    std::lock_guard lock(m_mutex);
    m_handlers = std::move(handlers);
}

void ZEBHTTPRequestHandlePool::addHandler(const HandlerPtr& handler)
{
    if (!handler)
        return;
    std::lock_guard lock(m_mutex);
    m_handlers.append(handler);
}

void ZEBHTTPRequestHandlePool::removeHandler(const HandlerPtr& handler)
{
    if (!handler)
        return;
    std::lock_guard lock(m_mutex);
    m_handlers.removeAll(handler);
}

void ZEBHTTPRequestHandlePool::HandleBeforeRequest(const HTTPRequest& request) const
{
    // The hooks run on a copy of the list, outside the lock, so a handler may use the pool.
    for (const HandlerPtr& handler : handlers())
        handler->HandleBeforeRequest(request);
}

template<typename Ask>
qint64 ZEBHTTPRequestHandlePool::askInTurn(const Ask& ask) const
{
    qint64 answer = 0;
    for (const HandlerPtr& handler : handlers()) {
        const std::optional<qint64> given = ask(*handler);
        if (!given)
            continue;
        answer = *given;
        if (answer == 1)
            break;
    }
    return answer;
}

qint64 ZEBHTTPRequestHandlePool::handleError(const platform::Error& error, const HTTPRequest& request) const
{
    return askInTurn([&](ZEBHTTPRequestHandler& handler) { return handler.handleError(error, request); });
}

qint64 ZEBHTTPRequestHandlePool::handleNoAuthorization(const QVariant& object) const
{
    return askInTurn([&](ZEBHTTPRequestHandler& handler) { return handler.handleNoAuthorization(object); });
}

#include "devserver/im/detail/UnsentWrites.h"

#include "devserver/im/detail/ImConnection.h"

#include "platform/DispatchQueue.h"

namespace devserver::im::detail {

UnsentWrites::ReadScope::~ReadScope()
{
    if (--m_writes.m_reads == 0)
        m_writes.flush();
}

void UnsentWrites::add(std::weak_ptr<ImConnection> connection)
{
    m_waiting.push_back(std::move(connection));
    if (m_reads > 0 || m_flushQueued)
        return;
    m_flushQueued = true;
    platform::DispatchQueue::current()->async([weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->m_flushQueued = false;
            self->flush();
        }
    });
}

void UnsentWrites::flush()
{
    while (!m_waiting.empty()) {
        const std::vector<std::weak_ptr<ImConnection>> waiting = std::exchange(m_waiting, {});
        for (const auto& weak : waiting) {
            if (const auto connection = weak.lock())
                connection->flushUnsent();
        }
    }
}

} // namespace devserver::im::detail

#include "foundation/common_framework/YbAutoResetEvent.h"

void YbAutoResetEvent::waitEvent()
{
    std::unique_lock lock(m_mutex);
    m_condition.wait(lock, [this] { return m_signalled; });
    m_signalled = false;
}

void YbAutoResetEvent::setEvent()
{
    {
        std::lock_guard lock(m_mutex);
        m_signalled = true;
    }
    m_condition.notify_one();
}

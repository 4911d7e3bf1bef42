#pragma once

#include <condition_variable>
#include <mutex>

// Waits for one hand-off to another thread to complete; ready for the next one once waited for.
class Completion {
public:
    void signal()
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
        m_cv.notify_one();
    }
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [&] { return m_done; });
        m_done = false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
};

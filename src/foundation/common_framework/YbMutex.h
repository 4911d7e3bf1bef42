#pragma once

#include <mutex>

// The older framework's lock: recursive, so code that holds it may call operations that take it
// again; every lock() needs its unlock(). Hold it for a block with std::lock_guard<YbMutex>.
class YbMutex {
public:
    YbMutex() = default;
    YbMutex(const YbMutex&) = delete;
    YbMutex& operator=(const YbMutex&) = delete;

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

using YbMutexLocker = std::lock_guard<YbMutex>;

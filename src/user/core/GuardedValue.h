#pragma once

#include <mutex>
#include <utility>

// A value that any thread may read or replace whole: each read returns a copy taken under the
// value's own lock, so a reader never sees half of a write. For the text, list and record fields
// of the current-user records, which the login, the settings screens and every queue share.
template<typename T>
class GuardedValue {
public:
    GuardedValue() = default;
    explicit GuardedValue(T value) : m_value(std::move(value)) {}
    GuardedValue(const GuardedValue&) = delete;
    GuardedValue& operator=(const GuardedValue&) = delete;

    T get() const
    {
        std::lock_guard lock(m_mutex);
        return m_value;
    }
    void set(T value)
    {
        std::lock_guard lock(m_mutex);
        m_value = std::move(value);
    }

private:
    mutable std::mutex m_mutex;
    T m_value; // guarded by m_mutex
};

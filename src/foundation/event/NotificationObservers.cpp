#include "foundation/event/NotificationObservers.h"

NotificationObservers::NotificationObservers(platform::NotificationCenter& center)
    : m_center(center)
{
}

NotificationObservers::~NotificationObservers()
{
    removeAllObservers();
}

void NotificationObservers::addObserverExt(const QString& name, Handler handler, const void* sender)
{
    removeObserver(name, sender);
    platform::ObserverToken token = m_center.addObserver(name, std::move(handler), sender);
    std::lock_guard lock(m_mutex);
    m_registrations.push_back({name, sender, std::move(token)});
}

void NotificationObservers::addObserver(const QStringList& names, const Handler& handler)
{
    for (const QString& name : names) {
        platform::ObserverToken token = m_center.addObserver(name, handler);
        std::lock_guard lock(m_mutex);
        m_registrations.push_back({name, nullptr, std::move(token)});
    }
}

void NotificationObservers::removeObserver(const QString& name, const void* sender)
{
    // The tokens are released outside the lock: releasing one waits for a delivery in
    // progress, which may itself call back into this object.
    std::vector<Registration> removed;
    {
        std::lock_guard lock(m_mutex);
        auto matches = [&](const Registration& r) { return r.name == name && r.sender == sender; };
        for (auto& registration : m_registrations) {
            if (matches(registration))
                removed.push_back(std::move(registration));
        }
        std::erase_if(m_registrations, [](const Registration& r) { return !r.token.isActive(); });
    }
}

void NotificationObservers::removeAllObservers()
{
    std::vector<Registration> removed;
    {
        std::lock_guard lock(m_mutex);
        removed.swap(m_registrations);
    }
}

size_t NotificationObservers::registrationCount() const
{
    std::lock_guard lock(m_mutex);
    return m_registrations.size();
}

#include "platform/NotificationCenter.h"

#include <QThread>

#include <algorithm>
#include <condition_variable>

namespace platform {

// One observer. A call in progress is counted per thread rather than done under a lock, so an
// observer may post further notifications, or remove itself, without deadlocking; removing
// from another thread waits until the calls in progress have returned.
struct ObserverToken::Registration {
    QString name;
    const void* sender = nullptr;
    NotificationCenter::Handler handler;
    std::weak_ptr<const void> owner;
    bool hasOwner = false;

    std::mutex mutex;
    std::condition_variable idle;
    bool alive = true;                      // guarded by mutex
    std::vector<Qt::HANDLE> callingThreads; // guarded by mutex

    bool matches(const Notification& note) const
    {
        return (name.isEmpty() || name == note.name) && (!sender || sender == note.sender);
    }

    // Returns false when the observer has been removed or its owner has died.
    bool beginCall()
    {
        std::lock_guard lock(mutex);
        if (!alive || (hasOwner && owner.expired()))
            return false;
        callingThreads.push_back(QThread::currentThreadId());
        return true;
    }

    void endCall()
    {
        std::lock_guard lock(mutex);
        callingThreads.erase(std::find(callingThreads.begin(), callingThreads.end(),
                                       QThread::currentThreadId()));
        idle.notify_all();
    }

    void deactivate()
    {
        std::unique_lock lock(mutex);
        alive = false;
        const auto self = QThread::currentThreadId();
        idle.wait(lock, [&] {
            return std::all_of(callingThreads.begin(), callingThreads.end(),
                               [&](Qt::HANDLE t) { return t == self; });
        });
    }
};

ObserverToken::ObserverToken(std::weak_ptr<NotificationCenter> center,
                             std::shared_ptr<Registration> registration)
    : m_center(std::move(center))
    , m_registration(std::move(registration))
{
}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept
{
    if (this != &other) {
        reset();
        m_center = std::move(other.m_center);
        m_registration = std::move(other.m_registration);
    }
    return *this;
}

void ObserverToken::reset()
{
    if (!m_registration)
        return;
    if (auto center = m_center.lock())
        center->remove(m_registration);
    else
        m_registration->deactivate();
    m_registration.reset();
}

std::shared_ptr<NotificationCenter> NotificationCenter::create()
{
    return std::shared_ptr<NotificationCenter>(new NotificationCenter);
}

NotificationCenter& NotificationCenter::defaultCenter()
{
    static const std::shared_ptr<NotificationCenter> center = create();
    return *center;
}

ObserverToken NotificationCenter::addObserver(const QString& name, Handler handler, const void* sender)
{
    auto registration = std::make_shared<ObserverToken::Registration>();
    registration->name = name;
    registration->sender = sender;
    registration->handler = std::move(handler);
    {
        std::lock_guard lock(m_mutex);
        m_registrations.push_back(registration);
    }
    return ObserverToken(weak_from_this(), std::move(registration));
}

void NotificationCenter::addOwnedObserver(const QString& name, std::weak_ptr<const void> owner,
                                          Handler handler, const void* sender)
{
    auto registration = std::make_shared<ObserverToken::Registration>();
    registration->name = name;
    registration->sender = sender;
    registration->handler = std::move(handler);
    registration->owner = std::move(owner);
    registration->hasOwner = true;
    std::lock_guard lock(m_mutex);
    m_registrations.push_back(std::move(registration));
}

void NotificationCenter::remove(const std::shared_ptr<ObserverToken::Registration>& registration)
{
    {
        std::lock_guard lock(m_mutex);
        std::erase(m_registrations, registration);
    }
    registration->deactivate();
}

void NotificationCenter::post(const Notification& notification)
{
    std::vector<std::shared_ptr<ObserverToken::Registration>> targets;
    {
        std::lock_guard lock(m_mutex);
        // Observers whose owner died are dropped here, so the list does not grow with them.
        std::erase_if(m_registrations, [](const auto& r) { return r->hasOwner && r->owner.expired(); });
        for (const auto& registration : m_registrations) {
            if (registration->matches(notification))
                targets.push_back(registration);
        }
    }
    for (const auto& registration : targets) {
        if (!registration->beginCall())
            continue;
        struct CallEnd {
            ObserverToken::Registration& r;
            ~CallEnd() { r.endCall(); }
        } callEnd{*registration};
        registration->handler(notification);
    }
}

void NotificationCenter::post(const QString& name, std::any object, QVariantMap userInfo, const void* sender)
{
    post(Notification{name, std::move(object), std::move(userInfo), sender});
}

size_t NotificationCenter::observerCount() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<size_t>(std::count_if(m_registrations.begin(), m_registrations.end(),
                                             [](const auto& r) { return !r->hasOwner || !r->owner.expired(); }));
}

} // namespace platform

#pragma once

#include "platform/NotificationCenter.h"

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace platform {

// A value whose changes others can watch: the desktop form of observing a model's field (a
// chat bubble following its message's send state, a control following a scroll offset).
//
// Every setValue() calls the observers with the new and the old value, equal or not, on the
// setting thread, after the value is stored and outside any lock, so an observer may read the
// property or set it again. Observing and ending observations are thread-safe; an observation
// lasts as long as its token (or its owner, for the owner-tied form), and once the token is
// gone the callback is not running and never runs again.
template<typename T>
class ObservableProperty {
public:
    using Callback = std::function<void(const T& newValue, const T& oldValue)>;

    explicit ObservableProperty(T initial = T())
        : m_value(std::move(initial))
    {
    }
    ObservableProperty(const ObservableProperty&) = delete;
    ObservableProperty& operator=(const ObservableProperty&) = delete;

    T value() const
    {
        std::lock_guard lock(m_mutex);
        return m_value;
    }

    void setValue(T newValue)
    {
        T oldValue;
        {
            std::lock_guard lock(m_mutex);
            oldValue = std::exchange(m_value, newValue);
        }
        const Change change{&newValue, &oldValue};
        m_observers->post(kChangeName, &change);
    }

    [[nodiscard]] ObserverToken observe(Callback callback)
    {
        return m_observers->addObserver(kChangeName, [callback = std::move(callback)](const Notification& note) {
            const Change* change = std::any_cast<const Change*>(note.object);
            callback(*change->newValue, *change->oldValue);
        });
    }

    // Observes for as long as `owner` lives; the callback runs with the owner held.
    template<typename Owner>
    void observe(std::weak_ptr<Owner> owner, std::function<void(Owner&, const T& newValue, const T& oldValue)> callback)
    {
        m_observers->addObserver<Owner>(kChangeName, std::move(owner),
                                        [callback = std::move(callback)](Owner& strong, const Notification& note) {
                                            const Change* change = std::any_cast<const Change*>(note.object);
                                            callback(strong, *change->newValue, *change->oldValue);
                                        });
    }

    size_t observerCount() const { return m_observers->observerCount(); }

private:
    struct Change {
        const T* newValue;
        const T* oldValue;
    };
    static inline const QString kChangeName = QStringLiteral("change");

    mutable std::mutex m_mutex;
    T m_value; // guarded by m_mutex
    // A centre of its own: its tokens already give the guarantees above.
    const std::shared_ptr<NotificationCenter> m_observers = NotificationCenter::create();
};

} // namespace platform

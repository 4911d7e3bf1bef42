#pragma once

#include <QString>
#include <QVariantMap>

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// A named notification: `object` is the poster's payload (a model, an event record) and
// `sender` the identity observers may filter on; `userInfo` carries plain values.
struct Notification {
    QString name;
    std::any object;
    QVariantMap userInfo;
    const void* sender = nullptr;
};

class NotificationCenter;

// Keeps one observation alive. Destroying or resetting it removes the observer; once that has
// returned the observer is not running on any other thread and will not be called again.
// A class that observes declares its tokens last, so they go before the rest of its state.
class ObserverToken {
public:
    ObserverToken() = default;
    ~ObserverToken() { reset(); }
    ObserverToken(ObserverToken&& other) noexcept = default;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;

    void reset();
    bool isActive() const { return static_cast<bool>(m_registration); }

private:
    friend class NotificationCenter;
    struct Registration;
    ObserverToken(std::weak_ptr<NotificationCenter> center, std::shared_ptr<Registration> registration);

    std::weak_ptr<NotificationCenter> m_center;
    std::shared_ptr<Registration> m_registration;
};

// Delivers notifications synchronously on the posting thread, to the observers of that name
// (or of every name) in the order they were added.
class NotificationCenter : public std::enable_shared_from_this<NotificationCenter> {
public:
    using Handler = std::function<void(const Notification&)>;

    static std::shared_ptr<NotificationCenter> create();
    static NotificationCenter& defaultCenter();

    // An empty name observes every notification; a sender restricts to what that sender posts.
    [[nodiscard]] ObserverToken addObserver(const QString& name, Handler handler,
                                            const void* sender = nullptr);

    // Observes for as long as `owner` lives: the handler runs with the owner locked, and never
    // once the owner is gone (checked under the centre's guard, so safe across threads).
    template<typename Owner>
    void addObserver(const QString& name, std::weak_ptr<Owner> owner,
                     std::function<void(Owner&, const Notification&)> handler,
                     const void* sender = nullptr)
    {
        addOwnedObserver(name, owner,
                         [owner, handler = std::move(handler)](const Notification& note) {
                             if (auto strong = owner.lock())
                                 handler(*strong, note);
                         },
                         sender);
    }

    void post(const Notification& notification);
    void post(const QString& name, std::any object = {}, QVariantMap userInfo = {},
              const void* sender = nullptr);

    // Observers currently registered (for tests and diagnostics).
    size_t observerCount() const;

private:
    friend class ObserverToken;
    NotificationCenter() = default;

    void addOwnedObserver(const QString& name, std::weak_ptr<const void> owner, Handler handler,
                          const void* sender);
    void remove(const std::shared_ptr<ObserverToken::Registration>& registration);

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<ObserverToken::Registration>> m_registrations; // guarded by m_mutex
};

} // namespace platform

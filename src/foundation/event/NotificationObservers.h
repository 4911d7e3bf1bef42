#pragma once

#include "platform/NotificationCenter.h"

#include <QString>
#include <QStringList>

#include <mutex>
#include <vector>

// The registrations of one observer on a notification centre. The observer keeps this as its
// last member, so every registration is removed before the rest of it goes. Thread-safe.
class NotificationObservers {
public:
    using Handler = platform::NotificationCenter::Handler;

    explicit NotificationObservers(platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter());
    ~NotificationObservers();
    NotificationObservers(const NotificationObservers&) = delete;
    NotificationObservers& operator=(const NotificationObservers&) = delete;

    // Registers for the name (and sender, when given) after removing any earlier registration
    // for the same name and sender, so calling it again leaves exactly one.
    void addObserverExt(const QString& name, Handler handler, const void* sender = nullptr);

    // Registers for each name in order, for any sender. Removes nothing first: a second call
    // registers a second time.
    void addObserver(const QStringList& names, const Handler& handler);

    void removeObserver(const QString& name, const void* sender = nullptr);
    void removeAllObservers();

    size_t registrationCount() const;

private:
    struct Registration {
        QString name;
        const void* sender;
        platform::ObserverToken token;
    };

    platform::NotificationCenter& m_center;
    mutable std::mutex m_mutex;
    std::vector<Registration> m_registrations; // guarded by m_mutex
};

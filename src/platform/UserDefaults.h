#pragma once

#include "platform/Result.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <mutex>

namespace platform {

namespace detail {
class DefaultsLock;
class LockedSettings;
} // namespace detail

// Small settings that outlive the process, in the manner of the phone platform's user
// defaults: values are property-list values (text, numbers, booleans, dates, data, and lists
// and maps of them), kept in a property-list file through QSettings. The standard defaults live
// in the sandbox at Library/Preferences/tovane.plist and follow the sandbox when its root
// changes. Thread-safe: any thread may read and write.
//
// Changes are written back soon after they are made (on the main thread's next turn), at
// synchronize(), and when the defaults close. A missing file starts empty; a malformed one is
// logged, set aside as "<file>.malformed" (so nothing it held is overwritten) and the defaults
// start empty.
class UserDefaults {
public:
    static UserDefaults& standardUserDefaults();

    // Defaults kept in a file of their own.
    explicit UserDefaults(const QString& filePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The stored value; an invalid QVariant when there is none.
    QVariant objectForKey(const QString& key) const;
    // Stores a value; an invalid or null value removes the key. A value with no property-list
    // form (a URL, a null inside a list) is refused with an error line and changes nothing.
    void setObject(const QVariant& value, const QString& key);
    void removeObjectForKey(const QString& key);

    // Typed reads, converting as the platform does: text answers text or a number's digits
    // (else empty); bool answers true for true, a non-zero number, or the text "YES", "true"
    // or a non-zero number; integer and double read numbers and numeric text (else 0).
    QString stringForKey(const QString& key) const;
    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;

    void setBool(bool value, const QString& key);
    void setInteger(qint64 value, const QString& key);
    void setDouble(double value, const QString& key);

    // Writes pending changes and reads changes other processes made.
    Status synchronize();

    QString filePath() const;

    static inline const QString kErrorDomain = QStringLiteral("tovane.platform.defaults");
    enum ErrorCode { CannotWrite = 1 };

private:
    struct FollowSandbox {};
    explicit UserDefaults(FollowSandbox);

    // Both with m_mutex held through `lock`, which logs what went wrong once released.
    detail::LockedSettings& settings(detail::DefaultsLock& lock) const;
    void open(const QString& filePath, detail::DefaultsLock& lock) const;

    const bool m_followsSandbox;
    mutable std::mutex m_mutex;
    mutable QString m_filePath;                              // guarded by m_mutex
    mutable quint64 m_sandboxGeneration = 0;                 // guarded by m_mutex
    mutable std::unique_ptr<detail::LockedSettings> m_settings; // guarded by m_mutex; owned
};

} // namespace platform

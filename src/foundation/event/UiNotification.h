#pragma once

#include "platform/NotificationCenter.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>

// The cross-module event: a numeric type code (which is also the notification's name, in
// decimal), a status code, a message and an information dictionary whose extra object sits
// under "ExData". It is posted on the default notification centre with a copy of itself as the
// notification's object; observers read it back with from(). Filled by one thread before it
// is posted and only read afterwards.
class UiNotification {
public:
    static inline const QString kExDataKey = QStringLiteral("ExData");

    UiNotification() = default;
    static UiNotification initWithCode(std::uint32_t typeCode, std::int64_t statusCode);
    static UiNotification notifyWithStatus(std::int64_t statusCode, const QString& message);

    std::uint32_t dwTypeCode() const { return m_dwTypeCode; }
    void setDwTypeCode(std::uint32_t code) { m_dwTypeCode = code; }
    std::int64_t dwStatusCode() const { return m_dwStatusCode; }
    void setDwStatusCode(std::int64_t code) { m_dwStatusCode = code; }
    const QString& strMsg() const { return m_strMsg; }
    void setStrMsg(const QString& message) { m_strMsg = message; }

    const QVariantMap& dicResult() const { return m_dicResult; }
    // The extra object, or nothing. Models travel as QVariant::fromValue(std::shared_ptr<T>).
    QVariant exData() const { return m_dicResult.value(kExDataKey); }
    // Stores the extra object; an invalid value removes it.
    void setExData(const QVariant& object) { setOtherInfo(object, kExDataKey); }
    QVariant otherInfoForKey(const QString& key) const { return m_dicResult.value(key); }
    // Stores an entry; an invalid value removes it.
    void setOtherInfo(const QVariant& object, const QString& key);

    // The decimal text of the type code: the notification's name.
    QString notificationName() const;
    // Posts the event synchronously on the calling thread on the default notification centre.
    void postNotification() const;

    // The event a notification carries; null when its object is not one.
    static const UiNotification* from(const platform::Notification& notification);

private:
    QVariantMap m_dicResult;
    std::uint32_t m_dwTypeCode = 0;
    std::int64_t m_dwStatusCode = 200;
    QString m_strMsg = QStringLiteral("");
};

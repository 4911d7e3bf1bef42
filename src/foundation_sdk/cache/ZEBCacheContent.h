#pragma once

#include <QDataStream>
#include <QDateTime>
#include <QMetaType>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

// One cached entry: the object, the address it came from and when it expires (an invalid date
// for never). A value: copies are new entries with the same three values.
class ZEBCacheContent {
public:
    ZEBCacheContent() = default;
    ZEBCacheContent(QVariant object, QUrl url, QDateTime expires);
    static ZEBCacheContent cacheContentWithObject(const QVariant& object, const QUrl& url, const QDateTime& expires);

    const QVariant& object() const { return m_object; }
    const QUrl& url() const { return m_url; }
    const QDateTime& expires() const { return m_expires; }
    void setObject(const QVariant& object) { m_object = object; }
    void setUrl(const QUrl& url) { m_url = url; }
    void setExpires(const QDateTime& expires) { m_expires = expires; }

    // The entry's expiry lies at or before `now`; an entry without one never expires.
    bool isExpiredAt(const QDateTime& now) const;

    // The archive: the keys "object", "url" and "expires"; an absent value is left out.
    QVariantMap archived() const;
    static ZEBCacheContent unarchived(const QVariantMap& archive);

    // All three values present on both sides and equal: an absent object, address or expiry
    // equals nothing, not even another absent one.
    bool isEqual(const ZEBCacheContent& other) const;
    // The object's hash combined with the expiry's.
    size_t hash() const;

private:
    QVariant m_object;
    QUrl m_url;
    QDateTime m_expires;
};

Q_DECLARE_METATYPE(ZEBCacheContent)

QDataStream& operator<<(QDataStream& stream, const ZEBCacheContent& content);
QDataStream& operator>>(QDataStream& stream, ZEBCacheContent& content);

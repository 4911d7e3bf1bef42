#include "foundation_sdk/cache/ZEBCacheContent.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>

namespace {

const QString kObjectKey = QStringLiteral("object");
const QString kUrlKey = QStringLiteral("url");
const QString kExpiresKey = QStringLiteral("expires");

// A QVariant has no hash of its own: its streamed form stands for it, so equal values of one
// type hash alike.
size_t hashOfObject(const QVariant& object)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << object;
    return qHash(bytes);
}

} // namespace

ZEBCacheContent::ZEBCacheContent(QVariant object, QUrl url, QDateTime expires)
    : m_object(std::move(object)), m_url(std::move(url)), m_expires(std::move(expires))
{
}

ZEBCacheContent ZEBCacheContent::cacheContentWithObject(const QVariant& object, const QUrl& url,
                                                        const QDateTime& expires)
{
    return ZEBCacheContent(object, url, expires);
}

bool ZEBCacheContent::isExpiredAt(const QDateTime& now) const
{
    return m_expires.isValid() && m_expires <= now;
}

QVariantMap ZEBCacheContent::archived() const
{
    QVariantMap archive;
    if (m_object.isValid())
        archive.insert(kObjectKey, m_object);
    if (m_url.isValid())
        archive.insert(kUrlKey, m_url);
    if (m_expires.isValid())
        archive.insert(kExpiresKey, m_expires);
    return archive;
}

ZEBCacheContent ZEBCacheContent::unarchived(const QVariantMap& archive)
{
    return ZEBCacheContent(archive.value(kObjectKey), archive.value(kUrlKey).toUrl(),
                           archive.value(kExpiresKey).toDateTime());
}

bool ZEBCacheContent::isEqual(const ZEBCacheContent& other) const
{
    return m_object.isValid() && m_object == other.m_object && m_expires.isValid()
        && m_expires == other.m_expires && m_url.isValid() && m_url == other.m_url;
}

size_t ZEBCacheContent::hash() const
{
    return hashOfObject(m_object) ^ (m_expires.isValid() ? qHash(m_expires) : 0);
}

QDataStream& operator<<(QDataStream& stream, const ZEBCacheContent& content)
{
    return stream << content.archived();
}

QDataStream& operator>>(QDataStream& stream, ZEBCacheContent& content)
{
    QVariantMap archive;
    stream >> archive;
    content = ZEBCacheContent::unarchived(archive);
    return stream;
}

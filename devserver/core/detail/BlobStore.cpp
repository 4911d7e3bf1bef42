#include "devserver/core/detail/BlobStore.h"

namespace devserver::detail {

bool BlobStore::isAcceptableKey(const QString& key)
{
    if (key.isEmpty() || key.size() > 128 || key.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'.'
                          || u == u'_' || u == u'-';
        if (!allowed)
            return false;
    }
    return true;
}

bool BlobStore::add(Blob blob)
{
    if (m_blobs.contains(blob.key))
        return false;
    const QString key = blob.key;
    m_blobs.insert(key, std::move(blob));
    return true;
}

const Blob* BlobStore::find(const QString& key) const
{
    const auto it = m_blobs.constFind(key);
    return it == m_blobs.cend() ? nullptr : &*it;
}

} // namespace devserver::detail

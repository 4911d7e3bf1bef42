#include "group/share/ShareFileDigest.h"

#include "platform/DispatchQueue.h"

#include <QCryptographicHash>
#include <QFile>

namespace share_digest {

std::optional<QString> md5OfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray buffer(kReadSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(buffer.data(), kReadSize);
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        hash.addData(QByteArrayView(buffer.constData(), read));
    }
    return QString::fromLatin1(hash.result().toHex());
}

void md5OfFileInBackground(const QString& path, std::function<void(std::optional<QString>)> done)
{
    platform::DispatchQueue::global()->async([path, done = std::move(done)]() mutable {
        std::optional<QString> digest = md5OfFile(path);
        platform::DispatchQueue::main()->async([digest = std::move(digest), done = std::move(done)] { done(digest); });
    });
}

} // namespace share_digest

#include "foundation/category/DataDigestExt.h"

#include "foundation/detail/Md2.h"

#include <QCryptographicHash>

namespace {

QString hexOf(const QByteArray& digest)
{
    return QString::fromLatin1(digest.toHex());
}

QString digestString(const QByteArray& data, QCryptographicHash::Algorithm algorithm)
{
    return hexOf(QCryptographicHash::hash(data, algorithm));
}

} // namespace

QString stringFromDigest(const unsigned char* bytes, qsizetype count)
{
    return hexOf(QByteArray(reinterpret_cast<const char*>(bytes), count));
}

QString md2String(const QByteArray& data)
{
    return hexOf(foundation::detail::md2Digest(data));
}

QString md4String(const QByteArray& data)
{
    return digestString(data, QCryptographicHash::Md4);
}

QString md5String(const QByteArray& data)
{
    return digestString(data, QCryptographicHash::Md5);
}

QString sha1String(const QByteArray& data)
{
    return digestString(data, QCryptographicHash::Sha1);
}

QString sha224String(const QByteArray& data)
{
    return digestString(data, QCryptographicHash::Sha224);
}

QString sha256String(const QByteArray& data)
{
    return digestString(data, QCryptographicHash::Sha256);
}

QString sha384String(const QByteArray& data)
{
    return digestString(data, QCryptographicHash::Sha384);
}

QString sha512String(const QByteArray& data)
{
    return digestString(data, QCryptographicHash::Sha512);
}

QString hexadedimalString(const QByteArray& data)
{
    return hexOf(data);
}

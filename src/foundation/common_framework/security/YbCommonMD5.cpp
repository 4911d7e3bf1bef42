#include "foundation/common_framework/security/YbCommonMD5.h"

#include <openssl/evp.h>

QString MD5FromData(const QByteArray& data)
{
    if (data.isEmpty())
        return QStringLiteral("");
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.constData(), static_cast<size_t>(data.size()), digest, &length, EVP_md5(), nullptr) != 1)
        return QStringLiteral("");
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), length).toHex());
}

QString MD5FromString(const QString& text)
{
    if (text.isNull())
        return {};
    return MD5FromData(text.toUtf8());
}

QString YbCommonMD5::calcMD5ForString(const QString& text)
{
    return MD5FromString(text);
}

QString YbCommonMD5::calcMD5ForData(const QByteArray& data)
{
    return MD5FromData(data);
}

#include "foundation_sdk/category/ZEBDataDigest.h"

#include "foundation/category/DataDigestExt.h"

QString zeb_md2String(const QByteArray& data) { return md2String(data); }
QString zeb_md4String(const QByteArray& data) { return md4String(data); }
QString zeb_md5String(const QByteArray& data) { return md5String(data); }
QString zeb_sha1String(const QByteArray& data) { return sha1String(data); }
QString zeb_sha224String(const QByteArray& data) { return sha224String(data); }
QString zeb_sha256String(const QByteArray& data) { return sha256String(data); }
QString zeb_sha384String(const QByteArray& data) { return sha384String(data); }
QString zeb_sha512String(const QByteArray& data) { return sha512String(data); }
QString zeb_hexadedimalString(const QByteArray& data) { return hexadedimalString(data); }

QString zeb_stringFromDigest(const unsigned char* bytes, int length)
{
    return length > 0 ? stringFromDigest(bytes, length) : QStringLiteral("");
}

QString zeb_md5String32(const QString& text)
{
    if (text.isEmpty())
        return {};
    QByteArray bytes = text.toUtf8();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return md5String(bytes);
}

QString zeb_md5String16(const QString& text)
{
    const QString full = zeb_md5String32(text);
    return full.isNull() ? QString() : full.mid(8, 16);
}

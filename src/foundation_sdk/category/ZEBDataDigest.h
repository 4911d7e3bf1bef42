#pragma once

#include <QByteArray>
#include <QString>

// Digests of bytes and texts as lower-case hexadecimal text (the foundation's digests, under
// the SDK's names). Stateless; any thread.
QString zeb_md2String(const QByteArray& data);
QString zeb_md4String(const QByteArray& data);
QString zeb_md5String(const QByteArray& data);
QString zeb_sha1String(const QByteArray& data);
QString zeb_sha224String(const QByteArray& data);
QString zeb_sha256String(const QByteArray& data);
QString zeb_sha384String(const QByteArray& data);
QString zeb_sha512String(const QByteArray& data);
QString zeb_hexadedimalString(const QByteArray& data);
// The first `length` bytes as "%02x" each; empty text for a length of 0 or less.
QString zeb_stringFromDigest(const unsigned char* bytes, int length);

// The MD5 of a text's UTF-8 bytes up to its first zero byte: 32 characters, or the middle 16
// (digest bytes 4 to 11). A null text for a missing or empty text.
QString zeb_md5String32(const QString& text);
QString zeb_md5String16(const QString& text);

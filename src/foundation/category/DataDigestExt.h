#pragma once

#include <QByteArray>
#include <QString>

// Digests of bytes written as lower-case hexadecimal text. Stateless; any thread.

// Each byte as "%02x", in order.
QString stringFromDigest(const unsigned char* bytes, qsizetype count);

QString md2String(const QByteArray& data);
QString md4String(const QByteArray& data);
QString md5String(const QByteArray& data);
QString sha1String(const QByteArray& data);
QString sha224String(const QByteArray& data);
QString sha256String(const QByteArray& data);
QString sha384String(const QByteArray& data);
QString sha512String(const QByteArray& data);

// Each byte of the data as "%02x", in order.
QString hexadedimalString(const QByteArray& data);

#pragma once

#include <QByteArray>
#include <QString>

// MD5 digests written as 32 lower-case hexadecimal digits. The digest of empty input is never
// computed: empty input gives the empty text (and a null text gives a null text).
class YbCommonMD5 {
public:
    static QString calcMD5ForString(const QString& text);
    static QString calcMD5ForData(const QByteArray& data);
};

// The digest of the text's UTF-8 bytes.
QString MD5FromString(const QString& text);
// The digest of the bytes.
QString MD5FromData(const QByteArray& data);

#include "foundation_sdk/category/ZEBCodec.h"

#include <QStringDecoder>

QByteArray zeb_dataWithBase64EncodedString(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QByteArray decoded = QByteArray::fromBase64(text.toLatin1());
    return decoded.isEmpty() ? QByteArray() : decoded;
}

QString zeb_base64EncodedString(const QByteArray& data)
{
    return zeb_base64EncodedStringWithWrapWidth(data, 0);
}

QString zeb_base64EncodedStringWithWrapWidth(const QByteArray& data, uint wrapWidth)
{
    if (data.isEmpty())
        return {};
    const QString encoded = QString::fromLatin1(data.toBase64());
    const qsizetype lineLength = qsizetype(wrapWidth / 4 * 4);
    if (lineLength == 0 || lineLength >= encoded.size())
        return encoded;
    QString wrapped;
    wrapped.reserve(encoded.size() + encoded.size() / lineLength * 2);
    for (qsizetype start = 0; start < encoded.size(); start += lineLength) {
        if (start > 0)
            wrapped += QStringLiteral("\r\n");
        wrapped += QStringView(encoded).mid(start, lineLength);
    }
    return wrapped;
}

QString zeb_stringWithBase64EncodedString(const QString& text)
{
    const QByteArray bytes = zeb_dataWithBase64EncodedString(text);
    if (bytes.isNull())
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    return decoder.hasError() ? QString() : decoded;
}

QString zeb_base64EncodedString(const QString& text)
{
    return zeb_base64EncodedString(text.toUtf8());
}

QString zeb_base64EncodedStringWithWrapWidth(const QString& text, uint wrapWidth)
{
    return zeb_base64EncodedStringWithWrapWidth(text.toUtf8(), wrapWidth);
}

QString zeb_base64DecodedString(const QString& text)
{
    return zeb_stringWithBase64EncodedString(text);
}

QByteArray zeb_base64DecodedData(const QString& text)
{
    return zeb_dataWithBase64EncodedString(text);
}

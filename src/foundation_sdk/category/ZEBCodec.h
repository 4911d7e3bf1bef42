#pragma once

#include <QByteArray>
#include <QString>

// Base64 (RFC 4648, standard alphabet, "=" padding) on data and text. Text is taken as UTF-8.
// Wrapped output separates its lines with "\r\n". Null results stand for "nothing".

// The decoded bytes; characters outside the alphabet are skipped. Null for an empty text or
// when nothing decodes.
QByteArray zeb_dataWithBase64EncodedString(const QString& text);

QString zeb_base64EncodedString(const QByteArray& data);
// Lines of `wrapWidth` characters rounded down to a multiple of 4; 0, or a width below 4,
// gives one line. Null for empty data.
QString zeb_base64EncodedStringWithWrapWidth(const QByteArray& data, uint wrapWidth);

// The decoded bytes as UTF-8 text; null when they do not decode or are not UTF-8.
QString zeb_stringWithBase64EncodedString(const QString& text);

QString zeb_base64EncodedString(const QString& text);
QString zeb_base64EncodedStringWithWrapWidth(const QString& text, uint wrapWidth);
QString zeb_base64DecodedString(const QString& text);
QByteArray zeb_base64DecodedData(const QString& text);

#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// One field and value of a query string. Any thread.
class ZEBQueryStringPair {
public:
    ZEBQueryStringPair() = default;
    ZEBQueryStringPair(QVariant field, QVariant value);

    QVariant field;
    QVariant value;

    // "field=value" percent-encoded in UTF-8 (the only encoding the SDK sends); the field alone
    // when the value is missing or null.
    QString URLEncodedStringValue() const;

    friend bool operator==(const ZEBQueryStringPair&, const ZEBQueryStringPair&) = default;
};

// The pairs of a value under a key (a null key at the top): a map's keys in ascending order
// ("key[sub]" below a key), a list's elements under "key[]", anything else one pair.
QList<ZEBQueryStringPair> zeb_queryStringPairsFromKeyAndValue(const QString& key, const QVariant& value);

// Percent-encodes every byte of a character but the ASCII letters, digits, "-", "_", ".", "~"
// (and "[" and "]" in a field), in UTF-8 with upper-case hex digits.
QString zeb_percentEscapedQueryField(const QString& text);
QString zeb_percentEscapedQueryValue(const QString& text);

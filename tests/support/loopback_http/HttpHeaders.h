#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <utility>

namespace loopback_http {

// The header fields of a request or a response, in the order they came or were added. Names
// compare without regard to case; a name may repeat (Set-Cookie, Cookie, Accept).
class HttpHeaders {
public:
    using Field = std::pair<QByteArray, QByteArray>;

    // Appends a field, keeping any earlier ones of the same name.
    void add(QByteArray name, QByteArray value);
    // Replaces every field of that name by one.
    void set(const QByteArray& name, QByteArray value);
    void remove(QByteArrayView name);

    bool contains(QByteArrayView name) const;
    // The first value of that name; a null QByteArray when there is none.
    QByteArray value(QByteArrayView name) const;
    // Every value of that name, in order.
    QList<QByteArray> values(QByteArrayView name) const;
    // The values of a repeated field joined as one list ("a, b"), the way HTTP combines them.
    QByteArray combinedValue(QByteArrayView name) const;
    // Whether the comma-separated values of that field hold the token, ignoring case
    // ("Connection: keep-alive, Upgrade" holds "upgrade").
    bool hasToken(QByteArrayView name, QByteArrayView token) const;

    const QList<Field>& fields() const { return m_fields; }
    bool isEmpty() const { return m_fields.isEmpty(); }
    qsizetype size() const { return m_fields.size(); }

    friend bool operator==(const HttpHeaders&, const HttpHeaders&) = default;

private:
    QList<Field> m_fields;
};

} // namespace loopback_http

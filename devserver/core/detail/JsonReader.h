#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace devserver::detail {

// Reads typed members of one JSON object, for the seed and for request bodies alike. Each
// read of a missing or mistyped member records a problem (the first one is kept) and answers
// a neutral value, so a caller reads everything it needs and then asks ok() once.
//
// Numbers that stand for ids may come as JSON numbers or as texts of decimal digits; 64-bit
// values are read as integers, never through a double.
class JsonReader {
public:
    explicit JsonReader(QJsonObject object, QString context = {});

    bool has(const QString& key) const;

    QString text(const QString& key);
    QString optionalText(const QString& key, const QString& fallback = {});
    quint64 unsignedNumber(const QString& key);
    std::optional<quint64> optionalUnsigned(const QString& key);
    qint64 integer(const QString& key);
    bool boolean(const QString& key, bool fallback);
    QJsonArray array(const QString& key);
    QJsonArray optionalArray(const QString& key);
    QJsonObject childObject(const QString& key);

    // Records a problem of the caller's own (a value out of range, a reference to nothing).
    void fail(const QString& problem);

    bool ok() const { return m_problem.isEmpty(); }
    // The first problem, prefixed with the context ("account 3: member \"uid\" ...").
    const QString& problem() const { return m_problem; }

    // The value as an unsigned integer when it is a whole non-negative number or a decimal
    // text; nothing otherwise.
    static std::optional<quint64> toUnsigned(const QJsonValue& value);

private:
    void problemWith(const QString& key, const char16_t* expected);

    QJsonObject m_object;
    QString m_context;
    QString m_problem;
};

} // namespace devserver::detail

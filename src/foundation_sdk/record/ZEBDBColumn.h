#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QVariant>

#include <functional>
#include <type_traits>

// What a record stores per property, and so the type of its column:
//   Number (a number object, none allowed: a QVariant member)  INTEGER, default 0
//   Text   (a QString, a null text for none)                    TEXT, default ""
//   Date   (a QDateTime, an invalid one for none)               TEXT, default 1970-01-01 UTC
//   Other  (numbers and Booleans stored directly, never none)   INTEGER, no default
enum class ZEBDBPropertyKind { Other = 0, Number = 1, Text = 2, Date = 3 };

// A date as its column holds it: its description in UTC.
inline QString zeb_dbDateText(const QDateTime& date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
}

inline QDateTime zeb_dbDateFromText(const QString& text)
{
    QDateTime date = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    date.setTimeZone(QTimeZone::utc());
    return date;
}

// One property of a record class: its name, kind and how it is read and written. A record
// class lists its properties in a static table (they stand for the properties the platform
// would discover):
//     static std::vector<ZEBDBColumn<Person>> recordColumns()
//     { return {ZEBDBColumn<Person>::member(u"uid"_s, &Person::uid), ...}; }
template<typename Record>
struct ZEBDBColumn {
    QString property;
    ZEBDBPropertyKind kind = ZEBDBPropertyKind::Other;
    // An invalid QVariant for none.
    std::function<QVariant(const Record&)> get;
    // False when the value does not fit (a null for a property stored directly).
    std::function<bool(Record&, const QVariant&)> set;

    template<typename Member>
    static ZEBDBColumn member(QString property, Member Record::*field)
    {
        ZEBDBColumn column;
        column.property = std::move(property);
        if constexpr (std::is_same_v<Member, QVariant>) {
            column.kind = ZEBDBPropertyKind::Number;
            column.get = [field](const Record& r) { return r.*field; };
            column.set = [field](Record& r, const QVariant& v) {
                r.*field = v;
                return true;
            };
        } else if constexpr (std::is_same_v<Member, QString>) {
            column.kind = ZEBDBPropertyKind::Text;
            column.get = [field](const Record& r) { return (r.*field).isNull() ? QVariant() : QVariant(r.*field); };
            column.set = [field](Record& r, const QVariant& v) {
                r.*field = v.isValid() && !v.isNull() ? v.toString() : QString();
                return true;
            };
        } else if constexpr (std::is_same_v<Member, QDateTime>) {
            column.kind = ZEBDBPropertyKind::Date;
            column.get = [field](const Record& r) { return (r.*field).isValid() ? QVariant(r.*field) : QVariant(); };
            column.set = [field](Record& r, const QVariant& v) {
                if (!v.isValid() || v.isNull())
                    r.*field = QDateTime();
                else if (v.typeId() == QMetaType::QDateTime)
                    r.*field = v.toDateTime();
                else
                    r.*field = zeb_dbDateFromText(v.toString());
                return true;
            };
        } else {
            static_assert(std::is_arithmetic_v<Member>, "a record property is a QVariant, QString, QDateTime or a number");
            column.kind = ZEBDBPropertyKind::Other;
            column.get = [field](const Record& r) { return QVariant::fromValue(r.*field); };
            column.set = [field](Record& r, const QVariant& v) {
                if (!v.isValid() || v.isNull() || !v.canConvert<Member>())
                    return false;
                r.*field = v.value<Member>();
                return true;
            };
        }
        return column;
    }
};

#pragma once

#include <QByteArray>
#include <QByteArrayAlgorithms>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <concepts>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace platform {

// One argument of a format text. Converts from the values the app formats; `%@` prints any of
// them, the numeric specifiers convert numbers and numeric text.
class FormatArg {
public:
    FormatArg(const QString& text) : m_value(text) {}
    FormatArg(QStringView text) : m_value(text.toString()) {}
    FormatArg(const char* utf8) : m_value(utf8 ? QString::fromUtf8(utf8) : QVariant()) {}
    FormatArg(const QByteArray& utf8) : m_value(QString::fromUtf8(utf8)) {}
    FormatArg(const std::string& utf8) : m_value(QString::fromStdString(utf8)) {}
    FormatArg(bool value) : m_value(value) {}
    FormatArg(char16_t value) : m_value(QString(QChar(value))) {}
    // Integers keep their width as C passes them (promoted to at least 32 bits), so "%x" of
    // an int -1 gives "ffffffff" and of a 64-bit -1 sixteen f's.
    template<std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char16_t>)
    FormatArg(T value) : m_value(integerValue(value))
    {
    }
    template<std::floating_point T>
    FormatArg(T value) : m_value(static_cast<double>(value))
    {
    }
    FormatArg(const QVariant& value) : m_value(value) {}
    FormatArg(const QVariantMap& value) : m_value(value) {}
    FormatArg(const QVariantList& value) : m_value(value) {}
    FormatArg(const QStringList& value) : m_value(value) {}
    FormatArg(const QUrl& value) : m_value(value) {}

    const QVariant& value() const { return m_value; }

private:
    template<typename T>
    static QVariant integerValue(T value)
    {
        if constexpr (std::is_signed_v<T>)
            return sizeof(T) <= sizeof(int) ? QVariant(int(value)) : QVariant(qlonglong(value));
        else
            return sizeof(T) <= sizeof(uint) ? QVariant(uint(value)) : QVariant(qulonglong(value));
    }

    QVariant m_value;
};

// Fills a format text written with the platform's specifiers: %@ (any value: text as it is,
// numbers in plain digits, maps and lists as indented JSON, bytes as <hex>, a missing value as
// "(null)", a null value as "<null>"), %d %i %u %ld %lld %lu %llu %zd %zu %tu %td (integers),
// %f %.Nf %e %g (floating point), %s (text), %c, %x %X %o (hexadecimal and octal), %p, with
// flags (- + space 0 #), widths, precisions, and %% for a percent sign. Arguments are used in
// order; `%N$@` picks one by position. A specifier without an argument prints nothing; an
// unknown one is kept as written. Length modifiers (l, ll, z, t, ...) are accepted and change
// nothing, because each argument carries its own width; an unsigned argument prints as
// unsigned even under %d, so a 64-bit id never shows as a negative number.
QString formatList(QStringView format, std::initializer_list<FormatArg> args);

template<typename... Args>
QString format(QStringView format, const Args&... args)
{
    return formatList(format, {FormatArg(args)...});
}

// The same with the format text as a UTF-8 literal: format("%@/%@.wav", folder, name).
template<size_t N, typename... Args>
QString format(const char (&format)[N], const Args&... args)
{
    return formatList(QString::fromUtf8(format, qsizetype(qstrnlen(format, N))), {FormatArg(args)...});
}

// The text `%@` prints for a value.
QString describe(const QVariant& value);

} // namespace platform

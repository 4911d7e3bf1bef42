#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <concepts>
#include <initializer_list>
#include <string>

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
    template<std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char16_t>)
    FormatArg(T value)
        : m_value(std::is_signed_v<T> ? QVariant(static_cast<qlonglong>(value))
                                      : QVariant(static_cast<qulonglong>(value)))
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

    const QVariant& value() const { return m_value; }

private:
    QVariant m_value;
};

// Fills a format text written with the platform's specifiers: %@ (any value: text as it is,
// numbers in plain digits, maps and lists in a readable form, a missing value as "(null)"),
// %d %i %u %ld %lld %lu %llu %zd %zu %tu %td (integers), %f %.Nf %e %g (floating point),
// %s (text), %c, %x %X %o (hexadecimal and octal), %p, with flags (- + space 0 #), widths,
// precisions, and %% for a percent sign. Arguments are used in order; `%N$@` picks one by
// position. A specifier without an argument prints nothing; an unknown one is kept as written.
QString formatList(QStringView format, std::initializer_list<FormatArg> args);

template<typename... Args>
QString format(QStringView format, const Args&... args)
{
    return formatList(format, {FormatArg(args)...});
}

// The text `%@` prints for a value.
QString describe(const QVariant& value);

} // namespace platform

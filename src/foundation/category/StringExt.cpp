#include "foundation/category/StringExt.h"

#include "platform/Clock.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTextBoundaryFinder>
#include <QUrl>

#include <bit>
#include <limits>

namespace {

// The integer at the start of the text, as the platform's text-to-integer reading does it.
std::int64_t leadingInteger(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Accumulate as a negative number, which has room for the smallest value.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool overflow = false;
    for (; i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        const int digit = text[i].unicode() - u'0';
        if (overflow || value < (lowest + digit) / 10) {
            overflow = true;
            continue;
        }
        value = value * 10 - digit;
    }
    if (overflow)
        return negative ? lowest : std::numeric_limits<std::int64_t>::max();
    if (negative)
        return value;
    return value == lowest ? std::numeric_limits<std::int64_t>::max() : -value;
}

QByteArray md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

} // namespace

QString stringWithNullableCString(const char* utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

std::uint32_t unsignedIntValue(const QString& text)
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(leadingInteger(text)));
}

std::uint64_t unsignedLongLongValue(const QString& text)
{
    return static_cast<std::uint64_t>(leadingInteger(text));
}

std::uint32_t hashCode(const QString& text)
{
    std::uint32_t hash = 0;
    for (const char byte : text.toUtf8()) {
        const auto widened = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(byte)));
        hash = widened ^ std::rotl(hash, 8);
    }
    return hash;
}

QString stringByRepeatCompent(const QString& component, const QString& separator, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts.append(component);
    return parts.join(separator);
}

QString md5String32(const QString& text)
{
    if (text.isEmpty())
        return QString();
    return QString::fromLatin1(md5(text.toUtf8()).toHex());
}

QString md5String16(const QString& text)
{
    if (text.isEmpty())
        return QString();
    return QString::fromLatin1(md5(text.toUtf8()).mid(4, 8).toHex().toUpper());
}

QString getMd5ValueFromData(const QByteArray& data)
{
    return QString::fromLatin1(md5(data).toHex());
}

QString hostForURLString(const QString& text)
{
    if (text.isEmpty())
        return QString();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QString();
    return url.host();
}

QString URLEncodedString(const QString& text)
{
    // toPercentEncoding leaves letters, digits and "-._~" alone; the tilde is encoded too.
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(QByteArray(), QByteArrayLiteral("~")));
}

QString stringByGlossTelephone(const QString& text)
{
    if (text.isEmpty())
        return text;
    if (text.size() <= 10)
        return QString();
    QString glossed = text;
    glossed.replace(text.size() - 8, 5, QStringLiteral("*****"));
    return glossed;
}

std::uint64_t characterCount(const QString& text)
{
    std::uint64_t count = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QStringList convertToArray(const QString& text)
{
    QStringList units;
    units.reserve(text.size());
    for (const QChar unit : text)
        units.append(QString(unit));
    return units;
}

std::int64_t numberFormNSString(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && !(text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')))
        ++i;
    if (i == n)
        return std::numeric_limits<std::int64_t>::max();
    qsizetype end = i;
    while (end < n && text[end] >= QLatin1Char('0') && text[end] <= QLatin1Char('9'))
        ++end;
    return leadingInteger(text.mid(i, end - i));
}

QString blowFishString()
{
    // From the system's generator: two voice sends in one second must never share a session.
    QRandomGenerator* generator = QRandomGenerator::system();
    const unsigned length = 16 + generator->bounded(47u);
    QString text;
    text.reserve(length);
    for (unsigned i = 0; i < length; ++i)
        text.append(QChar(char16_t(u'a' + generator->bounded(26u))));
    return text;
}

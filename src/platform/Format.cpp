#include "platform/Format.h"

#include <QJsonDocument>
#include <QLocale>
#include <QStringList>

#include <cmath>
#include <vector>

namespace platform {

namespace {

struct Spec {
    bool leftAlign = false;
    bool plus = false;
    bool space = false;
    bool zeroPad = false;
    bool alternate = false;
    int width = -1;
    int precision = -1;
    int position = -1; // 1-based, from "%N$"
    QChar conversion;
};

bool isUnsignedInteger(const QVariant& v)
{
    return v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::ULongLong
        || v.typeId() == QMetaType::UShort || v.typeId() == QMetaType::ULong;
}

bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

qlonglong toSigned(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return static_cast<qlonglong>(v.toDouble());
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : static_cast<qlonglong>(v.toString().trimmed().toDouble());
    }
    return v.toLongLong();
}

qulonglong toUnsigned(const QVariant& v)
{
    if (isUnsignedInteger(v))
        return v.toULongLong();
    // Negative values wrap at the argument's own width, as C's unsigned conversions do.
    if (v.typeId() == QMetaType::Int)
        return static_cast<quint32>(v.toInt());
    return static_cast<qulonglong>(toSigned(v));
}

QString pad(QString body, const Spec& spec, bool numeric)
{
    if (spec.width < 0 || body.size() >= spec.width)
        return body;
    const qsizetype fill = spec.width - body.size();
    if (spec.leftAlign)
        return body + QString(fill, QLatin1Char(' '));
    if (spec.zeroPad && numeric) {
        // Zeros go after a sign or a "0x" prefix.
        qsizetype at = 0;
        if (!body.isEmpty() && (body[0] == QLatin1Char('-') || body[0] == QLatin1Char('+') || body[0] == QLatin1Char(' ')))
            at = 1;
        if (body.mid(at, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0)
            at += 2;
        return body.left(at) + QString(fill, QLatin1Char('0')) + body.mid(at);
    }
    return QString(fill, QLatin1Char(' ')) + body;
}

QString withSign(QString digits, bool negative, const Spec& spec)
{
    if (negative)
        return QLatin1Char('-') + digits;
    if (spec.plus)
        return QLatin1Char('+') + digits;
    if (spec.space)
        return QLatin1Char(' ') + digits;
    return digits;
}

QString formatInteger(const QVariant& v, const Spec& spec)
{
    const QChar c = spec.conversion;
    QString digits;
    bool negative = false;
    if ((c == QLatin1Char('d') || c == QLatin1Char('i')) && isUnsignedInteger(v)) {
        digits = QString::number(v.toULongLong());
    } else if (c == QLatin1Char('d') || c == QLatin1Char('i')) {
        const qlonglong n = toSigned(v);
        negative = n < 0;
        // Built from the unsigned magnitude so the most negative value prints correctly.
        digits = QString::number(negative ? 0ULL - static_cast<qulonglong>(n) : static_cast<qulonglong>(n));
    } else {
        const qulonglong n = toUnsigned(v);
        const int base = (c == QLatin1Char('x') || c == QLatin1Char('X')) ? 16 : c == QLatin1Char('o') ? 8 : 10;
        digits = QString::number(n, base);
        if (c == QLatin1Char('X'))
            digits = digits.toUpper();
        if (spec.alternate && n != 0 && base == 16)
            digits.prepend(c == QLatin1Char('X') ? QStringLiteral("0X") : QStringLiteral("0x"));
        if (spec.alternate && base == 8)
            digits.prepend(QLatin1Char('0'));
    }
    if (spec.precision >= 0 && digits.size() < spec.precision)
        digits.prepend(QString(spec.precision - digits.size(), QLatin1Char('0')));
    Spec padding = spec;
    if (spec.precision >= 0)
        padding.zeroPad = false;
    return pad(withSign(digits, negative, spec), padding, true);
}

QString formatFloating(const QVariant& v, const Spec& spec)
{
    double n = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble() : v.toDouble();
    const char c = static_cast<char>(spec.conversion.toLatin1());
    const int precision = spec.precision >= 0 ? spec.precision : 6;
    const bool negative = std::signbit(n) && !std::isnan(n);
    QString digits;
    if (std::isnan(n))
        digits = QStringLiteral("nan");
    else if (std::isinf(n))
        digits = QStringLiteral("inf");
    else {
        const char qtFormat = (c == 'e' || c == 'E') ? 'e' : (c == 'g' || c == 'G') ? 'g' : 'f';
        digits = QString::number(std::fabs(n), qtFormat, precision == 0 && qtFormat == 'g' ? 1 : precision);
        if (c == 'E' || c == 'G')
            digits = digits.toUpper();
    }
    return pad(withSign(digits, negative, spec), spec, std::isfinite(n));
}

QString formatText(const QString& text, const Spec& spec)
{
    return pad(spec.precision >= 0 ? text.left(spec.precision) : text, spec, false);
}

// Parses one specifier starting after '%'; answers the index after it, or -1 if it is not one.
qsizetype parseSpec(QStringView format, qsizetype i, Spec& spec)
{
    const qsizetype n = format.size();
    auto readNumber = [&](qsizetype& at) {
        int value = 0;
        bool any = false;
        while (at < n && format[at].isDigit()) {
            value = value * 10 + format[at].digitValue();
            if (value > 100000)
                value = 100000; // a width beyond this is nonsense, not an allocation request
            ++at;
            any = true;
        }
        return any ? value : -1;
    };
    // Positional "%N$".
    qsizetype at = i;
    const int maybePosition = readNumber(at);
    if (maybePosition > 0 && at < n && format[at] == QLatin1Char('$')) {
        spec.position = maybePosition;
        i = at + 1;
    }
    for (; i < n; ++i) {
        const QChar f = format[i];
        if (f == QLatin1Char('-'))
            spec.leftAlign = true;
        else if (f == QLatin1Char('+'))
            spec.plus = true;
        else if (f == QLatin1Char(' '))
            spec.space = true;
        else if (f == QLatin1Char('0'))
            spec.zeroPad = true;
        else if (f == QLatin1Char('#'))
            spec.alternate = true;
        else
            break;
    }
    spec.width = readNumber(i);
    if (i < n && format[i] == QLatin1Char('.')) {
        ++i;
        spec.precision = std::max(0, readNumber(i));
    }
    // Length modifiers change nothing: every argument already carries its own width.
    while (i < n && QStringView(u"hlqLjzt").contains(format[i]))
        ++i;
    if (i >= n)
        return -1;
    spec.conversion = format[i];
    if (!QStringView(u"@diuxXofFeEgGscSpC").contains(spec.conversion))
        return -1;
    return i + 1;
}

} // namespace

QString describe(const QVariant& value)
{
    if (value.typeId() == QMetaType::Nullptr)
        return QStringLiteral("<null>");
    if (!value.isValid() || value.isNull())
        return QStringLiteral("(null)");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Indented)).trimmed();
    case QMetaType::QByteArray:
        return QStringLiteral("<%1>").arg(QString::fromLatin1(value.toByteArray().toHex()));
    default:
        break;
    }
    if (isNumeric(value) || value.canConvert<QString>())
        return value.toString();
    return QStringLiteral("<%1>").arg(QString::fromLatin1(value.typeName()));
}

QString formatList(QStringView format, std::initializer_list<FormatArg> args)
{
    const std::vector<FormatArg> list(args);
    QString out;
    out.reserve(format.size() + 16 * qsizetype(list.size()));
    size_t next = 0;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = format[i];
        if (ch != QLatin1Char('%')) {
            out += ch;
            continue;
        }
        if (i + 1 < n && format[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        Spec spec;
        const qsizetype end = parseSpec(format, i + 1, spec);
        if (end < 0) {
            out += ch; // not a specifier: keep it as written
            continue;
        }
        const size_t index = spec.position > 0 ? size_t(spec.position - 1) : next++;
        i = end - 1;
        if (index >= list.size())
            continue;
        const QVariant& v = list[index].value();
        const QChar c = spec.conversion;
        if (c == QLatin1Char('@') || c == QLatin1Char('s') || c == QLatin1Char('S'))
            out += formatText(c == QLatin1Char('@') ? describe(v) : v.toString(), spec);
        else if (c == QLatin1Char('c') || c == QLatin1Char('C'))
            out += pad(v.typeId() == QMetaType::QString ? v.toString().left(1) : QString(QChar(char16_t(toUnsigned(v)))), spec, false);
        else if (c == QLatin1Char('p'))
            out += pad(QStringLiteral("0x") + QString::number(toUnsigned(v), 16), spec, false);
        else if (QStringView(u"fFeEgG").contains(c))
            out += formatFloating(v, spec);
        else
            out += formatInteger(v, spec);
    }
    return out;
}

} // namespace platform

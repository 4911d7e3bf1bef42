#include "foundation_sdk/category/detail/LocaleNumber.h"

#include "platform/NumberObject.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zeb::detail {

QVariant parseLocaleNumber(const QString& text)
{
    const QLocale locale;
    bool ok = false;
    if (const qlonglong whole = locale.toLongLong(text, &ok); ok)
        return whole;
    if (const qulonglong big = locale.toULongLong(text, &ok); ok)
        return big;
    if (const double fraction = locale.toDouble(text, &ok); ok && std::isfinite(fraction))
        return fraction;
    return {};
}

quint64 toUnsignedLongLong(const QVariant& number)
{
    switch (number.metaType().id()) {
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return number.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double value = number.toDouble();
        if (!std::isfinite(value))
            return 0;
        // Through a signed whole number, so negatives wrap as they do in C; clamped, as a
        // double beyond 64 bits has no whole value to cast to.
        constexpr double limit = 9223372036854775807.0;
        return static_cast<quint64>(static_cast<qint64>(std::clamp(std::trunc(value), -limit, limit)));
    }
    default:
        return platform::isNumberObject(number) ? static_cast<quint64>(number.toLongLong()) : 0;
    }
}

QString numberText(const QVariant& number)
{
    switch (number.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        QString text = locale.toString(number.toDouble(), 'f', 3);
        // Trailing zeros of the fraction go, and with them a bare decimal sign.
        const QString decimal = locale.decimalPoint();
        if (text.contains(decimal)) {
            while (text.endsWith(locale.zeroDigit()))
                text.chop(locale.zeroDigit().size());
            if (text.endsWith(decimal))
                text.chop(decimal.size());
        }
        return text;
    }
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return QString::number(number.toULongLong());
    case QMetaType::Bool:
        return number.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return QString::number(number.toLongLong());
    }
}

} // namespace zeb::detail

#include "foundation/category/PubFunction.h"

#include "foundation/common_framework/YbCommonFunc.h"

#include <QRegularExpression>

QString PubFunction::createUUID()
{
    return YbCommonFunc::generateGUID();
}

bool PubFunction::stringIsNullOrEmpty(const QVariant& object)
{
    return YbCommonFunc::stringIsNullOrEmpty(object);
}

bool PubFunction::stringIsEmpty(const QString& text)
{
    // "(null)" is how a missing value prints into a text.
    return text == QLatin1String("(null)") || YbCommonFunc::stringIsNullOrEmpty(text);
}

bool PubFunction::isValidateMobile(const QString& text)
{
    // The prefixes 13x, 15x without 154, and 18x; digits only (the older pattern's character
    // classes "[^4,\D]" and "[0,0-9]" also let a comma through).
    static const QRegularExpression mobile(
        QRegularExpression::anchoredPattern(QStringLiteral("1(3[0-9]|5[0-35-9]|8[0-9])[0-9]{8}")));
    return mobile.match(text).hasMatch();
}

bool PubFunction::isValidateIdentityCard(const QString& text)
{
    static const QRegularExpression identityCard(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{14}|[0-9]{17})[0-9xX]")));
    return !text.isEmpty() && identityCard.match(text).hasMatch();
}

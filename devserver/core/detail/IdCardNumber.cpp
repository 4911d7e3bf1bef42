#include "devserver/core/detail/IdCardNumber.h"

namespace devserver::detail::IdCardNumber {

QChar checkCharacter(const QString& first17)
{
    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char kChecks[] = "10X98765432";
    if (first17.size() != 17)
        return QChar();
    int sum = 0;
    for (int i = 0; i < 17; ++i) {
        const QChar digit = first17.at(i);
        if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
            return QChar();
        sum += (digit.unicode() - '0') * kWeights[i];
    }
    return QLatin1Char(kChecks[sum % 11]);
}

bool isValid(const QString& number)
{
    if (number.size() != 18)
        return false;
    const QChar check = checkCharacter(number.left(17));
    return !check.isNull() && check == number.at(17).toUpper();
}

} // namespace devserver::detail::IdCardNumber

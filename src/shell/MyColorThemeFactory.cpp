#include "shell/MyColorThemeFactory.h"

void MyColorThemeFactory::registerTheme()
{
    ColorThemeFactory::factoryWithClass<MyColorThemeFactory>();
}

QColor MyColorThemeFactory::tableCellSelectColor() const
{
    return QColor(248, 178, 44);
}

QColor MyColorThemeFactory::flowerManagerHypertextColor() const
{
    return colorWithHex(QStringLiteral("#0272c1"));
}

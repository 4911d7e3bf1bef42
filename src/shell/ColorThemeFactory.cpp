#include "shell/ColorThemeFactory.h"

#include <mutex>

namespace {

std::mutex g_themeMutex;
// Both live for the process once made; guarded by g_themeMutex.
ColorThemeFactory* g_registeredTheme = nullptr;
ColorThemeFactory* g_defaultTheme = nullptr;

} // namespace

ColorThemeFactory& ColorThemeFactory::factory()
{
    std::lock_guard lock(g_themeMutex);
    if (g_registeredTheme)
        return *g_registeredTheme;
    if (!g_defaultTheme)
        g_defaultTheme = new ColorThemeFactory;
    return *g_defaultTheme;
}

ColorThemeFactory& ColorThemeFactory::registerTheme(const std::function<std::unique_ptr<ColorThemeFactory>()>& make)
{
    std::lock_guard lock(g_themeMutex);
    if (!g_registeredTheme)
        g_registeredTheme = make().release();
    return *g_registeredTheme;
}

QColor ColorThemeFactory::colorWithHex(const QString& hex)
{
    const QString digits = hex.startsWith(QLatin1Char('#')) ? hex.mid(1) : hex;
    bool ok = false;
    const uint rgb = digits.toUInt(&ok, 16);
    return ok && digits.size() == 6 ? QColor::fromRgb(QRgb(0xff000000u | rgb)) : QColor(Qt::black);
}

QColor ColorThemeFactory::tableCellSelectColor() const { return QColor(111, 190, 135); }
QColor ColorThemeFactory::tableCellSelectWhiteColor() const { return colorWithHex(QStringLiteral("#b0d4bb")); }
QColor ColorThemeFactory::addrBookHeadViewSegSelectedColor() const { return colorWithHex(QStringLiteral("#b0d4bb")); }
QColor ColorThemeFactory::addrBookHeadViewSegDeselectedColor() const { return QColor(111, 190, 135); }
QColor ColorThemeFactory::flowerButtonColor() const { return QColor(Qt::white); }
QColor ColorThemeFactory::flowerManagerHypertextColor() const { return QColor(95, 167, 116); }
QColor ColorThemeFactory::messageBoxTitleColor() const { return QColor(Qt::white); }
QColor ColorThemeFactory::lotteryTopViewNameColor() const { return QColor(Qt::yellow); }
QColor ColorThemeFactory::lotteryTopViewTitleColor() const { return QColor(Qt::white); }
QColor ColorThemeFactory::weiBoBottomLabelFontColor() const { return QColor(233, 238, 244); }
QColor ColorThemeFactory::addrBookCellColor() const { return colorWithHex(QStringLiteral("f9f9f9")); }
QColor ColorThemeFactory::addrBookSectionColor() const { return colorWithHex(QStringLiteral("f0f0f0")); }
QColor ColorThemeFactory::addrSeparatorLineColor() const { return colorWithHex(QStringLiteral("dfdfdf")); }
QColor ColorThemeFactory::addrBookNameColor() const { return colorWithHex(QStringLiteral("131313")); }
QColor ColorThemeFactory::addrBookMemoColor() const { return colorWithHex(QStringLiteral("c1c1c1")); }
QColor ColorThemeFactory::addrBookCellSelectColor() const { return colorWithHex(QStringLiteral("c7c7c7")); }

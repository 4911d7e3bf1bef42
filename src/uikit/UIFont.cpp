#include "uikit/UIFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <cmath>

namespace {

QString& familyOverride()
{
    static QString family;
    return family;
}

// The first installed family that covers Chinese, else the platform's default.
QString defaultFamily()
{
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const QString& candidate : {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                                         QStringLiteral("Noto Sans SC"), QStringLiteral("Source Han Sans SC")}) {
            if (families.contains(candidate))
                return candidate;
        }
        for (const QString& f : families) {
            if (QFontDatabase::writingSystems(f).contains(QFontDatabase::SimplifiedChinese))
                return f;
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

} // namespace

QString UIFont::systemFontFamily()
{
    return familyOverride().isEmpty() ? defaultFamily() : familyOverride();
}

void UIFont::setSystemFontFamily(const QString& family)
{
    familyOverride() = family;
}

QFont UIFont::withSize(const QFont& font, qreal size)
{
    QFont sized = font;
    sized.setPixelSize(std::max(1, int(std::lround(size))));
    return sized;
}

QFont UIFont::systemFontOfSize(qreal size)
{
    QFont font(systemFontFamily());
    font.setStyleHint(QFont::SansSerif);
    return withSize(font, size);
}

QFont UIFont::boldSystemFontOfSize(qreal size)
{
    QFont font = systemFontOfSize(size);
    font.setBold(true);
    return font;
}

QFont UIFont::italicSystemFontOfSize(qreal size)
{
    QFont font = systemFontOfSize(size);
    font.setItalic(true);
    return font;
}

QFont UIFont::fontWithName(const QString& family, qreal size)
{
    if (!QFontDatabase::families().contains(family))
        return systemFontOfSize(size);
    return withSize(QFont(family), size);
}

qreal UIFont::pointSize(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

qreal UIFont::lineHeight(const QFont& font)
{
    const QFontMetricsF metrics(font);
    return metrics.ascent() + metrics.descent() + metrics.leading();
}

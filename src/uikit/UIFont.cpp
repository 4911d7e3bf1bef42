#include "uikit/UIFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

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
    // Copies of one font share its resolved font engines, which a new font looks up again in
    // Qt's font cache on its first layout: the rows of a list measure with a few sizes, many times.
    struct Made {
        QString family;
        QHash<int, QFont> bySize;
    };
    thread_local Made made;
    const QString family = systemFontFamily();
    if (made.family != family) {
        made.family = family;
        made.bySize.clear();
    }
    const int pixels = std::max(1, int(std::lround(size)));
    auto found = made.bySize.constFind(pixels);
    if (found == made.bySize.constEnd()) {
        QFont font(family);
        font.setStyleHint(QFont::SansSerif);
        found = made.bySize.insert(pixels, withSize(font, size));
    }
    return *found;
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

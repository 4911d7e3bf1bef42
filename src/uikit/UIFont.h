#pragma once

#include <QFont>
#include <QString>

// Fonts are QFonts sized in points (one point is one logical pixel). The system font is a
// family that covers Chinese, so every text of the application renders in one face.
class UIFont {
public:
    static QFont systemFontOfSize(qreal size);
    static QFont boldSystemFontOfSize(qreal size);
    static QFont italicSystemFontOfSize(qreal size);
    // A named family at a size; the system font when the family is not installed.
    static QFont fontWithName(const QString& family, qreal size);
    static QFont withSize(const QFont& font, qreal size);
    // The size in points of a font made here.
    static qreal pointSize(const QFont& font);

    static QString systemFontFamily();
    static void setSystemFontFamily(const QString& family);

    // Line height: ascent + descent + leading.
    static qreal lineHeight(const QFont& font);
};

#include "foundation_sdk/category/ZEBStringHelper.h"

#include "foundation_sdk/category/detail/LocaleNumber.h"
#include "foundation_sdk/category/detail/Transliteration.h"

#include <QTextBoundaryFinder>

#include <algorithm>

bool zeb_isEmpty(const QString& text)
{
    return zeb_isEmptyShouldTrimBlankCharacter(text, true);
}

bool zeb_isEmptyShouldTrimBlankCharacter(const QString& text, bool trimBlankCharacter)
{
    return text.isEmpty() || (trimBlankCharacter && text.trimmed().isEmpty());
}

bool zeb_stringIsEmpty(const QString& text)
{
    return zeb_stringIsEmpty(text, true);
}

bool zeb_stringIsEmpty(const QString& text, bool trimBlankCharacter)
{
    return text.isNull() || zeb_isEmptyShouldTrimBlankCharacter(text, trimBlankCharacter);
}

QString zeb_trimString(const QString& text)
{
    return text.trimmed();
}

bool zeb_stringIsInteger(const QString& text)
{
    const QList<uint> codePoints = text.toUcs4();
    return std::all_of(codePoints.cbegin(), codePoints.cend(),
                       [](uint c) { return QChar::category(char32_t(c)) == QChar::Number_DecimalDigit; });
}

quint32 zeb_unsignedIntValue(const QString& text)
{
    return static_cast<quint32>(zeb_unsignedLongLongValue(text));
}

quint64 zeb_unsignedLongLongValue(const QString& text)
{
    return zeb::detail::toUnsignedLongLong(zeb::detail::parseLocaleNumber(text));
}

qsizetype zeb_characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString zeb_stringByGlossTelephone(const QString& text)
{
    if (text.size() <= 10 || !zeb_stringIsInteger(text))
        return QStringLiteral("");
    QString masked = text;
    return masked.replace(text.size() - 8, 5, QStringLiteral("*****"));
}

QString zeb_pinyinString(const QString& text)
{
    return zeb::detail::transliterate(zeb::detail::Transliteration::MandarinLatinWithoutTones, text);
}

QString zeb_pinyinFirstLetter(const QString& text)
{
    const QString latin = zeb::detail::transliterate(zeb::detail::Transliteration::MandarinLatin, text);
    QString letters;
    for (const QString& syllable : latin.split(u' ', Qt::SkipEmptyParts)) {
        // The first character, whole even when it lies outside the basic plane.
        const qsizetype length = syllable.front().isHighSurrogate() && syllable.size() > 1 ? 2 : 1;
        letters += QStringView(syllable).left(length);
    }
    return letters;
}

QString zeb_stringWithNullableCString(const char* text)
{
    return text ? QString::fromUtf8(text) : QStringLiteral("");
}

#include "foundation/common_framework/YbPinyinCommonFunc.h"

#include "foundation/common_framework/detail/YbTextSets.h"

#include <QStringView>

#include "PinyinInitials.inc"

static_assert(sizeof(kPinyinInitials) - 1 == kPinyinTableLast - kPinyinTableFirst + 1,
              "one initial per ideograph");

namespace {

// The initial of one ideograph's most common reading; nothing outside the table and for the
// few ideographs without a known reading.
std::optional<char> pinyinInitialOfIdeograph(char32_t c)
{
    if (c < kPinyinTableFirst || c > kPinyinTableLast)
        return std::nullopt;
    const char letter = kPinyinInitials[c - kPinyinTableFirst];
    if (letter == '-')
        return std::nullopt;
    return letter;
}

} // namespace

QString YbPinyinCommonFunc::getFisrtPYLetterOfAllCharacters(const QString& text,
                                                            std::optional<char> replaceForUnreadableChar,
                                                            bool ignoreArabiaDigital, bool protectArabiaDigital)
{
    // The initials of the Chinese numerals 零 一 二 三 四 五 六 七 八 九.
    static constexpr char kNumeralInitials[] = "LYESSWLQBJ";

    const QString trimmed = yb_detail::trimmed(text, false);
    QString initials;
    initials.reserve(trimmed.size());
    for (const char32_t c : QStringView(trimmed).toUcs4()) {
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) {
            initials += QChar(c >= U'a' ? c - U'a' + U'A' : c);
        } else if (c >= U'0' && c <= U'9') {
            if (ignoreArabiaDigital)
                continue;
            initials += QLatin1Char(protectArabiaDigital ? static_cast<char>(c) : kNumeralInitials[c - U'0']);
        } else if (const auto letter = pinyinInitialOfIdeograph(c)) {
            initials += QLatin1Char(*letter);
        } else if (replaceForUnreadableChar) {
            initials += QLatin1Char(*replaceForUnreadableChar);
        }
    }
    return initials;
}

QString YbPinyinCommonFunc::getFisrtPYLetterOfAllCharacters(const QString& text,
                                                            std::optional<char> replaceForUnreadableChar)
{
    return getFisrtPYLetterOfAllCharacters(text, replaceForUnreadableChar, false, false);
}

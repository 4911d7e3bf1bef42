#include "TestText.h"
#include "foundation/common_framework/YbPinyinCommonFunc.h"

#include <gtest/gtest.h>


TEST(YbPinyinCommonFunc, InitialsTable)
{
    struct Case {
        const char* input;
        std::optional<char> replacement;
        bool ignoreDigits;
        bool protectDigits;
        const char* initials;
    };
    const Case cases[] = {
        {"重庆 2号", '#', false, false, "ZQ#EH"},
        {"重庆 2号", '#', false, true, "ZQ#2H"},
        {"重庆 2号", '#', true, false, "ZQ#H"},
        {"重庆 2号", std::nullopt, false, false, "ZQEH"},
        {"  Hello世界\t", std::nullopt, false, false, "HELLOSJ"}, // blanks and tabs trimmed
        {"0123456789", std::nullopt, false, false, "LYESSWLQBJ"},
        {"一丁人乐行重龥", std::nullopt, false, false, "YDRLXZY"},
        {"a,b", '*', false, false, "A*B"},
        {"ab\n", '-', false, false, "AB-"},     // line breaks are not trimmed
        {"\xF0\xA0\x80\x80", '?', false, false, "?"}, // U+20000 is one character, outside the table
        {"兙", '#', false, false, "#"},          // an ideograph without a known reading
        {"   ", '#', false, false, ""},
        {"", '#', false, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(YbPinyinCommonFunc::getFisrtPYLetterOfAllCharacters(utf8(c.input), c.replacement, c.ignoreDigits,
                                                                      c.protectDigits),
                  utf8(c.initials))
            << c.input;
    }
    EXPECT_EQ(YbPinyinCommonFunc::getFisrtPYLetterOfAllCharacters(utf8("行1"), '_'), utf8("XY"));
}

TEST(YbPinyinCommonFunc, EveryIdeographOfTheRangeButTenHasAReading)
{
    int unreadable = 0;
    for (char32_t c = 0x4E00; c <= 0x9FA5; ++c) {
        const QString initial = YbPinyinCommonFunc::getFisrtPYLetterOfAllCharacters(QString::fromUcs4(&c, 1), '#');
        ASSERT_EQ(initial.size(), 1);
        if (initial == QLatin1String("#"))
            ++unreadable;
        else
            EXPECT_TRUE(initial.at(0) >= QLatin1Char('A') && initial.at(0) <= QLatin1Char('Z'));
    }
    EXPECT_EQ(unreadable, 10);
}

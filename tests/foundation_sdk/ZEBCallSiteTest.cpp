#include "foundation_sdk/category/ZEBCallSite.h"
#include "foundation_sdk/category/ZEBRandomCode.h"

#include "testsupport/VirtualClockTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QStringList callerOfHelper(foundation::SourceLocation caller = foundation::SourceLocation::current())
{
    return zeb_parentCallerSymbolArray(caller);
}

TEST(ZEBCallSiteTest, NamesTheCallingPlace)
{
    const int line = __LINE__ + 1;
    const QStringList symbols = callerOfHelper();
    ASSERT_EQ(symbols.size(), 3);
    EXPECT_EQ(symbols[0], QStringLiteral("ZEBCallSiteTest"));
    EXPECT_TRUE(symbols[1].endsWith(QStringLiteral("ZEBCallSiteTest_NamesTheCallingPlace_Test::TestBody"))) << symbols[1].toStdString();
    EXPECT_EQ(symbols[2], QString::number(line));

    EXPECT_EQ(zeb_stringByCallstackSymbols({QStringLiteral("File"), QStringLiteral("Class::run"), QStringLiteral("52")}),
              QStringLiteral("[File Class::run]:52"));
    EXPECT_EQ(zeb_stringByCallstackSymbols({QStringLiteral("File"), QStringLiteral("run")}), QStringLiteral(""));
}

TEST(ZEBCallSiteTest, ReverseAndShuffle)
{
    const QVariantList one{1};
    EXPECT_EQ(zeb_reverseArray(one), one);
    EXPECT_EQ(zeb_reverseArray({}), QVariantList());
    EXPECT_EQ(zeb_reverseArray({1, 2, 3}), (QVariantList{3, 2, 1}));

    QVariantList numbers;
    for (int i = 0; i < 50; ++i)
        numbers.append(i);
    QVariantList shuffled = zeb_shuffleArray(numbers);
    EXPECT_NE(shuffled, numbers);
    std::sort(shuffled.begin(), shuffled.end(), [](const QVariant& a, const QVariant& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(shuffled, numbers);
}

class ZEBRandomCodeTest : public testsupport::VirtualClockTest {};

TEST_F(ZEBRandomCodeTest, LettersOfALengthInTheIntervalTheSameWithinOneSecond)
{
    EXPECT_TRUE(zeb_randomCodeWithLenghtInterval(0, 5).isNull());
    for (int i = 0; i < 20; ++i) {
        clock->advance(std::chrono::seconds(1));
        const QString code = zeb_randomCodeWithLenghtInterval(3, 4);
        EXPECT_GE(code.size(), 3);
        EXPECT_LE(code.size(), 7);
        EXPECT_TRUE(std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c >= u'a' && c <= u'z'; })) << code.toStdString();
        EXPECT_EQ(zeb_randomCodeWithLenghtInterval(3, 4), code);
    }
    const QString blowFish = zeb_blowFishString();
    EXPECT_GE(blowFish.size(), 16);
    EXPECT_LE(blowFish.size(), 64);
}

} // namespace

#include "platform/Format.h"

#include <QUrl>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>

using platform::format;

namespace {

struct FormatRow {
    const char* what;
    QString actual;
    QString expected;
};

} // namespace

TEST(Format, FillsEachSpecifierAsThePlatformDoes)
{
    const std::vector<FormatRow> rows = {
        // %@: any value
        {"%@ text", format(u"%@/%@.wav", QStringLiteral("voice"), QStringLiteral("a1")), QStringLiteral("voice/a1.wav")},
        {"%@ integer", format(u"uid %@", 10003057), QStringLiteral("uid 10003057")},
        {"%@ double", format(u"%@", 1.5), QStringLiteral("1.5")},
        {"%@ bool", format(u"%@ %@", true, false), QStringLiteral("1 0")},
        {"%@ missing value", format(u"%@", QVariant()), QStringLiteral("(null)")},
        {"%@ null value", format(u"%@", QVariant::fromValue(nullptr)), QStringLiteral("<null>")},
        {"%@ map", format(u"%@", QVariantMap{{QStringLiteral("a"), 1}}), QStringLiteral("{\n    \"a\": 1\n}")},
        {"%@ list", format(u"%@", QVariantList{1, QStringLiteral("x")}), QStringLiteral("[\n    1,\n    \"x\"\n]")},
        {"%@ bytes", format(u"%@", QVariant(QByteArray("\x01\xff", 2))), QStringLiteral("<01ff>")},
        {"%@ url", format(u"open %@", QUrl(QStringLiteral("https://example.edu/a?b=1"))), QStringLiteral("open https://example.edu/a?b=1")},
        {"KIVSID cookie", format(u"KIVSID=%@; PHPSESSID=%@", QStringLiteral("k1"), QStringLiteral("p2")), QStringLiteral("KIVSID=k1; PHPSESSID=p2")},
        // signed integers
        {"%d", format(u"%d", 42), QStringLiteral("42")},
        {"%d negative", format(u"%d", -42), QStringLiteral("-42")},
        {"%i", format(u"%i", 7), QStringLiteral("7")},
        {"%ld", format(u"%ld", -5L), QStringLiteral("-5")},
        {"%lld max", format(u"%lld", std::numeric_limits<qint64>::max()), QStringLiteral("9223372036854775807")},
        {"%lld min", format(u"%lld", std::numeric_limits<qint64>::min()), QStringLiteral("-9223372036854775808")},
        {"%zd", format(u"%zd", std::size_t(12)), QStringLiteral("12")},
        {"%d numeric text", format(u"%d", QStringLiteral(" 123 ")), QStringLiteral("123")},
        {"%lld unsigned id", format(u"%lld", std::numeric_limits<quint64>::max()), QStringLiteral("18446744073709551615")},
        // unsigned integers
        {"%u", format(u"%u", 42u), QStringLiteral("42")},
        {"%u of int -1", format(u"%u", -1), QStringLiteral("4294967295")},
        {"%lu of 64-bit -1", format(u"%lu", qint64(-1)), QStringLiteral("18446744073709551615")},
        {"%llu max", format(u"%llu", std::numeric_limits<quint64>::max()), QStringLiteral("18446744073709551615")},
        {"%tu", format(u"%tu", std::ptrdiff_t(3)), QStringLiteral("3")},
        // hexadecimal
        {"%x", format(u"%x", 255), QStringLiteral("ff")},
        {"%X", format(u"%X", 255), QStringLiteral("FF")},
        {"%02x small", format(u"%02x", 5), QStringLiteral("05")},
        {"%02x byte", format(u"%02x%02x", 0xab, static_cast<unsigned char>(0x0c)), QStringLiteral("ab0c")},
        {"%x of int -1", format(u"%x", -1), QStringLiteral("ffffffff")},
        {"%llx of 64-bit -1", format(u"%llx", qint64(-1)), QStringLiteral("ffffffffffffffff")},
        {"%#x", format(u"%#x", 255), QStringLiteral("0xff")},
        // floating point
        {"%f", format(u"%f", 3.14159), QStringLiteral("3.141590")},
        {"%.2f", format(u"%.2f", 3.14159), QStringLiteral("3.14")},
        {"%.2f negative", format(u"%.2f", -1.239), QStringLiteral("-1.24")},
        {"%.0f", format(u"%.0f", 2.4), QStringLiteral("2")},
        {"%5.1f", format(u"[%5.1f]", 3.14159), QStringLiteral("[  3.1]")},
        {"%f of numeric text", format(u"%.1f", QStringLiteral("2.25")), QStringLiteral("2.3")},
        {"%e", format(u"%e", 12345.678), QStringLiteral("1.234568e+04")},
        {"%g", format(u"%g", 0.0001), QStringLiteral("0.0001")},
        // text
        {"%s utf-8", format(u"%s", "text"), QStringLiteral("text")},
        {"%s chinese", format(u"%s", QStringLiteral("聊天图片")), QStringLiteral("聊天图片")},
        {"%.3s", format(u"%.3s", "abcdef"), QStringLiteral("abc")},
        {"%c", format(u"%c", 'A'), QStringLiteral("A")},
        // flags and widths
        {"width", format(u"[%5d]", 42), QStringLiteral("[   42]")},
        {"left", format(u"[%-5d]", 42), QStringLiteral("[42   ]")},
        {"plus", format(u"%+d", 5), QStringLiteral("+5")},
        {"zero pad negative", format(u"%05d", -42), QStringLiteral("-0042")},
        {"%-10@", format(u"[%-4@]", QStringLiteral("ab")), QStringLiteral("[ab  ]")},
        // percent, positions, missing and unknown
        {"%%", format(u"100%%"), QStringLiteral("100%")},
        {"positional", format(u"%2$@ %1$@", QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b a")},
        {"positional reuse", format(u"%1$@-%1$@", QStringLiteral("x")), QStringLiteral("x-x")},
        {"missing argument", format(u"%@ and %@", QStringLiteral("a")), QStringLiteral("a and ")},
        {"unknown specifier", format(u"%k%@", QStringLiteral("x")), QStringLiteral("%kx")},
        {"percent at the end", format(u"50%"), QStringLiteral("50%")},
        {"percent before chinese", format(u"进度%完成"), QStringLiteral("进度%完成")},
        // Chinese format texts
        {"chinese", format(u"[ERROR] 聊天图片的目录创建失败:%@", QStringLiteral("/tmp/pic")), QStringLiteral("[ERROR] 聊天图片的目录创建失败:/tmp/pic")},
        {"chinese pair", format(u"%@说：%@", QStringLiteral("张三"), QStringLiteral("你好")), QStringLiteral("张三说：你好")},
        {"utf-8 literal", format("验证SID, 验证结果＝%d", 1), QStringLiteral("验证SID, 验证结果＝1")},
    };
    for (const FormatRow& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.what;
}

TEST(Format, HugeWidthIsCappedInsteadOfAllocated)
{
    const QString out = format(u"%999999999d", 1);
    EXPECT_LE(out.size(), 100001);
    EXPECT_TRUE(out.endsWith(u'1'));
}

#include "foundation_sdk/category/ZEBStringHTML.h"

#include <gtest/gtest.h>

namespace {

TEST(ZEBStringHTMLTest, HostString)
{
    EXPECT_EQ(zeb_hostString(QStringLiteral("https://www.example.com:8443/a?b=c")), QStringLiteral("www.example.com"));
    EXPECT_EQ(zeb_hostString(QStringLiteral("http://127.0.0.1/")), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(zeb_hostString(QStringLiteral("")).isNull());
    EXPECT_TRUE(zeb_hostString(QStringLiteral("not a url")).isNull());
    EXPECT_TRUE(zeb_hostString(QStringLiteral("relative/path")).isNull());
}

TEST(ZEBStringHTMLTest, URLEncodingEscapesReservedCharactersToo)
{
    EXPECT_EQ(zeb_URLEncodedString(QStringLiteral("aZ09-._")), QStringLiteral("aZ09-._"));
    EXPECT_EQ(zeb_URLEncodedString(QStringLiteral(":/?#[]@!$ &'()*+,;=\"<>%{}|\\^~`")),
              QStringLiteral("%3A%2F%3F%23%5B%5D%40%21%24%20%26%27%28%29%2A%2B%2C%3B%3D%22%3C%3E%25%7B%7D%7C%5C%5E%7E%60"));
    EXPECT_EQ(zeb_URLEncodedString(QStringLiteral("中 a")), QStringLiteral("%E4%B8%AD%20a"));
}

TEST(ZEBStringHTMLTest, EscapeKeepsTheApostrophe)
{
    EXPECT_EQ(zeb_escapeHTML(QStringLiteral("it's <b>\"x\" & y</b>")),
              QStringLiteral("it's&nbsp;&lt;b&gt;&quot;x&quot;&nbsp;&amp;&nbsp;y&lt;/b&gt;"));
}

TEST(ZEBStringHTMLTest, UnescapeInOnePassLeftToRight)
{
    struct Case {
        const char16_t* escaped;
        const char16_t* plain;
    };
    const Case cases[] = {
        {u"&lt;&gt;&quot;&#39;&amp;&hellip;&nbsp;", u"<>\"'&\u2026 "},
        {u"&amp;lt;", u"&lt;"}, // an entity whose ampersand was escaped once
        {u"AT&T &unknown; &", u"AT&T &unknown; &"},
        {u"a&&lt;b", u"a&<b"},
        {u"no entities", u"no entities"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        const QString escaped = QString::fromUtf16(c.escaped);
        SCOPED_TRACE(escaped.toStdString());
        EXPECT_EQ(zeb_unescapeHTML(escaped), QString::fromUtf16(c.plain));
    }
}

TEST(ZEBStringHTMLTest, LinkTagsWrapEachLink)
{
    struct Case {
        const char16_t* text;
        const char16_t* tagged;
    };
    const Case cases[] = {
        {u"see https://example.com/a?b=1.", u"see <a href=\"https://example.com/a?b=1\">https://example.com/a?b=1</a>."},
        {u"ends with www.baidu.com", u"ends with <a href=\"www.baidu.com\">www.baidu.com</a>"},
        {u"two: http://a.cn and mail me@school.edu.cn!",
         u"two: <a href=\"http://a.cn\">http://a.cn</a> and mail <a href=\"me@school.edu.cn\">me@school.edu.cn</a>!"},
        {u"(see example.org/x) <b>", u"(see <a href=\"example.org/x\">example.org/x</a>) <b>"},
        {u"no links <here>", u"no links <here>"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(zeb_stringByAddHTMLUrlLinkTag(text), QString::fromUtf16(c.tagged));
    }
}

} // namespace

#include "foundation/category/HtmlExt.h"

#include <gtest/gtest.h>

TEST(HtmlExt, EscapeTurnsBlanksAndMarkupIntoEntities)
{
    EXPECT_EQ(escapeHTML(QStringLiteral("a <b> & \"c\"")),
              QStringLiteral("a&nbsp;&lt;b&gt;&nbsp;&amp;&nbsp;&quot;c&quot;"));
    EXPECT_FALSE(escapeHTML(QStringLiteral("two words")).contains(QLatin1Char(' ')));
}

TEST(HtmlExt, UnescapeDecodesOnePass)
{
    struct Row {
        QString in;
        QString out;
    };
    const Row rows[] = {
        {QStringLiteral("&lt;p&gt; &quot;x&quot; &#39;y&#39;"), QStringLiteral("<p> \"x\" 'y'")},
        {QStringLiteral("&amp;lt;"), QStringLiteral("&lt;")},
        {QStringLiteral("a&b"), QStringLiteral("a&b")},
        {QStringLiteral("more&hellip;&nbsp;end"), QStringLiteral("more… end")},
        {QStringLiteral("&#60;&copy;"), QStringLiteral("&#60;&copy;")},
        {QStringLiteral("tail&"), QStringLiteral("tail&")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(unescapeHTML(row.in), row.out) << row.in.toStdString();
}

TEST(HtmlExt, LinksAreWrappedAsAnchors)
{
    EXPECT_EQ(zq_stringByAddHTMLUrlLinkTag(QStringLiteral("no links here")), QStringLiteral("no links here"));
    EXPECT_EQ(zq_stringByAddHTMLUrlLinkTag(QString()), QString());
    EXPECT_EQ(zq_stringByAddHTMLUrlLinkTag(QStringLiteral("看 https://a.edu/x?y=1, 和 www.b.cn。")),
              QStringLiteral("看 <a href=\"https://a.edu/x?y=1\">https://a.edu/x?y=1</a>, 和 "
                             "<a href=\"www.b.cn\">www.b.cn</a>。"));
    EXPECT_EQ(zq_stringByAddHTMLUrlLinkTag(QStringLiteral("(see http://x.org/a_(b))")),
              QStringLiteral("(see <a href=\"http://x.org/a_(b)\">http://x.org/a_(b)</a>)"));
}

TEST(HtmlExt, DecodeEscapedHtmlTakesTheFirstTextNode)
{
    EXPECT_EQ(decodeEscapedHtmlString(QStringLiteral("Tom &amp; Jerry &lt;3")), QStringLiteral("Tom & Jerry <3"));
    EXPECT_EQ(decodeEscapedHtmlString(QStringLiteral("<b> bold\n text </b><i>second</i>")), QStringLiteral("bold text "));
    EXPECT_EQ(decodeEscapedHtmlString(QStringLiteral("<br/>")), QStringLiteral("<br/>"));
}

TEST(HtmlExt, StripWhitespaceCollapsesRuns)
{
    EXPECT_EQ(stripWhitespace("  word\t\nword"), QStringLiteral("word word"));
    EXPECT_EQ(stripWhitespace("a \t b  "), QStringLiteral("a b "));
    EXPECT_EQ(stripWhitespace("a\r\nb"), QStringLiteral("a\r b"));
    EXPECT_EQ(stripWhitespace(""), QString());
}

// What the article page makes of its inputs before any view: the filled template and the
// checked script calls of the article's page.
#include "news/controller/NewsArticleTemplate.h"
#include "news/controller/NewsScriptCalls.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

QVariantMap json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object().toVariantMap();
}

} // namespace

TEST(NewsArticleTemplateTest, PlaceholdersAreFilledWithTextEscapedAndTheBodyKept)
{
    const QTimeZone shanghai("Asia/Shanghai");
    const QString page = u"<h1>[-kTheTitle-]</h1><p>[-kTheSource-] [-kThePTime-]</p>[-kTheBody-]<i>[-kTheTitle-]</i>"_s;
    const struct {
        const char* name;
        QString title;
        QString body;
        quint64 timeMs;
        QString source;
        QString expected;
    } cases[] = {
        {"markup in title and source shows as text", u"A<b> & \"B\" 'C'"_s, u"<p>正文</p>"_s, 1700000000999,
         u"<script>x</script>"_s,
         u"<h1>A&lt;b&gt; &amp; &quot;B&quot; &#39;C&#39;</h1><p>&lt;script&gt;x&lt;/script&gt; 2023.11.15</p>"
         "<p>正文</p><i>A&lt;b&gt; &amp; &quot;B&quot; &#39;C&#39;</i>"_s},
        {"an entity is escaped once, not decoded", u"&amp;"_s, QString(), 0, QString(),
         u"<h1>&amp;amp;</h1><p> 1970.01.01</p><i>&amp;amp;</i>"_s},
        {"missing values go in empty; the date is in the given zone", QString(), QString(), 1704038400000, QString(),
         u"<h1></h1><p> 2024.01.01</p><i></i>"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NewsArticleTemplate::fill(page, c.title, c.body, c.timeMs, c.source, shanghai), c.expected);
    }
    // The date of one instant differs by zone: 2023-12-31 16:00 UTC.
    EXPECT_EQ(NewsArticleTemplate::fill(u"[-kThePTime-]"_s, {}, {}, 1704038400000, {}, QTimeZone::utc()), u"2023.12.31"_s);
}

TEST(NewsArticleTemplateTest, TheShippedTemplateHasTheFourPlaceholdersAndBothBridgeCalls)
{
    const QString page = NewsArticleTemplate::templateText();
    ASSERT_FALSE(page.isEmpty());
    for (const QString& needle : {u"[-kTheTitle-]"_s, u"[-kTheBody-]"_s, u"[-kThePTime-]"_s, u"[-kTheSource-]"_s,
                                  NewsScriptCalls::kImagesOpen, NewsScriptCalls::kArticleOpen})
        EXPECT_TRUE(page.contains(needle)) << needle.toStdString();
}

TEST(NewsScriptCallsTest, APictureCallKeepsWebPicturesAndClampsItsPosition)
{
    const char* pictures = R"json([{"image":"http://h/1.png","desc":"一"},{"image":"https://h/2.png","desc":7},)json"
                           R"json({"image":"javascript:alert(1)"},"x",{"desc":"no image"},{"image":"https://h/3.png"}])json";
    const struct {
        const char* name;
        QByteArray param2;
        std::optional<qint64> index;
    } cases[] = {
        {"3", "3", 2}, {"text \"2\"", "\"2\"", 1}, {"missing", "", 0}, {"0", "0", 0}, {"99", "99", 2},
        {"negative", "-4", 0}, {"a fraction", "1.5", 0}, {"other text", "\"second\"", 0},
        {"past the 64-bit range", "1e300", 0}, {"below it", "-1e300", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = "{\"param1\":" + QByteArray(pictures);
        if (!c.param2.isEmpty())
            text += ",\"param2\":" + c.param2;
        text += "}";
        const auto call = NewsScriptCalls::imagesOpen(json(text.constData()));
        ASSERT_TRUE(call);
        ASSERT_EQ(call->pictures.size(), 3) << "the javascript: picture, a text and an object without image dropped";
        EXPECT_EQ(call->pictures[0].url, u"http://h/1.png"_s);
        EXPECT_EQ(call->pictures[0].desc, u"一"_s);
        EXPECT_FALSE(call->pictures[1].desc) << "a caption that is no text is left out";
        EXPECT_EQ(call->pictures[2].url, u"https://h/3.png"_s);
        EXPECT_EQ(call->photoIndex, c.index);
    }
    for (const char* refused : {R"({"param1":{"image":"http://h/1.png"},"param2":1})", R"({"param2":1})",
                                R"({"param1":[],"param2":1})", R"({"param1":[{"image":"file:///etc/passwd"}]})"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(NewsScriptCalls::imagesOpen(json(refused)));
    }
}

TEST(NewsScriptCallsTest, ALinkedArticleCallNeedsTextTitleDecimalIdAndIntegerCate)
{
    const struct {
        const char* text;
        std::optional<NewsScriptCalls::ArticleOpen> expected;
    } cases[] = {
        {R"({"param1":{"title":"六","aid":"30006","cate":0}})", NewsScriptCalls::ArticleOpen{u"六"_s, u"30006"_s, 0}},
        {R"({"param1":{"title":"图","aid":30012,"cate":1}})", NewsScriptCalls::ArticleOpen{u"图"_s, u"30012"_s, 1}},
        {R"({"param1":{"title":"七","aid":"1","cate":7}})", NewsScriptCalls::ArticleOpen{u"七"_s, u"1"_s, 7}},
        {R"({"param1":{"title":"x","aid":"1","cate":"0"}})", std::nullopt},
        {R"({"param1":{"title":"x","aid":"1 or 1=1","cate":0}})", std::nullopt},
        {R"({"param1":{"title":"x","aid":"-5","cate":0}})", std::nullopt},
        {R"({"param1":{"title":3,"aid":"1","cate":0}})", std::nullopt},
        {R"({"param1":{"title":"x","cate":0}})", std::nullopt},
        {R"({"param1":{"title":"x","aid":1e300,"cate":0}})", std::nullopt},
        {R"({"param1":{"title":"x","aid":"1","cate":-1e300}})", std::nullopt},
        {R"({"param1":{"title":"x","aid":"1","cate":9223372036854775808}})", std::nullopt},
        {R"({"param1":[{"title":"x","aid":"1","cate":0}]})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto call = NewsScriptCalls::articleOpen(json(c.text));
        ASSERT_EQ(call.has_value(), c.expected.has_value());
        if (!call)
            continue;
        EXPECT_EQ(call->title, c.expected->title);
        EXPECT_EQ(call->aid, c.expected->aid);
        EXPECT_EQ(call->cate, c.expected->cate);
    }
}

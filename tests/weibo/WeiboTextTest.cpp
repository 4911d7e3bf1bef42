// Microblog text read into rich-text elements (smileys, then topics, mentions and web links in
// what is left), the mention markup every caller writes, and the HTML forms.
#include "weibo/model/WeiboMarkup.h"
#include "weibo/model/YbQXEntpWeiboV2Friends.h"

#include "uikit/UIFont.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class WeiboTextTest : public ::testing::Test {
protected:
    // The smiley table of the built resources: "小脸" is smiley 0, "小猫" smiley 1.
    static void SetUpTestSuite() { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR)); }
    static void TearDownTestSuite() { platform::Bundle::setMainResourcePath({}); }
};

// One line per element: "text:…", "face:key", "topic:…", "at:id|name", "link:address".
QStringList described(const std::optional<QList<STElementPtr>>& elements)
{
    QStringList lines;
    for (const STElementPtr& element : elements.value_or(QList<STElementPtr>())) {
        switch (element->kind()) {
        case STElement::Kind::WeiboText:
            lines << u"text:"_s + element->text();
            break;
        case STElement::Kind::Face:
            lines << u"face:"_s + std::static_pointer_cast<STFaceElement>(element)->key();
            break;
        case STElement::Kind::Topic: {
            const auto topic = std::static_pointer_cast<STTopicElement>(element);
            EXPECT_EQ(topic->topic, topic->text());
            lines << u"topic:"_s + topic->topic;
            break;
        }
        case STElement::Kind::AtFriend: {
            const auto mention = std::static_pointer_cast<STAtFriendElement>(element);
            lines << u"at:%1|%2"_s.arg(mention->friendId, mention->friendName);
            break;
        }
        case STElement::Kind::Link:
            EXPECT_EQ(element->text(), u"网页链接"_s) << "shown in place of the address";
            lines << u"link:"_s + std::static_pointer_cast<STLinkElement>(element)->linkText;
            break;
        default:
            lines << u"other:"_s + element->text();
        }
    }
    return lines;
}

} // namespace

TEST_F(WeiboTextTest, SplitsSmileysTopicsMentionsAndLinksInTextOrder)
{
    const QString topic42 = u"#"_s + QString(42, u'a') + u"#"_s;
    const QString topic43 = u"#"_s + QString(43, u'a') + u"#"_s;
    struct Case {
        const char* name;
        QString text;
        QStringList elements;
    } const cases[] = {
        {"plain", u"今天很好"_s, {u"text:今天很好"_s}},
        {"topics around a run", u"#topic#text#next#"_s, {u"topic:#topic#"_s, u"text:text"_s, u"topic:#next#"_s}},
        {"a run as long as its offset", u"#ab#1234#ef#"_s, {u"topic:#ab#"_s, u"text:1234"_s, u"topic:#ef#"_s}},
        {"42 characters make a topic", topic42, {u"topic:"_s + topic42}},
        {"43 characters do not", topic43, {u"text:"_s + topic43}},
        {"a full stop is no topic", u"#a.b#"_s, {u"text:#a.b#"_s}},
        {"an at sign is no topic", u"#a@b#"_s, {u"text:#a@b#"_s}},
        {"smiley after text", u"你好[小猫]"_s, {u"text:你好"_s, u"face:1"_s}},
        {"adjacent smileys", u"[小脸][小猫]"_s, {u"face:0"_s, u"face:1"_s}},
        {"a bracketed word stays text", u"看[书名]"_s, {u"text:看[书名]"_s}},
        {"a stray bracket before a smiley", u"[abc [小猫]"_s, {u"text:[abc [小猫]"_s}},
        {"mention, run and link", u"<M 42>@Bob</M> hi http://a.cn/x"_s,
         {u"at:42|@Bob"_s, u"text: hi "_s, u"link:http://a.cn/x"_s}},
        {"links before and after a mention", u"www.a.cn <M 42>@Bob</M> www.b.cn"_s,
         {u"link:www.a.cn"_s, u"text: "_s, u"at:42|@Bob"_s, u"text: "_s, u"link:www.b.cn"_s}},
        {"the id is the first run of 1 to 9", u"<M 0>@Bob1</M>"_s, {u"at:1|@Bob1"_s}},
        {"no digits give no id", u"<M x>@Amy</M>"_s, {u"at:|@Amy"_s}},
        {"a forwarder's prefix keeps its colon", u"<M 7>@Ann:</M> 转发"_s, {u"at:7|@Ann:"_s, u"text: 转发"_s}},
        {"all kinds", u"[小脸]#话题#<M 9>@王刚</M>见 www.example.com"_s,
         {u"face:0"_s, u"topic:#话题#"_s, u"at:9|@王刚"_s, u"text:见 "_s, u"link:www.example.com"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(described(YbQXEntpWeiboV2Friends::parseWeiboTopicMessage(c.text, false)), c.elements);
    }
}

TEST_F(WeiboTextTest, LongArticlesEndInContinueReading)
{
    EXPECT_FALSE(YbQXEntpWeiboV2Friends::parseWeiboTopicMessage({}, true)) << "an empty text gives no list at all";
    EXPECT_FALSE(YbQXEntpWeiboV2Friends::parseWeiboTopicMessage({}, false));
    const auto elements = YbQXEntpWeiboV2Friends::parseWeiboTopicMessage(u"#长文#"_s, true);
    EXPECT_EQ(described(elements), (QStringList{u"topic:#长文#"_s, u"text:继续阅读"_s}));
    const auto& attributes = elements->last()->subElementAttributes();
    ASSERT_TRUE(attributes && attributes->size() == 1);
    EXPECT_EQ(attributes->first()->textColor, QColor(u"#338cca"_s));
    EXPECT_EQ(attributes->first()->font, UIFont::fontWithName(u"Helvetica"_s, 14));
    EXPECT_EQ(attributes->first()->range.length, 4);
}

TEST_F(WeiboTextTest, LinkRunsCarryTheirColourSpacingAndFont)
{
    const auto elements = YbQXEntpWeiboV2Friends::parseWeiboTopicMessage(u"#ab#<M 3>@Li</M>www.a.cn[小猫]"_s, false);
    ASSERT_EQ(elements->size(), 4);
    struct Expected {
        qsizetype length;
        bool hasFont;
    } const expected[] = {{4, false}, {3, false}, {4, true}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& attributes = elements->at(i)->subElementAttributes();
        ASSERT_TRUE(attributes && attributes->size() == 1);
        const STElementAttributePtr& attribute = attributes->first();
        EXPECT_EQ(attribute->textColor, QColor(u"#338cca"_s));
        EXPECT_EQ(attribute->minimunLineSpacing, 6);
        EXPECT_EQ(attribute->maximunLineSpacing, 6);
        EXPECT_EQ(attribute->range.location, 0);
        EXPECT_EQ(attribute->range.length, expected[i].length);
        EXPECT_EQ(attribute->font.has_value(), expected[i].hasFont);
    }
    EXPECT_FALSE(elements->at(3)->subElementAttributes()) << "a smiley carries no attribute";
}

TEST_F(WeiboTextTest, StepsGiveNoListForAnEmptyText)
{
    EXPECT_FALSE(YbQXEntpWeiboV2Friends::separateFaceElements({}));
    EXPECT_FALSE(YbQXEntpWeiboV2Friends::separateTopicElements({}));
    EXPECT_FALSE(YbQXEntpWeiboV2Friends::separateAtElements({}));
    EXPECT_FALSE(YbQXEntpWeiboV2Friends::separateUrlLinkElements({}));
    EXPECT_EQ(described(YbQXEntpWeiboV2Friends::separateTopicElements(u"x#a#"_s)), (QStringList{u"text:x"_s, u"topic:#a#"_s}));
}

TEST_F(WeiboTextTest, MentionMarkupKeepsNamesFromAddingMarkup)
{
    struct Case {
        QString name;
        QString mention;
        QString prefix;
    } const cases[] = {
        {u"Bob"_s, u"<M 42>@Bob</M>"_s, u"<M 42>@Bob:</M> "_s},
        {u"<b>x"_s, u"<M 42>@bx</M>"_s, u"<M 42>@bx:</M> "_s},
        {u"a</M><M 1>@z"_s, u"<M 42>@a/MM 1@z</M>"_s, u"<M 42>@a/MM 1@z:</M> "_s},
        {u"%1 王"_s, u"<M 42>@%1 王</M>"_s, u"<M 42>@%1 王:</M> "_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(weibo_markup::mention(42, c.name), c.mention);
        EXPECT_EQ(weibo_markup::forwardPrefix(42, c.name), c.prefix);
        EXPECT_EQ(described(YbQXEntpWeiboV2Friends::separateAtElements(c.prefix)).size(), 2)
            << "one mention and the blank";
    }
}

TEST_F(WeiboTextTest, HtmlFormsLinkTopicsAndMentionsAndEscapeTheRest)
{
    struct Case {
        const char* name;
        QString text;
        QString html;
    } const cases[] = {
        {"topic", u"看#话题#吧"_s, u"看<a href=\"index.php?mod=tag&code=#话题#\">#话题#</a> 吧"_s},
        {"mention", u"<M 123>@Ann</M> 好"_s, u"<a href=\"index.php?mod=123\">@Ann</a> 好"_s},
        {"markup characters of the text", u"a<b & \"c\">"_s, u"a&lt;b &amp; &quot;c&quot;&gt;"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto topic = std::make_shared<YbQXEntpWeiboV2Topic>();
        topic->content = c.text;
        EXPECT_EQ(YbQXEntpWeiboV2Friends::changeWeiboTopicMessage(topic)->content, c.html);
        auto reply = std::make_shared<YbQXEntpWeiboV2Reply>();
        reply->content = c.text;
        EXPECT_EQ(YbQXEntpWeiboV2Friends::changeWeiboReplyMessage(reply)->content, c.html);
    }
}

TEST_F(WeiboTextTest, HtmlFormOfATopicRewritesItsArticleOnlyWhenItHasCharacters)
{
    auto topic = std::make_shared<YbQXEntpWeiboV2Topic>();
    topic->content = u"#a#"_s;
    topic->article = u""_s;
    YbQXEntpWeiboV2Friends::changeWeiboTopicMessage(topic);
    EXPECT_EQ(topic->article, u""_s);
    topic->article = u"见 http://a.cn"_s;
    YbQXEntpWeiboV2Friends::changeWeiboTopicMessage(topic);
    EXPECT_EQ(topic->article, u"见 <a href=\"http://a.cn\">http://a.cn</a>"_s);
}

TEST_F(WeiboTextTest, MentionHelpersFollowTheirOwnRules)
{
    EXPECT_EQ(YbQXEntpWeiboV2Friends::deCodeServerMegAtHelp(u"&lt;M 5&gt;@Li&lt;/M&gt;"_s),
              u"<a href=\"index.php?mod=5\">@Li</a>"_s);
    EXPECT_TRUE(YbQXEntpWeiboV2Friends::deCodeServerMegAtHelp({}).isNull());
    EXPECT_EQ(YbQXEntpWeiboV2Friends::deCodeServerMegAt({}), u""_s);
    EXPECT_FALSE(YbQXEntpWeiboV2Friends::deCodeServerMegAt({}).isNull());
    EXPECT_TRUE(YbQXEntpWeiboV2Friends::deCodeServerMegTopic({}).isNull());
    EXPECT_EQ(YbQXEntpWeiboV2Friends::deCodeServerMegTopic(u"#a##b#"_s),
              u"<a href=\"index.php?mod=tag&code=#a#\">#a#</a> <a href=\"index.php?mod=tag&code=#b#\">#b#</a> "_s);
}

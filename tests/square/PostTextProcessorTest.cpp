// The square's text markup read into rich-text elements (smileys, then mentions, then links)
// and the weighted cut of one-line displays.
#include "square/model/SquarePostCommentProcessor.h"

#include "uikit/UIFont.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PostTextProcessorTest : public ::testing::Test {
protected:
    // The smiley table of the built resources: "小脸" is smiley 0, "小猫" smiley 1.
    static void SetUpTestSuite() { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR)); }
    static void TearDownTestSuite() { platform::Bundle::setMainResourcePath({}); }
};

// One line per element: "text:…", "face:key", "at:id|shown", "link:address".
QStringList described(const QList<STElementPtr>& elements)
{
    QStringList lines;
    for (const STElementPtr& element : elements) {
        switch (element->kind()) {
        case STElement::Kind::WeiboText:
            lines << u"text:"_s + element->text();
            break;
        case STElement::Kind::Face:
            lines << u"face:"_s + std::static_pointer_cast<STFaceElement>(element)->key();
            break;
        case STElement::Kind::AtFriend: {
            const auto mention = std::static_pointer_cast<STAtFriendElement>(element);
            lines << u"at:%1|%2"_s.arg(mention->friendId, mention->text());
            break;
        }
        case STElement::Kind::Link:
            lines << u"link:"_s + std::static_pointer_cast<STLinkElement>(element)->linkText;
            break;
        default:
            lines << u"other:"_s + element->text();
        }
    }
    return lines;
}

} // namespace

TEST_F(PostTextProcessorTest, SmileysThenMentionsThenLinksInTextOrder)
{
    struct Case {
        const char* name;
        QString text;
        QStringList elements;
    } const cases[] = {
        {"empty", u""_s, {}},
        {"plain", u"今天 #话题# 很好"_s, {u"text:今天 #话题# 很好"_s}},
        {"smiley after text", u"你好[小猫]"_s, {u"text:你好"_s, u"face:1"_s}},
        {"back-to-back smileys", u"[小脸][小猫]"_s, {u"face:0"_s, u"face:1"_s}},
        {"bracketed non-smiley stays in the text", u"看[书名][小猫]!"_s, {u"text:看[书名]"_s, u"face:1"_s, u"text:!"_s}},
        {"a refused match holding a smiley's text", u"[x[小猫]"_s, {u"text:[x[小猫]"_s}},
        {"composer mention", u"<M 42>@Lee</M> 你好"_s, {u"at:42|@Lee"_s, u"text: 你好"_s}},
        {"reply-row mention", u"<M 42>Lee</M>:ok  "_s, {u"at:42|Lee"_s, u"text::ok  "_s}},
        {"tag without a 1-9 digit", u"<M 0>@user42</M>"_s, {u"at:|@user42"_s}},
        {"tag without digits", u"<M x>@Amy</M>"_s, {u"at:|@Amy"_s}},
        {"smiley inside a mention's name", u"<M 7>@a[小猫]b</M>"_s, {u"text:<M 7>@a"_s, u"face:1"_s, u"text:b</M>"_s}},
        {"address inside a mention's name", u"<M 7>@www.example.com</M>"_s, {u"at:7|@www.example.com"_s}},
        {"address in text", u"看 https://example.com/a?b=1 吧"_s,
         {u"text:看 "_s, u"link:https://example.com/a?b=1"_s, u"text: 吧"_s}},
        {"e-mail is no web address", u"写信 a@example.com"_s, {u"text:写信 a@example.com"_s}},
        {"all three", u"[小脸]<M 9>@王刚</M>见 www.example.com"_s,
         {u"face:0"_s, u"at:9|@王刚"_s, u"text:见 "_s, u"link:www.example.com"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(described(SquarePostCommentProcessor::parsePostComment(c.text)), c.elements);
    }
}

TEST_F(PostTextProcessorTest, MentionsAndLinksCarryTheirColourSpacingAndTitle)
{
    const QList<STElementPtr> elements = SquarePostCommentProcessor::parsePostComment(u"<M 42>@Lee</M>https://a.example.com"_s);
    ASSERT_EQ(elements.size(), 2);
    const auto& mentionAttributes = elements[0]->subElementAttributes();
    ASSERT_TRUE(mentionAttributes && mentionAttributes->size() == 1);
    const STElementAttributePtr& mention = mentionAttributes->first();
    EXPECT_EQ(mention->textColor, QColor(u"#338cca"_s));
    EXPECT_EQ(mention->minimunLineSpacing, 6);
    EXPECT_EQ(mention->maximunLineSpacing, 6);
    EXPECT_EQ(mention->range.length, 4) << "over \"@Lee\"";
    EXPECT_FALSE(mention->font);

    ASSERT_EQ(elements[1]->kind(), STElement::Kind::Link);
    EXPECT_EQ(elements[1]->text(), u"网页链接"_s) << "shown in place of the address";
    const auto& linkAttributes = elements[1]->subElementAttributes();
    ASSERT_TRUE(linkAttributes && linkAttributes->size() == 1);
    const STElementAttributePtr& link = linkAttributes->first();
    ASSERT_TRUE(link->font);
    // Helvetica where it is installed, else the system face, at 14 points.
    EXPECT_EQ(*link->font, UIFont::fontWithName(u"Helvetica"_s, 14));
    EXPECT_EQ(UIFont::pointSize(*link->font), 14);
    EXPECT_EQ(link->textColor, QColor(u"#338cca"_s));
    EXPECT_EQ(link->range.location, 0);
    EXPECT_EQ(link->range.length, 4);
}

TEST_F(PostTextProcessorTest, StepsGiveNothingForAnEmptyText)
{
    EXPECT_TRUE(SquarePostCommentProcessor::separateFaceElements({}).isEmpty());
    EXPECT_TRUE(SquarePostCommentProcessor::separateTopicElements({}).isEmpty());
    EXPECT_TRUE(SquarePostCommentProcessor::separateAtElements({}).isEmpty());
    EXPECT_TRUE(SquarePostCommentProcessor::separateUrlLinkElements({}).isEmpty());
    EXPECT_EQ(described(SquarePostCommentProcessor::separateTopicElements(u"#a#"_s)), QStringList{u"text:#a#"_s});
}

TEST_F(PostTextProcessorTest, CutsAtTheWeightedLength)
{
    const QString ascii40(40, u'a');
    const QString chinese30 = QString(30, QChar(0x4E2D));
    struct Case {
        const char* name;
        QString text;
        quint64 limit;
        QString kept;
    } const cases[] = {
        {"40 ASCII kept whole", ascii40, 40, ascii40},
        {"41 ASCII cut to 40", ascii40 + u"b"_s, 40, ascii40},
        {"30 Chinese cut to 20", chinese30, 40, chinese30.left(20)},
        {"39 ASCII and a Chinese whole at 41", QString(39, u'a') + u"中"_s, 40, QString(39, u'a') + u"中"_s},
        {"a blank weighs 1 wherever it stands", u"中 \t中文字"_s, 6, u"中 \t中"_s},
        {"below the limit whole", u"短"_s, 40, u"短"_s},
        {"limit 0 keeps the first unit", u"abc"_s, 0, u"a"_s},
        {"empty", u""_s, 40, u""_s},
        {"a surrogate pair is never split", u"😀😀"_s, 2, u"😀"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SquarePostCommentProcessor::cutOutContent(c.text, c.limit), c.kept);
    }
}

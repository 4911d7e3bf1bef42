// The content base (the weak parent, the row-height cache) and the text contents: plain text,
// rich text from decoded parts or from a record, secret love, flower greetings and application
// texts.
#include "ContentTestSupport.h"
#include "MessageTestEnvironment.h"

#include "message/ChatMsgProcess.h"
#include "message/GroupMsg.h"
#include "message/content/MessageContentAppMsg.h"
#include "message/content/MessageContentSecretLove.h"
#include "message/content/MessageContentSendFlowerNormal.h"
#include "message/content/MessageContentText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using content_test::describe;
using content_test::smileyToken;

namespace {

class MessageContentTextTest : public MessageTestEnvironment {};

TEST_F(MessageContentTextTest, TheParentIsAWeakBackReference)
{
    auto record = std::make_shared<ChatMsg>();
    const auto content = MessageContentPlainText::parserMessageContent(u"hi"_s);
    EXPECT_EQ(content->parentMessage(), nullptr);
    content->setParentMessage(record);
    record->content = content;
    EXPECT_EQ(content->parentMessage(), record);

    const std::weak_ptr<ChatMsg> watch = record;
    record.reset();
    EXPECT_TRUE(watch.expired()) << "the content kept its record alive";
    EXPECT_EQ(content->parentMessage(), nullptr);
}

TEST_F(MessageContentTextTest, CellsReuseTheCachedHeightUntilItIsStale)
{
    const struct {
        const char* name;
        double cached;
        bool stale;
        double answer;
        bool measured;
    } cases[] = {
        {"never measured", 0, false, 80, true},
        {"cached", 44, false, 44, false},
        {"cached but stale", 44, true, 80, true},
        {"stale before the first measure", 0, true, 80, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageContentPlainText content;
        content.setCellHeight(c.cached);
        content.setNeedRecalculateHeight(c.stale);
        int measures = 0;
        EXPECT_EQ(content.heightForCell([&] {
            ++measures;
            return 80.0;
        }),
                  c.answer);
        EXPECT_EQ(measures, c.measured ? 1 : 0);
        EXPECT_EQ(content.cellHeight(), c.answer);
        EXPECT_FALSE(content.needRecalculateHeight());
    }
}

TEST_F(MessageContentTextTest, RichTextComesFromDecodedPartsOrAOneToOneRecord)
{
    const auto fromParts = MessageContentRichText::parserMessageContent(QStringList{u"a<b"_s, u"{:k.jpg:}"_s});
    EXPECT_EQ(fromParts->decodeMessageArray, (QStringList{u"a<b"_s, u"{:k.jpg:}"_s}));
    EXPECT_EQ(fromParts->decodeHtmlText,
              u"a&lt;b<a href=\"{:k.jpg:}\"><img src=\"image://{:k.jpg:}\"/></a>"_s);

    auto chat = std::make_shared<ChatMsg>();
    chat->appId = 9;
    chat->appCode = u"x"_s;
    chat->decodeText = u"抽奖结果"_s;
    const auto fromRecord = MessageContentRichText::parserMessageContent(MsgBasePtr(chat));
    ASSERT_TRUE(fromRecord);
    EXPECT_TRUE(fromRecord->decodeMessageArray.isEmpty());
    EXPECT_EQ(fromRecord->document, nullptr);
    EXPECT_EQ(fromRecord->decodeHtmlText, u"抽奖结果"_s);

    EXPECT_EQ(MessageContentRichText::parserMessageContent(MsgBasePtr(std::make_shared<GroupMsg>())), nullptr);
    EXPECT_EQ(MessageContentRichText::parserMessageContent(MsgBasePtr()), nullptr);
}

TEST_F(MessageContentTextTest, PicturesAreFoundByKey)
{
    MessageContentRichText content;
    content.pictures = {u"a.jpg"_s, u"b.gif"_s, u"a.jpg"_s};
    EXPECT_EQ(content.indexOfPictures(u"a.jpg"_s), 0);
    EXPECT_EQ(content.indexOfPictures(u"b.gif"_s), 1);
    EXPECT_EQ(content.indexOfPictures(u"B.GIF"_s), MessageContentRichText::kNotFound);
    EXPECT_EQ(MessageContentRichText::kNotFound, std::numeric_limits<qint64>::max());
}

TEST_F(MessageContentTextTest, SecretLoveDropsThePictureMarksAndAddsTheDemoPicture)
{
    const QString demo = u"I:set_secretLove_demo.png"_s;
    const struct {
        const char* name;
        QString text;
        QString elements;
    } cases[] = {
        {"marks between words", u"我@picture喜欢 @picture你"_s, u"T:我喜欢 你|"_s + demo},
        {"smileys", u"@picture想你"_s + smileyToken(1) + u"@picture"_s, u"T:想你|F:1|T:|"_s + demo},
        {"a mark alone", u"@picture"_s, u"T:|"_s + demo},
        {"empty", u""_s, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto content = MessageContentSecretLove::parserMessageWithContent(c.text);
        EXPECT_EQ(describe(content->document), c.elements);
    }
}

TEST_F(MessageContentTextTest, OnlyPlainTextElementsLoseTheRemovedText)
{
    const QList<STElementPtr> elements{std::make_shared<STTextElement>(u"a@pb"_s),
                                       std::make_shared<STWeiboTextElement>(u"a@pb"_s),
                                       std::make_shared<STElement>()};
    elements[2]->setText(u"@p"_s);
    const QList<STElementPtr> result = MessageContentSecretLove::removeStringInElements(elements, u"@p"_s);
    EXPECT_EQ(result, elements);
    EXPECT_EQ(elements[0]->text(), u"ab"_s);
    EXPECT_EQ(elements[1]->text(), u"a@pb"_s);
    EXPECT_EQ(elements[2]->text(), u"@p"_s);
    EXPECT_EQ(MessageContentSecretLove::removeStringInElements(elements, QString()), elements);
}

TEST_F(MessageContentTextTest, FlowerGreetingsAndApplicationTextsKeepTheirSmileys)
{
    const struct {
        const char* name;
        QVariantMap body;
        qint64 type;
        QString elements;
    } cases[] = {
        {"no type", {{u"content"_s, QVariant(u"送你"_s + smileyToken(2))}}, 0, u"T:送你|F:2"_s},
        {"type as a number", {{u"type"_s, 3}, {u"content"_s, u"花"_s}}, 3, u"T:花"_s},
        {"type as text", {{u"type"_s, u"4"_s}, {u"content"_s, u"花"_s}}, 4, u"T:花"_s},
        {"null members", {{u"type"_s, QVariant::fromValue(nullptr)}, {u"content"_s, QVariant::fromValue(nullptr)}}, 0,
         u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto flower = MessageContentSendFlowerNormal::parserMessageWithContent(c.body);
        EXPECT_EQ(flower->type, c.type);
        EXPECT_EQ(describe(flower->document), c.elements);
    }
    const auto application = MessageContentAppMsg::parserMessageWithContent(smileyToken(0) + u"中奖了"_s);
    EXPECT_EQ(describe(application->document), u"T:|F:0|T:中奖了"_s);
}

} // namespace

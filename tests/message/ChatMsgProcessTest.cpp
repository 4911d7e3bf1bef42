// The chat markup codec: encoding typed text, decoding markup (also hostile markup from peers)
// into display texts and contents, the entry readers and the smiley routines of text views.
#include "MessageTestEnvironment.h"

#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentDynamic.h"
#include "message/content/MessageContentMedia.h"
#include "message/content/MessageContentText.h"

#include "richtext/ImageManager.h"

#include "uikit/UITextView.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using namespace ChatMsgProcess;

QString smileyName(int id)
{
    return ImageManager::instance().smileyNameForId(id);
}

// "[name]" of a smiley id.
QString token(int id)
{
    return u'[' + smileyName(id) + u']';
}

QString withFormat(const QString& text)
{
    return text + kFormatSegment;
}

const char* kindOf(const MessageContentPtr& content)
{
    if (!content)
        return "none";
    if (std::dynamic_pointer_cast<MessageContentPlainText>(content))
        return "plain";
    if (std::dynamic_pointer_cast<MessageContentRichText>(content))
        return "rich";
    if (std::dynamic_pointer_cast<MessageContentPicture>(content))
        return "picture";
    if (std::dynamic_pointer_cast<MessageContentGif>(content))
        return "gif";
    if (std::dynamic_pointer_cast<MessageContentCat>(content))
        return "cat";
    return "other";
}

class ChatMsgProcessTest : public MessageTestEnvironment {};

TEST_F(ChatMsgProcessTest, TypedTextEncodesToMarkup)
{
    const struct {
        const char* name;
        QString typed;
        QString markup;
    } cases[] = {
        {"two letters and a smiley at 2", u"ab"_s + token(0), withFormat(u"ab &<img>*257:2:0<img>&"_s)},
        {"an unknown name before a known one counts its characters", u"[未知]"_s + token(1),
         withFormat(u"[未知] &<img>*257:4:1<img>&"_s)},
        {"a later [ inside brackets still starts a smiley", u"[["_s + smileyName(0) + u"]x"_s,
         withFormat(u"[ x&<img>*257:1:0<img>&"_s)},
        {"an open [ stays text", u"a[b"_s, withFormat(u"a[b"_s)},
        {"a sticker request", u"extsmiley:285"_s, withFormat(u" &<img>*257:0:285<img>&"_s)},
        {"text around a request is dropped", u"xy extsmiley:1120"_s, withFormat(u" &<img>*257:0:1120<img>&"_s)},
        {"nothing", QString(), kFormatSegment},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encodeMsg(c.typed), c.markup) << c.name;
    EXPECT_EQ(encodeImg(u"_Vexo_ip_ab.jpg"_s), withFormat(u" &<img>*256:0:_Vexo_ip_ab.jpg<img>&"_s));
}

TEST_F(ChatMsgProcessTest, MarkupDecodesToDisplayTextAndContent)
{
    const struct {
        const char* name;
        QString markup;
        QString display;
        const char* kind;
    } cases[] = {
        {"letters and a smiley", encodeMsg(u"ab"_s + token(0)), u"ab"_s + token(0), "rich"},
        {"a jpg picture alone", encodeImg(u"k.jpg"_s), u"[图片]"_s, "picture"},
        {"a GIF picture alone", encodeImg(u"k.GIF"_s), u"[图片]"_s, "gif"},
        {"sticker 285 alone", encodeMsg(u"extsmiley:285"_s), token(285), "cat"},
        {"sticker 1120 alone", encodeMsg(u"extsmiley:1120"_s), token(1120), "cat"},
        {"sticker 285 and one letter", withFormat(u"a &<img>*257:1:285<img>&"_s), u"a"_s + token(285), "rich"},
        {"a URL", encodeMsg(u"看 http://example.edu/a"_s), u"看 http://example.edu/a"_s, "rich"},
        {"a bare domain", encodeMsg(u"去 example.com 看"_s), u"去 example.com 看"_s, "rich"},
        {"five digits", encodeMsg(u"房间12345"_s), u"房间12345"_s, "rich"},
        {"four digits are text", encodeMsg(u"房间1234"_s), u"房间1234"_s, "plain"},
        {"an entry at the body's length is skipped", withFormat(u"ab&<img>*257:2:0<img>&"_s), u"ab"_s, "plain"},
        {"line breaks before the segments", u"hi \n&<img>*257:2:0<img>&\n"_s + kFormatSegment, u"hi"_s + token(0),
         "rich"},
        {"a smiley alone", encodeMsg(token(3)), token(3), "rich"},
    };
    for (const auto& c : cases) {
        const auto [display, content] = parseContentText(c.markup);
        EXPECT_EQ(display, c.display) << c.name;
        EXPECT_STREQ(kindOf(content), c.kind) << c.name;
    }
}

TEST_F(ChatMsgProcessTest, HostileMarkupNeverReadsPastTheBody)
{
    const struct {
        const char* name;
        QString markup;
        QString display;
    } cases[] = {
        {"negative position", withFormat(u"ab&<img>*257:-1:0<img>&"_s), u"ab"_s},
        {"position past 32 bits", withFormat(u"ab&<img>*257:4294967295:0*257:99999999999:0<img>&"_s), u"ab"_s},
        {"the largest position", withFormat(u"ab&<img>*257:9223372036854775807:0<img>&"_s), u"ab"_s},
        {"the smallest position after an entry", withFormat(u"ab&<img>*257:0:0*257:-9223372036854775808:0<img>&"_s),
         token(0) + u"b"_s},
        {"entries without three fields", withFormat(u"ab&<img>*256:1*257:1:0:9*:::*<img>&"_s), u"ab"_s},
        {"not numbers", withFormat(u"ab&<img>*x:1:0*257:y:0<img>&"_s), u"ab"_s},
        {"descending positions: the second is skipped", withFormat(u"abc&<img>*257:2:0*257:1:1<img>&"_s),
         u"ab"_s + token(0)},
        {"an unclosed picture segment stays text", u"ab&<img>*257:0:0"_s + kFormatSegment, u"ab&<img>*257:0:0"_s},
        {"segments only", u"&<img><img>&"_s + kFormatSegment, QString()},
        {"a format segment without its end", u"x&<fmt>4278"_s, u"x&<fmt>4278"_s},
        {"an empty smiley id", withFormat(u"a b&<img>*257:1:<img>&"_s), u"a[表情]b"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseContentText(c.markup).first, c.display) << c.name;
}

TEST_F(ChatMsgProcessTest, RecordsDecodeByKind)
{
    const struct {
        const char* name;
        quint32 type;
        quint32 subType;
        QString text;
        QString display;
        const char* kind;
        bool decoded;
    } cases[] = {
        {"chat text", 0, 1, encodeMsg(u"你好"_s), u"你好"_s, "plain", true},
        {"chat without text", 0, 1, QString(), QString(), "none", true},
        {"voice", 0, 5, encodeAudio(u"k1"_s, 7, 3, 100), u"[语音]"_s, "other", true},
        {"file", 0, 4, u"{}"_s, u"[文件]"_s, "other", true},
        {"folder", 0, 7, u"{}"_s, u"[文件夹]"_s, "other", true},
        {"significance notice", 195, 3, u"升职了"_s, u"升职了"_s, "none", true},
        {"microblog significance", 195, 11, u"{}"_s, u"前"_s, "other", true},
        {"application message naming no application", 100, 1, u"{\"a\":1}"_s, QString(), "rich", true},
        {"unknown kind", 0, 9, u"x"_s, u"前"_s, "none", false},
    };
    for (const auto& c : cases) {
        auto record = std::make_shared<ChatMsg>();
        record->type = c.type;
        record->subType = c.subType;
        record->text = c.text;
        record->decodeText = u"前"_s;
        EXPECT_EQ(decodeMessageContent(record), c.decoded) << c.name;
        EXPECT_EQ(record->decodeText, c.display) << c.name;
        EXPECT_STREQ(kindOf(record->content), c.kind) << c.name;
        if (record->content) {
            EXPECT_EQ(record->content->parentMessage(), record) << c.name;
        }
    }
    auto voice = std::make_shared<ChatMsg>();
    voice->subType = 5;
    voice->text = encodeAudio(u"k1"_s, 18446744073709551615ULL, 3, 5000000000ULL);
    ASSERT_TRUE(decodeMessageContent(voice));
    const auto audio = std::dynamic_pointer_cast<MessageContentAudio>(voice->content);
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->owner, u"18446744073709551615"_s);
    // A duration below 1000 is in seconds.
    EXPECT_EQ(audio->duration, 3000.0);
    EXPECT_EQ(audio->length, 5000000000.0);
}

TEST_F(ChatMsgProcessTest, RichContentKeepsPartsPicturesAndElements)
{
    const QString markup = withFormat(u"a  b&<img>*256:1:p.jpg*257:2:0<img>&"_s);
    const auto content = std::dynamic_pointer_cast<MessageContentRichText>(parseContentText(markup).second);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->decodeMessageArray, (QStringList{u"a"_s, u"{:p.jpg:}"_s, u"<:0:>"_s, u"b"_s}));
    EXPECT_EQ(content->pictures, QStringList{u"p.jpg"_s});
    ASSERT_EQ(content->decodeElements.size(), 4);
    ASSERT_TRUE(content->document);
    EXPECT_EQ(content->document->childElements().size(), 4);
    const auto picture = std::static_pointer_cast<STImageElement>(content->decodeElements.at(1));
    EXPECT_EQ(picture->kind(), STElement::Kind::Image);
    EXPECT_EQ(picture->maxSize(), QSizeF(120, 120));
    EXPECT_EQ(content->decodeElements.at(2)->kind(), STElement::Kind::Face);

    ChatMsg record;
    record.text = markup;
    EXPECT_EQ(decodeMsg(record), content->decodeMessageArray);
    record.text.clear();
    EXPECT_TRUE(decodeMsg(record).isEmpty());
}

TEST_F(ChatMsgProcessTest, EntryReaders)
{
    ChatMsg record;
    record.text = withFormat(u"  &<img>*256:0:a.jpg*258:1:b.png*257:2:285<img>&&<imgsize>1:2<imgsize>&"_s);
    EXPECT_EQ(decodeMsgPics(record.text), (QStringList{u"a.jpg"_s, u"b.png"_s}));
    EXPECT_EQ(getImagesInfoFromMsg(record), (QStringList{u"256:0:a.jpg"_s, u"258:1:b.png"_s}));
    EXPECT_TRUE(isExtSmileyForMsg(record));
    record.text = encodeMsg(token(0));
    EXPECT_FALSE(isExtSmileyForMsg(record));

    const struct {
        QString text;
        std::optional<QString> key;
    } keys[] = {
        {encodeImg(u"k.jpg"_s), u"k.jpg"_s},
        {u" &<IMG>*256:0:K.JPG<IMG>&"_s, u"K.JPG"_s},
        {u"hello"_s, std::nullopt},
        {u" &<img>*256:0:"_s, std::nullopt},
        {u" &<img>*256:0:k.jpg"_s, std::nullopt},
    };
    for (const auto& k : keys)
        EXPECT_EQ(decodeImgName(k.text), k.key) << k.text.toStdString();

    EXPECT_EQ(findMidString(u"a&<x> inner<y>&b"_s, u"&<x>"_s, u"<y>&"_s), u"inner"_s);
    EXPECT_EQ(findMidString(u"abc"_s, u"&<x>"_s, u"<y>&"_s), QString());
    EXPECT_EQ(findMidString(u"a&<x>rest"_s, u"&<x>"_s, u"<y>&"_s), u"rest"_s);
}

TEST_F(ChatMsgProcessTest, VoiceJsonUpdatesKeepTheOtherMembers)
{
    const QString voice = encodeAudio(u"k"_s, 42, 7, 9000000000ULL);
    const std::optional<QString> updated = updateAudioMsgOfDuration(voice, 9);
    ASSERT_TRUE(updated);
    EXPECT_TRUE(updated->contains(u"\"duration\":9"_s));
    EXPECT_TRUE(updated->contains(u"\"owner\":\"42\""_s));
    EXPECT_TRUE(updated->contains(u"\"length\":9000000000"_s));
    EXPECT_TRUE(updateAudioMsgOfLength(voice, 1)->contains(u"\"length\":1"_s));
    EXPECT_FALSE(updateAudioMsgOfKey(u"not json"_s, u"k"_s));
    EXPECT_FALSE(updateAudioMsgOfKey(u"[1]"_s, u"k"_s));
}

TEST_F(ChatMsgProcessTest, SmileyTokensOfPlainTextBecomeElements)
{
    const QList<STElementPtr> elements = separateFaceElements(u"hi"_s + token(0) + u"yo[未知]"_s + token(1));
    ASSERT_EQ(elements.size(), 4);
    EXPECT_EQ(std::static_pointer_cast<STTextElement>(elements[0])->text(), u"hi"_s);
    EXPECT_EQ(std::static_pointer_cast<STFaceElement>(elements[1])->key(), u"0"_s);
    EXPECT_EQ(std::static_pointer_cast<STTextElement>(elements[2])->text(), u"yo[未知]"_s);
    EXPECT_EQ(std::static_pointer_cast<STFaceElement>(elements[3])->key(), u"1"_s);
    EXPECT_TRUE(separateFaceElements(QString()).isEmpty());
    const QList<STElementPtr> plain = separateFaceElements(u"[没有]"_s);
    ASSERT_EQ(plain.size(), 1);
    EXPECT_EQ(std::static_pointer_cast<STTextElement>(plain[0])->text(), u"[没有]"_s);
}

TEST_F(ChatMsgProcessTest, DeletingTheBracketOfASmileyTokenDeletesTheToken)
{
    const struct {
        const char* name;
        QString backup;
        QString afterEdit;
        qsizetype caret;
        QString text;
        qsizetype caretAfter;
    } cases[] = {
        {"a smiley at the end", u"ab"_s + token(0), u"ab["_s + smileyName(0), 3 + smileyName(0).size(), u"ab"_s, 2},
        {"a smiley in the middle", token(1) + u"cd"_s, u"["_s + smileyName(1) + u"cd"_s, 1 + smileyName(1).size(), u"cd"_s, 0},
        {"a word that names no smiley", u"ab[word]"_s, u"ab[word"_s, 7, u"ab[word"_s, 7},
        {"another character deleted", u"ab"_s + token(0) + u"c"_s, u"ab"_s + token(0), 4 + smileyName(0).size(),
         u"ab"_s + token(0), 4 + smileyName(0).size()},
    };
    for (const auto& c : cases) {
        UITextView view;
        view.setText(c.afterEdit);
        view.setSelectedRange(NSRange{c.caret, 0});
        processDeleteSmilelyToTextView(view, c.backup);
        EXPECT_EQ(view.text(), c.text) << c.name;
        EXPECT_EQ(view.selectedRange().location, c.caretAfter) << c.name;
    }
    EXPECT_EQ(findChar(u'[', u"[ab["_s, 0), std::make_pair(qsizetype(0), qsizetype(1)));
    EXPECT_EQ(findChar(u'[', u"a[b"_s, 0), std::make_pair(qsizetype(-1), qsizetype(0)));
    EXPECT_EQ(findChar(u'[', u"ab[c"_s, 3), std::make_pair(qsizetype(2), qsizetype(1)));
    EXPECT_EQ(findChar(u'[', u"ab[c"_s, 40), std::make_pair(qsizetype(2), qsizetype(1)));
}

TEST_F(ChatMsgProcessTest, Predicates)
{
    EXPECT_TRUE(isTextMessage(1));
    EXPECT_FALSE(isTextMessage(5));
    EXPECT_TRUE(isAudioMessage(5));
    EXPECT_TRUE(isFileMessage(4));
    EXPECT_TRUE(isFileMessage(7));
    EXPECT_FALSE(isFileMessage(5));
    EXPECT_TRUE(isDynamicMsg(11));
    for (const quint32 type : {1u, 3u, 4u, 65u})
        EXPECT_TRUE(isSysMsg(type)) << type;
    EXPECT_FALSE(isSysMsg(2));
    EXPECT_TRUE(isGroupSysMsg(10001));
    EXPECT_TRUE(isGroupSysMsg(10009));
    EXPECT_FALSE(isGroupSysMsg(10010));
    EXPECT_TRUE(isAppMsg(100));
    EXPECT_TRUE(isAppMsg(101));
    EXPECT_FALSE(isAppMsg(200));
    EXPECT_TRUE(isHeadLineMsg(u"17-u"_s, 17));
    EXPECT_FALSE(isHeadLineMsg(u"17-d3-u"_s, 17));
    EXPECT_TRUE(isContainPhoneNumber(u"call 123-456-7890"_s));
    EXPECT_FALSE(isContainLink(u"no link here"_s));
    EXPECT_TRUE(isContainLink(u"mail a@b.edu"_s));
}

} // namespace

// The XML documents of public-service messages: every received type read into its content
// item, the written types, and the cutting of typed text into runs and smileys.
#include "public_service/xml/PublicSrvParser.h"

#include "im/model/IMPublicSrvContents.h"
#include "richtext/ImageManager.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"

#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

using namespace im;

namespace {

QString shown(const IMText& text)
{
    return text ? *text : QStringLiteral("-");
}

// A content item as one line, so a table can state what each document must give.
QString describe(const IMGroupN2CMsgContentPtr& content)
{
    if (!content)
        return QStringLiteral("nothing");
    if (const auto text = std::dynamic_pointer_cast<IMGroupN2CPSPMsgText>(content))
        return QStringLiteral("text[%1] at %2").arg(text->spanText.join(u'|'), shown(text->time));
    if (const auto img = std::dynamic_pointer_cast<IMGroupN2CPSPMsgImg>(content))
        return QStringLiteral("img %1 %2 at %3").arg(shown(img->picSrc), shown(img->picAlt), shown(img->time));
    if (const auto audio = std::dynamic_pointer_cast<IMGroupN2CPSPMsgAudio>(content))
        return QStringLiteral("audio %1 %2 at %3").arg(shown(audio->audioArc), shown(audio->dura), shown(audio->time));
    if (const auto video = std::dynamic_pointer_cast<IMGroupN2CPSPMsgVideo>(content))
        return QStringLiteral("video %1 %2 %3 at %4")
            .arg(shown(video->videoSrc), shown(video->dura), shown(video->img), shown(video->time));
    if (const auto contents = std::dynamic_pointer_cast<IMGroupN2CPSPMsgContents>(content)) {
        QStringList items;
        for (const IMGroupN2CPSPMsgContentsDesc& item : contents->items)
            items << QStringLiteral("%1 %2 %3 %4").arg(shown(item.href), shown(item.title), shown(item.src), shown(item.summary));
        return QStringLiteral("articles[%1]").arg(items.join(u'|'));
    }
    if (const auto media = std::dynamic_pointer_cast<IMGroupN2CPSPMsgMultimedia>(content))
        return QStringLiteral("multimedia %1 %2 %3 %4 %5 %6")
            .arg(shown(media->href), shown(media->title), shown(media->src), shown(media->dura), shown(media->img),
                 shown(media->summary));
    if (const auto notice = std::dynamic_pointer_cast<IMGroupN2CPSPMsgNotification>(content))
        return QStringLiteral("change %1").arg(notice->changeTpye);
    return QStringLiteral("unknown item");
}

QString document(int type, const QString& body)
{
    return QStringLiteral("<msg><time>1700000000</time><type>%1</type><body>%2</body></msg>").arg(type).arg(body);
}

struct ReadCase {
    const char* name;
    QString xml;
    QString expected;
};

TEST(PublicSrvParserReadTest, EachDocumentGivesItsItem)
{
    const ReadCase cases[] = {
        {"text with an escaped ampersand and a line break", document(1, QStringLiteral("<span>a &amp; b<br/>c</span>")),
         QStringLiteral("text[a & b|\r|c] at 1700000000")},
        {"entities are decoded once", document(1, QStringLiteral("<span>&lt;b&gt; &amp;amp;</span>")),
         QStringLiteral("text[<b> &amp;] at 1700000000")},
        {"smileys become tokens", document(1, QStringLiteral("<mood type=\"s\"><s12/><s1001/></mood>")),
         QStringLiteral("text[<:12:>|<:1001:>] at 1700000000")},
        {"spans and moods in document order",
         document(1, QStringLiteral("<span>hi</span><mood type=\"s\"><s3/></mood><span>  there \n</span>")),
         QStringLiteral("text[hi|<:3:>|there] at 1700000000")},
        {"a CDATA section is read as text", document(1, QStringLiteral("<span><![CDATA[x<y]]></span>")),
         QStringLiteral("text[x<y] at 1700000000")},
        {"text outside any element stops the reading", document(1, QStringLiteral("loose<span>x</span>")),
         QStringLiteral("text[] at 1700000000")},
        {"a nested msg reads like a root one",
         QStringLiteral("<envelope><x><msg><time>5</time><type>2</type><body><img src=\"http://p/1.jpg\" alt=\"pic\"/></body>"
                        "</msg></x></envelope>"),
         QStringLiteral("img http://p/1.jpg pic at 5")},
        {"picture without alt", document(2, QStringLiteral("<img src=\"s\"/>")), QStringLiteral("img s - at 1700000000")},
        {"voice", document(3, QStringLiteral("<audio src=\"http://v/a.amr\" dura=\"4\"/>")),
         QStringLiteral("audio http://v/a.amr 4 at 1700000000")},
        {"video", document(4, QStringLiteral("<video src=\"v.mp4\" dura=\"30\" img=\"p.jpg\"/>")),
         QStringLiteral("video v.mp4 30 p.jpg at 1700000000")},
        {"articles keep their order",
         document(5, QStringLiteral("<contents><item href=\"h1\"><title>T&amp;1</title><picurl>p1</picurl><summary>s1</summary>"
                                    "</item><item href=\"h2\"><title>T2</title></item></contents>")),
         QStringLiteral("articles[h1 T&1 p1 s1|h2 T2 - -]")},
        {"articles without contents", document(5, QString()), QStringLiteral("articles[]")},
        {"multimedia",
         document(7, QStringLiteral("<multimedia href=\"h\"><title>t</title><video src=\"s\" dura=\"9\" img=\"i\"/>"
                                    "<summary>sum</summary></multimedia>")),
         QStringLiteral("multimedia h t s 9 i sum")},
        {"notification", document(8, QStringLiteral("<app><change part=\"3\"/></app>")), QStringLiteral("change 3")},
        {"a menu event is only sent", document(6, QStringLiteral("<app/>")), QStringLiteral("nothing")},
        {"type 9", document(9, QStringLiteral("<span>x</span>")), QStringLiteral("nothing")},
        {"type 0", document(0, QStringLiteral("<span>x</span>")), QStringLiteral("nothing")},
        {"non-numeric type", QStringLiteral("<msg><type>text</type><body><span>x</span></body></msg>"),
         QStringLiteral("nothing")},
        {"no msg", QStringLiteral("<other><type>1</type></other>"), QStringLiteral("nothing")},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(describe(PublicSrvParser::parsePSPXml(c.xml)), c.expected) << c.name;
}

TEST(PublicSrvParserReadTest, MalformedDocumentsAreLoggedAndGiveNothing)
{
    for (const QString& xml : {QStringLiteral("<msg><type>1</type><body>"), QString(), QStringLiteral("not xml")}) {
        testsupport::LogRecorder log;
        EXPECT_FALSE(PublicSrvParser::parsePSPXml(xml)) << xml.toStdString();
        EXPECT_TRUE(log.contains(platform::log::Level::Error, QStringLiteral("xml document is error : "))) << xml.toStdString();
    }
}

TEST(PublicSrvParserReadTest, ExternalEntitiesAreNotExpanded)
{
    const auto item = std::dynamic_pointer_cast<IMGroupN2CPSPMsgText>(PublicSrvParser::parsePSPXml(QStringLiteral(
        "<!DOCTYPE msg [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><msg><type>1</type><body><span>a&e;</span></body>"
        "</msg>")));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->spanText, QStringList({QStringLiteral("a"), QStringLiteral("&e;")}));
}

class PublicSrvParserWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
        CurUserInfo::instance().setQwUid(3000002);
    }
    void TearDown() override
    {
        CurUserInfo::instance().setQwUid(0);
        platform::Bundle::setMainResourcePath({});
    }
};

// In the shipped table 小脸 is smiley 0 and 小猫 smiley 1.
TEST_F(PublicSrvParserWriteTest, TextsAreCutIntoRunsAndSmileys)
{
    struct Case {
        const char* name;
        QString text;
        QString body;
    };
    const Case cases[] = {
        {"a smiley twice shares one mood; an unknown name stays text", QStringLiteral("hi [小脸][小脸] bye [nope]"),
         QStringLiteral("<body fmt=\"0\"><span>hi </span><mood type=\"s\"><s0/><s0/></mood><span> bye [nope]</span></body>")},
        {"smileys apart get a mood each", QStringLiteral("[小猫]a[小脸]"),
         QStringLiteral("<body fmt=\"0\"><mood type=\"s\"><s1/></mood><span>a</span><mood type=\"s\"><s0/></mood></body>")},
        {"an opening bracket without a closing one", QStringLiteral("a [小脸 b"),
         QStringLiteral("<body fmt=\"0\"><span>a [小脸 b</span></body>")},
        {"only a closing bracket", QStringLiteral("a 小脸] b"), QStringLiteral("<body fmt=\"0\"><span>a 小脸] b</span></body>")},
        {"a bracket inside an unknown name", QStringLiteral("[[小脸]"),
         QStringLiteral("<body fmt=\"0\"><span>[</span><mood type=\"s\"><s0/></mood></body>")},
        {"markup characters are escaped", QStringLiteral("a<b>&\"c"),
         QStringLiteral("<body fmt=\"0\"><span>a&lt;b&gt;&amp;\"c</span></body>")},
        {"an extension smiley is that smiley alone", QStringLiteral("x extsmiley:cat3"),
         QStringLiteral("<body fmt=\"0\"><mood type=\"s\"><scat3/></mood></body>")},
        {"an empty text", QString(), QStringLiteral("<body fmt=\"0\"/>")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PublicSrvParser::creatPSPMsgXmlText(c.text).xmlString(), c.body) << c.name;
}

TEST_F(PublicSrvParserWriteTest, SegmentsNameTheirKind)
{
    const QList<PublicSrvXmlElement> expected{{QStringLiteral("go "), PublicSrvXmlElement::kText},
                                              {QStringLiteral("s1"), PublicSrvXmlElement::kSmiley}};
    EXPECT_EQ(PublicSrvParser::smileyAndText(QStringLiteral("go [小猫]")), expected);
}

TEST_F(PublicSrvParserWriteTest, DocumentsOfEachSentType)
{
    struct Case {
        const char* name;
        QString payload;
        std::int64_t type;
        QString xml;
    };
    const QString head = QStringLiteral("<msg><time>1700000000</time><type>%1</type>");
    const Case cases[] = {
        {"text", QStringLiteral("ok [小脸]"), 1,
         head.arg(1) + QStringLiteral("<body fmt=\"0\"><span>ok </span><mood type=\"s\"><s0/></mood></body></msg>")},
        {"picture", QStringLiteral("3f2a"), 2, head.arg(2) + QStringLiteral("<body fmt=\"0\"><img src=\"sfsp://3f2a\"/></body></msg>")},
        {"voice", QStringLiteral(R"({"key":"k9","duration":2})"), 3,
         head.arg(3) + QStringLiteral("<body fmt=\"1\"><audio src=\"sfsa://k9&amp;uid=3000002\" dura=\"2\"/></body></msg>")},
        {"menu event", QStringLiteral(R"({"eventType":"CLICK","eventKey":"K<1>"})"), 6,
         head.arg(6)
             + QStringLiteral("<body fmt=\"3\"><app business=\"PSP_EVENT\"><event>CLICK</event><eventkey>K&lt;1&gt;</eventkey>"
                              "</app></body></msg>")},
        {"video has no written body", QStringLiteral("x"), 4, head.arg(4) + QStringLiteral("</msg>")},
        {"type 9", QStringLiteral("x"), 9, head.arg(9) + QStringLiteral("</msg>")},
        {"type 0", QStringLiteral("x"), 0, head.arg(0) + QStringLiteral("</msg>")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PublicSrvParser::creatXmlString(c.payload, c.type, 1700000000), c.xml) << c.name;
}

TEST_F(PublicSrvParserWriteTest, WrittenDocumentsReadBack)
{
    EXPECT_EQ(describe(PublicSrvParser::parsePSPXml(PublicSrvParser::creatXmlString(QStringLiteral("a&b [小猫]"), 1, 7))),
              QStringLiteral("text[a&b|<:1:>] at 7"));
    EXPECT_EQ(describe(PublicSrvParser::parsePSPXml(PublicSrvParser::creatXmlString(QStringLiteral("k"), 2, 7))),
              QStringLiteral("img sfsp://k - at 7"));
    EXPECT_EQ(describe(PublicSrvParser::parsePSPXml(
                  PublicSrvParser::creatXmlString(QStringLiteral(R"({"key":"k","duration":3})"), 3, 7))),
              QStringLiteral("audio sfsa://k&uid=3000002 3 at 7"));
    EXPECT_EQ(describe(PublicSrvParser::parsePSPXml(PublicSrvParser::creatXmlString(QStringLiteral("x"), 9, 7))),
              QStringLiteral("nothing"));
}

} // namespace

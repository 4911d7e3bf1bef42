// The decoding of public-service payloads into display parts and texts, the voice payloads and
// the display parts of typed text, against the application's smiley table and string tables.
#include "public_service/model/PublicSrvMsgProcess.h"

#include "foundation/category/StringExt.h"

#include "platform/Bundle.h"

#include "testsupport/LogRecorder.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PublicSrvMsgProcessTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources")); }
    void TearDown() override { platform::Bundle::setMainResourcePath({}); }

    static QString document(int type, const QString& body)
    {
        return u"<msg><time>9</time><type>%1</type><body>%2</body></msg>"_s.arg(type).arg(body);
    }
    static QString envelope(const QString& payload)
    {
        return QString::fromUtf8(
            QJsonDocument(QJsonObject{{u"msg"_s, payload}, {u"uid"_s, 3000001}}).toJson(QJsonDocument::Compact));
    }
    // Parts as one line: texts as they are, articles as "{title}".
    static QString shown(const PublicSrvMsgParts& parts)
    {
        QStringList texts;
        for (const PublicSrvMsgPart& part : parts) {
            if (const auto* text = std::get_if<QString>(&part))
                texts << *text;
            else
                texts << u"{%1}"_s.arg(std::get<im::IMGroupN2CPSPMsgContentsDesc>(part).title.value_or(u"-"_s));
        }
        return texts.join(u'|');
    }
};

TEST_F(PublicSrvMsgProcessTest, PartsAndOneLineTextsOfEachPayload)
{
    struct Case {
        const char* name;
        QString payload;
        QString parts;
        QString line;
    };
    // In the shipped table 1 is 小猫; 99999 has no name.
    const Case cases[] = {
        {"text with smileys and a line break",
         document(1, u"<span>a &amp; b<br/>c</span><mood type=\"s\"><s1/><s99999/></mood>"_s),
         u"a & b|\r|c|<:1:>|<:99999:>"_s, u"a & b\rc[小猫][表情]"_s},
        {"picture", document(2, u"<img src=\"sfsp://k1\"/>"_s), u"sfsp://k1"_s, u"sfsp://k1"_s},
        {"voice", document(3, u"<audio src=\"http://v/1\" dura=\"3\"/>"_s), u"http://v/1"_s, u"http://v/1"_s},
        {"articles", document(5, u"<contents><item href=\"h\"><title>T1</title></item><item><title>T2</title></item></contents>"_s),
         u"{T1}|{T2}"_s, QString()},
        {"video has no parts", document(4, u"<video src=\"v\"/>"_s), QString(), QString()},
        {"no document", u"{\"key\":\"k\"}"_s, QString(), QString()},
        {"nothing", QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(PublicSrvMsgProcess::decodePSPMsg(c.payload)), c.parts) << c.name;
        EXPECT_EQ(PublicSrvMsgProcess::decodeStrMsgToString(c.payload), c.line) << c.name;
    }
}

TEST_F(PublicSrvMsgProcessTest, EnvelopesAndArticleTitles)
{
    const QString articles = document(5, u"<contents><item><title>迎新</title></item></contents>"_s);
    EXPECT_EQ(shown(PublicSrvMsgProcess::decodePSPContentsMsg(envelope(articles))), u"{迎新}"_s);
    EXPECT_EQ(PublicSrvMsgProcess::decodeContentsMsgToString4Title(envelope(articles)), u"迎新"_s);

    const QString contentsText = platform::Bundle::mainBundle().localizedString(u"ChatMsgProcess_Msg_Contents"_s, {}, u"Message"_s);
    EXPECT_NE(contentsText, u"ChatMsgProcess_Msg_Contents"_s) << "the string table has the text";
    EXPECT_EQ(PublicSrvMsgProcess::decodeContentsMsgToString4Title(
                  envelope(document(5, u"<contents><item href=\"h\"/></contents>"_s))),
              contentsText);
    EXPECT_EQ(PublicSrvMsgProcess::decodeContentsMsgToString4Title(envelope(document(5, QString()))), contentsText);

    // A voice envelope carries JSON, no document.
    const QString voice = envelope(PublicSrvMsgProcess::encodePSPAudio(u"http://v/1"_s, 7, 3, 100));
    EXPECT_TRUE(PublicSrvMsgProcess::decodePSPContentsMsg(voice).isEmpty());
    EXPECT_TRUE(PublicSrvMsgProcess::decodePSPContentsMsg(u"not json"_s).isEmpty());
}

TEST_F(PublicSrvMsgProcessTest, PictureKeys)
{
    EXPECT_EQ(PublicSrvMsgProcess::decodePSPPicMsg(document(2, u"<img src=\"sfsp://abc\"/>"_s)), u"abc"_s);
    for (const QString& body : {u"<img src=\"http://p/1.jpg\"/>"_s, QString()}) {
        testsupport::LogRecorder log;
        EXPECT_FALSE(PublicSrvMsgProcess::decodePSPPicMsg(document(2, body))) << body.toStdString();
        EXPECT_TRUE(log.contains(platform::log::Level::Error, u"src is error"_s)) << body.toStdString();
    }
    EXPECT_FALSE(PublicSrvMsgProcess::decodePSPPicMsg(document(1, QString())));
}

TEST_F(PublicSrvMsgProcessTest, VoicePayloads)
{
    const QJsonObject received =
        QJsonDocument::fromJson(PublicSrvMsgProcess::encodePSPAudio(u"http://v/a.amr"_s, 18446744073709551615ULL, 3, 4096).toUtf8())
            .object();
    EXPECT_EQ(received, (QJsonObject{{u"url"_s, u"http://v/a.amr"_s},
                                     {u"key"_s, md5String32(u"http://v/a.amr"_s)},
                                     {u"owner"_s, u"18446744073709551615"_s},
                                     {u"duration"_s, 3},
                                     {u"length"_s, 4096}}));
    EXPECT_EQ(md5String32(u"http://v/a.amr"_s).size(), 32);

    const QJsonObject sent =
        QJsonDocument::fromJson(PublicSrvMsgProcess::encodeSendPSPAudio(u"fkey"_s, 200001, 2, 512).toUtf8()).object();
    EXPECT_EQ(sent, (QJsonObject{{u"key"_s, u"fkey"_s}, {u"owner"_s, u"200001"_s}, {u"duration"_s, 2}, {u"length"_s, 512}}));
}

TEST_F(PublicSrvMsgProcessTest, TypedTextBecomesDisplayParts)
{
    struct Case {
        const char* name;
        QString text;
        QStringList parts;
    };
    const Case cases[] = {
        {"two equal lines", u"ab\nab"_s, {u"ab"_s, u"\r"_s, u"ab"_s}},
        {"a final line break", u"ab\n"_s, {u"ab"_s, u"\r"_s, u"\r"_s}},
        {"an empty line between", u"a\n\nb"_s, {u"a"_s, u"\r"_s, u"\r"_s, u"\r"_s, u"b"_s}},
        {"smileys among text", u"hi[小猫][小脸] [nope]"_s, {u"hi"_s, u"<:1:>"_s, u"<:0:>"_s, u" [nope]"_s}},
        {"an extension smiley", u"x extsmiley:cat3"_s, {u"<:cat3:>"_s}},
        {"nothing", QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PublicSrvMsgProcess::smileyAndText4UIshow(c.text), c.parts) << c.name;
}

} // namespace

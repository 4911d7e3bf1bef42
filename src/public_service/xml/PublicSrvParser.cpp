#include "public_service/xml/PublicSrvParser.h"

#include "im/model/IMPublicSrvContents.h"
#include "richtext/ImageManager.h"
#include "user/core/CurUserInfo.h"

#include "platform/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

using psp_xml::XmlDocument;
using psp_xml::XmlNode;

namespace {

const QString kExtSmileyMark = QStringLiteral("extsmiley:");

im::IMText pspChildText(const XmlNode& parent, const char* name)
{
    return parent.firstElement(name).stringValue();
}

// The text pieces of a text body, taken element by element from the front. A text node
// directly inside the body matches no element and stays in front, so nothing after it is read.
QStringList readTextBody(XmlNode body)
{
    QStringList parts;
    const qsizetype passes = body.childNodes().size();
    for (qsizetype pass = 0; pass < passes; ++pass) {
        const QList<XmlNode> children = body.childNodes();
        if (children.isEmpty())
            break;
        const QString name = children.first().localName();
        const XmlNode element = body.firstElement(name.toUtf8().constData());
        if (element.isNull())
            continue;
        const bool mood = name == u"mood";
        for (const XmlNode& child : element.childNodes()) {
            // A text is shown as text: its entities are decoded here, once, so that no screen
            // shows "&amp;" for an ampersand the account wrote.
            QString part = child.localName() == u"text" ? child.stringValue().value_or(QString()).trimmed()
                                                        : child.xmlString();
            if (mood) {
                // <s12/> becomes the smiley token <:12:>.
                part.replace(u's', u':').replace(u'/', u':');
            } else if (part == u"<br/>" || (part.contains(u"<br/>") && part.contains(u"<span>"))) {
                part = QStringLiteral("\r");
            }
            parts.append(part);
        }
        body.removeChild(element);
    }
    return parts;
}

im::IMGroupN2CMsgContentPtr readBody(std::int64_t type, const XmlNode& body, const im::IMText& time)
{
    switch (type) {
    case PublicSrvParser::Text: {
        auto item = std::make_shared<im::IMGroupN2CPSPMsgText>();
        item->spanText = readTextBody(body);
        item->time = time;
        return item;
    }
    case PublicSrvParser::Picture: {
        auto item = std::make_shared<im::IMGroupN2CPSPMsgImg>();
        const XmlNode img = body.firstElement("img");
        item->picSrc = img.attribute("src");
        item->picAlt = img.attribute("alt");
        item->time = time;
        return item;
    }
    case PublicSrvParser::Voice: {
        auto item = std::make_shared<im::IMGroupN2CPSPMsgAudio>();
        const XmlNode audio = body.firstElement("audio");
        item->audioArc = audio.attribute("src");
        item->dura = audio.attribute("dura");
        item->time = time;
        return item;
    }
    case PublicSrvParser::Video: {
        auto item = std::make_shared<im::IMGroupN2CPSPMsgVideo>();
        const XmlNode video = body.firstElement("video");
        item->videoSrc = video.attribute("src");
        item->dura = video.attribute("dura");
        item->img = video.attribute("img");
        item->time = time;
        return item;
    }
    case PublicSrvParser::Articles: {
        auto item = std::make_shared<im::IMGroupN2CPSPMsgContents>();
        for (const XmlNode& element : body.firstElement("contents").elementsForName("item")) {
            im::IMGroupN2CPSPMsgContentsDesc article;
            article.href = element.attribute("href");
            article.title = pspChildText(element, "title");
            article.src = pspChildText(element, "picurl");
            article.summary = pspChildText(element, "summary");
            item->items.append(article);
        }
        return item;
    }
    case PublicSrvParser::Multimedia: {
        auto item = std::make_shared<im::IMGroupN2CPSPMsgMultimedia>();
        const XmlNode multimedia = body.firstElement("multimedia");
        const XmlNode video = multimedia.firstElement("video");
        item->href = multimedia.attribute("href");
        item->title = pspChildText(multimedia, "title");
        item->src = video.attribute("src");
        item->dura = video.attribute("dura");
        item->img = video.attribute("img");
        item->summary = pspChildText(multimedia, "summary");
        return item;
    }
    case PublicSrvParser::Notification: {
        auto item = std::make_shared<im::IMGroupN2CPSPMsgNotification>();
        const auto part = body.firstElement("app").firstElement("change").attribute("part");
        item->changeTpye = part ? part->trimmed().toULongLong() : 0;
        return item;
    }
    default: // menu events are only sent; other types are unknown
        return nullptr;
    }
}

void fillTextBody(XmlNode& body, const QString& text, const ImageManager& smileys)
{
    body.addAttribute("fmt", QStringLiteral("0"));
    // Smileys in a row share one "mood" element, made when the first of them comes.
    XmlNode mood;
    for (const PublicSrvXmlElement& segment : PublicSrvParser::smileyAndText(text, smileys)) {
        if (segment.key == PublicSrvXmlElement::kSmiley) {
            if (mood.isNull()) {
                mood = body.addElement("mood");
                mood.addAttribute("type", QStringLiteral("s"));
            }
            mood.addElement(segment.xmlString.toUtf8().constData());
        } else {
            mood = XmlNode();
            body.addElement("span", segment.xmlString);
        }
    }
}

void fillPictureBody(XmlNode& body, const QString& src)
{
    body.addAttribute("fmt", QStringLiteral("0"));
    body.addElement("img").addAttribute("src", src);
}

void fillAudioBody(XmlNode& body, const QString& voiceJson)
{
    const QJsonObject voice = QJsonDocument::fromJson(voiceJson.toUtf8()).object();
    body.addAttribute("fmt", QStringLiteral("1"));
    XmlNode audio = body.addElement("audio");
    audio.addAttribute("src", QStringLiteral("sfsa://%1&uid=%2")
                                  .arg(voice.value(u"key").toString())
                                  .arg(CurUserInfo::instance().qwUid()));
    audio.addAttribute("dura", voice.value(u"duration").toVariant().toString());
}

void fillEventBody(XmlNode& body, const QString& eventJson)
{
    const QJsonObject event = QJsonDocument::fromJson(eventJson.toUtf8()).object();
    body.addAttribute("fmt", QStringLiteral("3"));
    XmlNode app = body.addElement("app");
    app.addAttribute("business", QStringLiteral("PSP_EVENT"));
    app.addElement("event", event.value(u"eventType").toVariant().toString());
    app.addElement("eventkey", event.value(u"eventKey").toVariant().toString());
}

XmlNode newBody()
{
    return XmlDocument::withRoot("body").root();
}

} // namespace

im::IMGroupN2CMsgContentPtr PublicSrvParser::parsePSPXml(const QString& xml)
{
    QString error;
    const XmlDocument document = XmlDocument::parse(xml, &error);
    if (document.isNull()) {
        LOG_ERROR("xml document is error : %@", error);
        return nullptr;
    }
    const XmlNode msg = document.firstNodeForXPath("//msg");
    const std::int64_t type = msg.firstElement("type").stringValue().value_or(QString()).trimmed().toLongLong();
    if (type < Text || type > Notification)
        return nullptr;
    return readBody(type, msg.firstElement("body"), pspChildText(msg, "time"));
}

QString PublicSrvParser::creatXmlString(const QString& payload, std::int64_t msgType, std::uint64_t time)
{
    XmlNode msg = XmlDocument::withRoot("msg").root();
    msg.addElement("time", QString::number(time));
    msg.addElement("type", QString::number(msgType));
    appendBody(msg, payload, msgType);
    return msg.xmlString();
}

void PublicSrvParser::appendBody(XmlNode& msg, const QString& payload, std::int64_t msgType)
{
    XmlNode body;
    switch (msgType) {
    case Text:
        body = msg.addElement("body");
        fillTextBody(body, payload, ImageManager::instance());
        break;
    case Picture:
        body = msg.addElement("body");
        fillPictureBody(body, QStringLiteral("sfsp://") + payload);
        break;
    case Voice:
        body = msg.addElement("body");
        fillAudioBody(body, payload);
        break;
    case MenuEvent:
        body = msg.addElement("body");
        fillEventBody(body, payload);
        break;
    default:
        break;
    }
}

XmlNode PublicSrvParser::creatPSPMsgXmlText(const QString& text)
{
    return creatPSPMsgXmlText(text, ImageManager::instance());
}

XmlNode PublicSrvParser::creatPSPMsgXmlText(const QString& text, const ImageManager& smileys)
{
    XmlNode body = newBody();
    fillTextBody(body, text, smileys);
    return body;
}

XmlNode PublicSrvParser::creatPSPMsgXmlPicture(const QString& src)
{
    XmlNode body = newBody();
    fillPictureBody(body, src);
    return body;
}

XmlNode PublicSrvParser::creatPSPMsgXmlAudio(const QString& voiceJson)
{
    XmlNode body = newBody();
    fillAudioBody(body, voiceJson);
    return body;
}

XmlNode PublicSrvParser::creatPSPMsgXmlEvent(const QString& eventJson)
{
    XmlNode body = newBody();
    fillEventBody(body, eventJson);
    return body;
}

QList<PublicSrvXmlElement> PublicSrvParser::smileyAndText(const QString& text)
{
    return smileyAndText(text, ImageManager::instance());
}

QList<PublicSrvXmlElement> PublicSrvParser::smileyAndText(const QString& text, const ImageManager& smileys)
{
    if (const qsizetype mark = text.indexOf(kExtSmileyMark); mark >= 0)
        return {{u's' + text.mid(mark + kExtSmileyMark.size()), PublicSrvXmlElement::kSmiley}};

    QList<PublicSrvXmlElement> segments;
    QString run;
    const auto emitRun = [&] {
        if (!run.isEmpty())
            segments.append({run, PublicSrvXmlElement::kText});
        run.clear();
    };
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'[', from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u']', open + 1);
        if (close < 0) {
            run += QStringView(text).mid(from);
            emitRun();
            return segments;
        }
        run += QStringView(text).mid(from, open - from);
        const std::optional<int> id = smileys.smileyIdForName(text.mid(open + 1, close - open - 1));
        if (id) {
            emitRun();
            segments.append({u's' + QString::number(*id), PublicSrvXmlElement::kSmiley});
            from = close + 1;
        } else {
            run += u'[';
            from = open + 1;
        }
    }
}

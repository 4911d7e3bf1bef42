#pragma once

#include "public_service/xml/PspXmlNode.h"
#include "public_service/xml/PublicSrvXmlElement.h"

#include "im/model/IMReceivedPacket.h"

#include <QList>
#include <QString>

#include <cstdint>

class ImageManager;

// Reads and writes the XML documents public-service messages travel in over the IM link:
// msg{time, type, body}. Stateless; any thread.
class PublicSrvParser {
public:
    // The message types of the documents.
    enum MsgType : std::int64_t {
        Text = 1,
        Picture = 2,
        Voice = 3,
        Video = 4,
        Articles = 5,
        MenuEvent = 6,
        Multimedia = 7,
        Notification = 8,
    };

    // The content item of a received document; nothing for a document that does not parse
    // (logged), for a menu event and for an unknown type.
    static im::IMGroupN2CMsgContentPtr parsePSPXml(const QString& xml);

    // The document sent for a payload: for a text the typed text, for a picture its key, for a
    // voice the JSON {"key", "duration"}, for a menu event the JSON {"eventType", "eventKey"}.
    // Other types get no body.
    static QString creatXmlString(const QString& payload, std::int64_t msgType, std::uint64_t time);

    // The "body" elements of each written type, each in a document of its own.
    static psp_xml::XmlNode creatPSPMsgXmlText(const QString& text);
    static psp_xml::XmlNode creatPSPMsgXmlText(const QString& text, const ImageManager& smileys);
    static psp_xml::XmlNode creatPSPMsgXmlPicture(const QString& src);
    static psp_xml::XmlNode creatPSPMsgXmlAudio(const QString& voiceJson);
    static psp_xml::XmlNode creatPSPMsgXmlEvent(const QString& eventJson);

    // The text cut into plain runs and smileys known by name ("[name]"); a text naming an
    // extension smiley ("extsmiley:") is that smiley alone.
    static QList<PublicSrvXmlElement> smileyAndText(const QString& text);
    static QList<PublicSrvXmlElement> smileyAndText(const QString& text, const ImageManager& smileys);

private:
    static void appendBody(psp_xml::XmlNode& msg, const QString& payload, std::int64_t msgType);
};

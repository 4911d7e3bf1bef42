#include "message/content/MessageContentAppCard.h"

#include "message/detail/XmlDocument.h"

namespace {

constexpr const char* kCardPath = "//body//app";

} // namespace

bool MessageContentAppCard::isAppCardMsg(const QString& xml)
{
    return message_xml::XmlDocument::parse(xml).firstElement(kCardPath).attribute("business") == u"APP_CARD";
}

std::shared_ptr<MessageContentAppCard> MessageContentAppCard::parserMessageWithXMLContent(const QString& xml)
{
    const message_xml::XmlElement app = message_xml::XmlDocument::parse(xml).firstElement(kCardPath);
    auto card = std::make_shared<MessageContentAppCard>();
    card->title = app.child("title").text();
    card->summary = app.child("summary").text();
    return card;
}

// Fuzzes the XML that application messages and public-service messages travel in, and the
// public accounts' menu JSON: the document reader (a document written out must read back to the
// same text), the application-card, ERP and community readers behind an XML application record,
// the public accounts' document parser and the decoders of their payloads and records. No text
// may make libxml2 load anything from outside.
#include "NoNetworkGuard.h"
#include "SourceResources.h"

#include "message/AppMsg.h"
#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentAppCard.h"
#include "message/content/MessageContentErp.h"
#include "message/content/MessageContentLife.h"
#include "message/detail/XmlDocument.h"

#include "public_service/model/PublicSrvMenuModel.h"
#include "public_service/model/PublicSrvMsg.h"
#include "public_service/model/PublicSrvMsgProcess.h"
#include "public_service/xml/PublicSrvParser.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A parsed document written out reads back to the same text.
void checkDocumentRoundTrip(const QString& xml)
{
    const message_xml::XmlDocument document = message_xml::XmlDocument::parse(xml);
    if (document.isNull())
        return;
    const QString written = document.toString();
    const message_xml::XmlDocument again = message_xml::XmlDocument::parse(written);
    if (again.isNull() || again.toString() != written)
        std::abort();
}

// An XML application record as the chat decodes it; read, so a community answer asks nobody
// for its group chat.
void decodeApplicationRecord(const QString& xml)
{
    auto record = std::make_shared<ChatMsg>();
    record->type = 101;
    record->text = xml;
    record->isRead = true;
    ChatMsgProcess::decodeMessageContent(record);
    (void)ChatMsgProcess::decodeMsgToString(record);
}

// A received public-service record of the kind the selector picks, its text the payload.
void decodePublicRecord(quint8 selector, const QString& payload)
{
    constexpr quint32 kSubTypes[] = {1, 3, 5, 8, 2};
    auto record = std::make_shared<PublicSrvMsg>();
    record->subType = kSubTypes[selector % std::size(kSubTypes)];
    record->text = payload;
    PublicSrvMsgProcess::decodePublicMessageContent(record);
    (void)PublicSrvMsgProcess::isPlainPublicText(*record);
    (void)PublicSrvMsgProcess::decodePSPMsgToString(*record);
    (void)PublicSrvMsgProcess::decodeContentsMsgToHTML(*record);
    (void)PublicSrvMsgProcess::decodePSPMsgToHTML(*record);
}

// The menu as the platform sends it: an entry for each object of "button", none for the rest.
void readMenu(const QByteArray& json)
{
    const QVariantList buttons = QJsonDocument::fromJson(json).toVariant().toMap().value(QStringLiteral("button")).toList();
    for (const QVariant& element : buttons) {
        const std::optional<PublicSrvMenuModel> entry = PublicSrvMenuModel::fromJSON(element);
        if (entry.has_value() != (element.typeId() == QMetaType::QVariantMap))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startWithSourceResources();
    fuzz::guardAgainstNetworkLoads();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<fuzz::SelectedText> input = fuzz::selectedText(data, size);
    if (!input)
        return 0;
    const QString& xml = input->text;

    checkDocumentRoundTrip(xml);
    (void)AppMsg::parseAppMsgFromChatXMLMsg(xml);
    (void)MessageContentAppCard::isAppCardMsg(xml);
    (void)MessageContentAppCard::parserMessageWithXMLContent(xml);
    (void)MessageContentErp::parserMessageContent(xml);
    (void)MessageContentErp::replaceContent(xml, input->selector);
    (void)MessageContentLife::parseBusiness(xml);
    (void)ChatMsgProcess::displayStingWithXMLAppMsg(xml);
    decodeApplicationRecord(xml);

    (void)PublicSrvParser::parsePSPXml(xml);
    (void)PublicSrvMsgProcess::decodePSPMsg(xml);
    (void)PublicSrvMsgProcess::decodePSPContentsMsg(xml);
    (void)PublicSrvMsgProcess::decodePSPPicMsg(xml);
    (void)PublicSrvMsgProcess::decodeStrMsgToString(xml);
    (void)PublicSrvMsgProcess::decodeContentsMsgToString4Title(xml);
    decodePublicRecord(input->selector, xml);
    readMenu(input->bytes);
    return 0;
}

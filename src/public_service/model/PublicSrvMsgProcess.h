#pragma once

#include "im/model/IMPublicSrvContents.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

class ImageManager;
class MsgBase;
class PublicSrvMsg;

// One decoded part of a public-service message: a text part (a run of text, the line break
// "\r", or a smiley token "<:id:>"), or an article.
using PublicSrvMsgPart = std::variant<QString, im::IMGroupN2CPSPMsgContentsDesc>;
using PublicSrvMsgParts = QList<PublicSrvMsgPart>;

// Turns the payloads of public-service messages into display parts and texts, and writes the
// voice payloads and documents of outgoing messages. The payload is what the message envelope
// {"msg", "uid"} carries in "msg". Stateless; any thread.
class PublicSrvMsgProcess {
public:
    // The parts of a message document: a text's parts, a picture's or voice's address, or the
    // articles (their time left 0); empty for anything else, a document that does not parse
    // included.
    static PublicSrvMsgParts decodePSPMsg(const QString& payload);
    // The parts of the document in an envelope's "msg"; empty without one.
    static PublicSrvMsgParts decodePSPContentsMsg(const QString& envelope);
    static PublicSrvMsgParts decodePSPMediaSrcMsg(const QString& envelope) { return decodePSPContentsMsg(envelope); }
    // The picture's key: what follows "sfsp://" in the picture's address; nothing (logged)
    // for an address without it, and nothing without a part.
    static std::optional<QString> decodePSPPicMsg(const QString& payload);
    // The text parts joined, each smiley token shown as its name in brackets ("[表情]" for an
    // id without a name).
    static QString decodeStrMsgToString(const QString& payload);
    static QString decodeStrMsgToString(const QString& payload, const ImageManager& smileys);
    // The first article's title, or the articles' display text when there is none.
    static QString decodeContentsMsgToString4Title(const QString& envelope);

    // --- Records ---

    // Sets the record's content (its parent the record) and display text from its sub-type and
    // parts: voice, text (plain or rich), picture, articles; false (content cleared, display
    // text kept) for any other sub-type.
    static bool decodePublicMessageContent(const std::shared_ptr<PublicSrvMsg>& record);
    // False when a part is a smiley token or holds a link; true otherwise, no parts included.
    static bool isPlainPublicText(const PublicSrvMsg& record);
    // The text parts joined, smiley tokens left out.
    static QString decodePlainTextContentToString(const PublicSrvMsg& record);
    // The text parts joined, each smiley token as its name in brackets.
    static QString decodeRichTextContentToString(const PublicSrvMsg& record);
    // The one-line text of the conversation list and notifications.
    static QString decodePSPMsgToString(const PublicSrvMsg& record);
    // One dictionary per article of the payload: "href", "title", "src", "summary" (each only
    // when present) and "time".
    static QVariantList decodeContentsMsgToHTML(const PublicSrvMsg& record);
    // The parts as bubble HTML; empty without parts.
    static QString decodePSPMsgToHTML(const PublicSrvMsg& record);
    // For a public-service record its bubble HTML (the voice text for a voice); empty for any
    // other record, a null text for none.
    static QString decodeMsgToHTML(const std::shared_ptr<MsgBase>& record);

    // The voice payload of a received voice: {"url", "key" (the URL's MD5), "owner",
    // "duration", "length"}.
    static QString encodePSPAudio(const QString& url, std::uint64_t owner, std::uint32_t duration, std::uint64_t fileSize);
    // The voice payload of a voice the user sends: the same with the file's key and no "url".
    static QString encodeSendPSPAudio(const QString& key, std::uint64_t owner, std::uint32_t duration,
                                      std::uint64_t fileSize);
    // The document sent for a payload of that type.
    static QString encodePSPMsg(const QString& payload, std::int64_t msgType, std::uint64_t time);

    // The display parts of a text the user types: runs of text split into lines (a "\r"
    // between lines, and "\r" for an empty line) and smileys known by name as tokens.
    static QStringList smileyAndText4UIshow(const QString& text);
    static QStringList smileyAndText4UIshow(const QString& text, const ImageManager& smileys);
};

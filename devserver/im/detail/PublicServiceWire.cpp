#include "devserver/im/detail/PublicServiceWire.h"

#include "devserver/im/detail/WireReader.h"
#include "devserver/im/detail/WireWriter.h"

#include <QXmlStreamReader>

namespace devserver::im::detail::PublicServiceWire {

std::optional<StartReceivingRequest> StartReceivingRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    StartReceivingRequest request{.key = GroupKey::read(reader), .count = reader.u16()};
    return reader.ok() ? std::optional(std::move(request)) : std::nullopt;
}

std::optional<ReplyRequest> ReplyRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    ReplyRequest request{.key = GroupKey::read(reader), .document = reader.bytes()};
    return reader.ok() ? std::optional(std::move(request)) : std::nullopt;
}

std::optional<AckRequest> AckRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    AckRequest request{.key = GroupKey::read(reader), .msgId = reader.u64()};
    return reader.ok() ? std::optional(std::move(request)) : std::nullopt;
}

QByteArray startReceivingAnswer(const GroupKey& key, const PublicMessageStore::Marks& marks)
{
    QByteArray body;
    WireWriter writer(body);
    key.writeTo(writer);
    writer.u64(marks.lastApplication).u64(marks.lastUser).u64(marks.ackedApplication).u64(marks.ackedUser);
    return body;
}

QByteArray replyAnswer(const GroupKey& key, quint64 msgId)
{
    QByteArray body;
    WireWriter writer(body);
    key.writeTo(writer);
    writer.u64(msgId);
    return body;
}

QByteArray messages(const GroupKey& key, const QList<PublicMessage>& messages)
{
    QByteArray body;
    WireWriter writer(body);
    key.writeTo(writer);
    writer.u16(quint16(messages.size()));
    for (const PublicMessage& message : messages)
        writer.u64(message.id).u32(message.time).bytes(message.document);
    return body;
}

qsizetype messageBytes(const PublicMessage& message)
{
    return 8 + 4 + 2 + message.document.size();
}

std::optional<QString> menuEventKey(QByteArrayView document, bool* valid)
{
    // <msg> may lie anywhere in the document; its <type> and <app><eventkey> are read, the rest
    // is skipped.
    QXmlStreamReader xml(document.toByteArray());
    bool inMsg = false;
    std::optional<int> type;
    std::optional<QString> eventKey;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("msg")) {
            inMsg = true;
        } else if (inMsg && name == QLatin1String("type") && !type) {
            bool number = false;
            const int value = xml.readElementText().trimmed().toInt(&number);
            if (number)
                type = value;
        } else if (inMsg && name == QLatin1String("eventkey") && !eventKey) {
            eventKey = xml.readElementText();
        }
    }
    *valid = !xml.hasError() && type.has_value();
    if (!*valid || *type != 6)
        return std::nullopt;
    return eventKey;
}

} // namespace devserver::im::detail::PublicServiceWire

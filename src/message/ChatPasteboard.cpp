#include "message/ChatPasteboard.h"

#include "message/ChatMsgProcess.h"
#include "message/detail/ChatMarkup.h"
#include "message/detail/MessageStrings.h"

#include "foundation/category/SafeFileKey.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ChatPasteboard {

namespace {

const QString kPicKey = QStringLiteral("PicKey");
const QString kContent = QStringLiteral("content");

bool isPastableEntry(const QString& raw, qsizetype textLength)
{
    const QList<chat_markup::Entry> parsed = chat_markup::entriesOf(QStringLiteral("*") + raw);
    if (parsed.size() != 1)
        return false;
    const chat_markup::Entry& entry = parsed.constFirst();
    return chat_markup::isPictureType(entry.type) && entry.position >= 0 && entry.position <= textLength
           && isSafeFileKey(entry.value) && entry.raw == raw;
}

} // namespace

platform::PasteboardItem itemFor(const QString& displayText, const QStringList& pictureEntries)
{
    const QJsonObject archive{{kPicKey, QJsonObject{{kContent, QJsonArray::fromStringList(pictureEntries)}}}};
    platform::PasteboardItem item;
    item.text = displayText;
    item.data.insert(platform::Pasteboard::mimeType(kKind), QJsonDocument(archive).toJson(QJsonDocument::Compact));
    return item;
}

QStringList pictureEntries(const platform::PasteboardItem& item)
{
    const QByteArray data = item.data.value(platform::Pasteboard::mimeType(kKind));
    if (data.isEmpty())
        return {};
    const QJsonValue content =
        QJsonDocument::fromJson(data).object().value(kPicKey).toObject().value(kContent);
    if (!content.isArray()) {
        LOG_WARN("pasteboard: a chat copy without a picture list");
        return {};
    }
    QStringList entries;
    for (const QJsonValue& value : content.toArray()) {
        const QString raw = value.toString();
        if (value.isString() && isPastableEntry(raw, item.text.size()))
            entries.append(raw);
        else
            LOG_WARN("pasteboard: a picture entry of a chat copy left out");
    }
    return entries;
}

std::optional<QStringList> pastedPictureEntries(const QString& typed)
{
    if (!typed.contains(message_strings::localized(ChatMsgProcess::kImageText)))
        return std::nullopt;
    platform::PasteboardItem item;
    const auto read = [&item] {
        if (const auto board = platform::Services::pasteboard())
            item = board->item();
    };
    if (platform::DispatchQueue::main()->isCurrent())
        read();
    else
        platform::DispatchQueue::main()->sync(read);
    if (item.text != typed)
        return std::nullopt;
    return pictureEntries(item);
}

} // namespace ChatPasteboard

// Writing the chat markup and the voice JSON.
#include "message/ChatMsgProcess.h"
#include "message/detail/ChatMarkup.h"
#include "message/detail/MessageStrings.h"

#include "richtext/ImageManager.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace ChatMsgProcess {

namespace {

QString entry(int type, qsizetype position, const QString& value)
{
    return QStringLiteral("%1:%2:%3").arg(type).arg(position).arg(value);
}

QString markup(const QString& body, const QStringList& entries)
{
    const QString pictures =
        entries.isEmpty() ? QString() : QStringLiteral("&<img>*") + entries.join(u'*') + QStringLiteral("<img>&");
    return body + pictures + kFormatSegment;
}

std::optional<QString> withMember(const QString& voiceJson, const QString& member, const QJsonValue& value)
{
    const QJsonDocument document = QJsonDocument::fromJson(voiceJson.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    QJsonObject voice = document.object();
    voice.insert(member, value);
    return QString::fromUtf8(QJsonDocument(voice).toJson(QJsonDocument::Compact));
}

} // namespace

QString encodeMsg(const QString& typed)
{
    if (const qsizetype request = typed.indexOf(kExtSmileyRequest); request >= 0) {
        const QString smileyId = typed.mid(request + kExtSmileyRequest.size());
        return markup(QStringLiteral(" "), {entry(chat_markup::kSmiley, 0, smileyId)});
    }
    const ImageManager& smileys = ImageManager::instance();
    QString body;
    QStringList entries;
    qsizetype at = 0;
    while (at < typed.size()) {
        const qsizetype open = typed.indexOf(u'[', at);
        if (open < 0) {
            body += typed.mid(at);
            break;
        }
        body += typed.mid(at, open - at);
        const qsizetype close = typed.indexOf(u']', open + 1);
        if (close < 0) {
            body += typed.mid(open);
            break;
        }
        if (const std::optional<int> smileyId = smileys.smileyIdForName(typed.mid(open + 1, close - open - 1))) {
            entries.append(entry(chat_markup::kSmiley, body.size(), QString::number(*smileyId)));
            body += u' ';
            at = close + 1;
        } else {
            // A later "[" inside the brackets may still start a smiley.
            body += u'[';
            at = open + 1;
        }
    }
    return markup(body, entries);
}

QString encodeMsgWithPastedPictures(const QString& typed, const QStringList& pastedEntries)
{
    QString blanked = typed;
    blanked.replace(message_strings::localized(kImageText), QStringLiteral(" "));
    const QString encoded = encodeMsg(blanked);
    if (pastedEntries.isEmpty())
        return encoded;
    const QString open = QStringLiteral("&<img>*");
    const QString close = QStringLiteral("<img>&");
    const qsizetype segment = encoded.indexOf(open);
    const qsizetype segmentEnd = segment < 0 ? -1 : encoded.indexOf(close, segment + open.size());
    if (segmentEnd < 0) {
        const qsizetype format = encoded.indexOf(kFormatSegment);
        const QString pictures = open + pastedEntries.join(u'*') + close;
        return format < 0 ? encoded + pictures : QString(encoded).insert(format, pictures);
    }
    QStringList entries = pastedEntries;
    for (const QString& own : encoded.mid(segment + open.size(), segmentEnd - segment - open.size()).split(u'*')) {
        if (!own.isEmpty())
            entries.append(own);
    }
    const auto position = [](const QString& entry) { return entry.section(u':', 1, 1).toLongLong(); };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const QString& a, const QString& b) { return position(a) < position(b); });
    return encoded.left(segment) + open + entries.join(u'*') + close + encoded.mid(segmentEnd + close.size());
}

QString encodeImg(const QString& pictureKey)
{
    return markup(QStringLiteral(" "), {entry(chat_markup::kPicture, 0, pictureKey)});
}

std::optional<QString> decodeImgName(const QString& text)
{
    const QString marker = QStringLiteral("&<img>*%1:0:").arg(chat_markup::kPicture);
    const qsizetype found = text.indexOf(marker, 0, Qt::CaseInsensitive);
    if (found < 0)
        return std::nullopt;
    const qsizetype keyStart = found + marker.size();
    if (keyStart >= text.size())
        return std::nullopt;
    const qsizetype keyEnd = text.indexOf(QStringLiteral("<img>"), keyStart, Qt::CaseInsensitive);
    if (keyEnd < 0)
        return std::nullopt;
    return text.mid(keyStart, keyEnd - keyStart);
}

QString encodeAudio(const QString& key, quint64 owner, quint32 duration, quint64 fileSize)
{
    const QJsonObject voice{
        {QStringLiteral("key"), key},
        {QStringLiteral("owner"), QString::number(owner)},
        {QStringLiteral("duration"), static_cast<qint64>(duration)},
        {QStringLiteral("length"), static_cast<qint64>(fileSize)},
    };
    return QString::fromUtf8(QJsonDocument(voice).toJson(QJsonDocument::Compact));
}

std::optional<QString> updateAudioMsgOfKey(const QString& voiceJson, const QString& key)
{
    return withMember(voiceJson, QStringLiteral("key"), key);
}

std::optional<QString> updateAudioMsgOfDuration(const QString& voiceJson, quint32 duration)
{
    return withMember(voiceJson, QStringLiteral("duration"), static_cast<qint64>(duration));
}

std::optional<QString> updateAudioMsgOfLength(const QString& voiceJson, quint64 length)
{
    return withMember(voiceJson, QStringLiteral("length"), static_cast<qint64>(length));
}

} // namespace ChatMsgProcess

#include "devserver/core/detail/FileServerService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/RequestForm.h"
#include "devserver/core/detail/ScaledPicture.h"
#include "devserver/core/detail/SessionStore.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr int kThumbnailSide = 120;
// The largest voice a create may announce: what one request body may carry.
constexpr quint64 kLargestVoice = 16 * 1024 * 1024;
constexpr int kVoiceKeyLength = 24;

HttpResponse resultReply(int result, QJsonObject more = {})
{
    more.insert(QStringLiteral("result"), result);
    return jsonReply(more);
}

bool isHexDigest(const QString& text, int length)
{
    static const QRegularExpression kHex(QStringLiteral("^[0-9a-fA-F]+$"));
    return text.size() == length && kHex.match(text).hasMatch();
}

QString hexDigest(const QByteArray& data, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, algorithm).toHex());
}

HttpResponse fileReply(const Blob& blob, QByteArray data, QByteArray contentType)
{
    HttpResponse reply = HttpResponse::bytes(std::move(data), std::move(contentType));
    reply.setChunked(blob.servedWithoutLength);
    return reply;
}

const std::pair<const char*, FileServerService::Disposition> kDispositions[] = {
    {"attachment", FileServerService::Disposition::Attachment},
    {"traversal", FileServerService::Disposition::Traversal},
    {"quoted", FileServerService::Disposition::Quoted},
    {"empty", FileServerService::Disposition::Empty},
    {"missing", FileServerService::Disposition::Missing},
};

} // namespace

void FileServerService::addRoutes(ServiceRouter& router)
{
    router.addWithSession("POST", QStringLiteral("/ops/upload_rest.php"),
                          [this](const HttpRequest& request, Session& session) { return uploadPicture(request, session); });
    for (const char* method : {"GET", "HEAD"})
        router.add(method, QStringLiteral("/ops/down.php"), [this](const HttpRequest& request) { return downloadPicture(request); });
    router.addWithSession("POST", QStringLiteral("/ofs/upload_c_rest.php"),
                          [this](const HttpRequest& request, Session& session) { return createVoice(request, session); });
    router.addWithSession("POST", QStringLiteral("/ofs/upload_u_rest.php"),
                          [this](const HttpRequest& request, Session& session) { return voiceData(request, session); });
    router.addWithSession("POST", QStringLiteral("/ofs/upload_e_rest.php"),
                          [this](const HttpRequest& request, Session& session) { return endVoice(request, session); });
    router.add("GET", QStringLiteral("/ofs/down.php"), [this](const HttpRequest& request) { return downloadFile(request); });
}

void FileServerService::addControlRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/files"), [this](const HttpRequest& request) { return setDisposition(request); });
    router.add("POST", QStringLiteral("/control/files/add"), [this](const HttpRequest& request) { return addFile(request); });
}

HttpResponse FileServerService::uploadPicture(const HttpRequest& request, const Session& session)
{
    const RequestForm form = RequestForm::read(request);
    if (!form.ok())
        return errorReply(400, form.problem());
    const RequestForm::FilePart* picture = form.file(QStringLiteral("upfile"));
    if (!picture || picture->data.isEmpty())
        return errorReply(400, QStringLiteral("缺少上传文件 upfile"));
    if (!BlobStore::isAcceptableKey(picture->fileName))
        return errorReply(400, QStringLiteral("文件名不能作为文件的键"));
    const bool added = m_blobs.add(Blob{picture->fileName, session.uid, picture->fileName,
                                        picture->contentType.isEmpty() ? QByteArray("application/octet-stream") : picture->contentType,
                                        picture->data, false});
    return added ? resultReply(200, {{QStringLiteral("key"), picture->fileName}})
                 : resultReply(409, {{QStringLiteral("msg"), QStringLiteral("文件已存在")}});
}

HttpResponse FileServerService::downloadPicture(const HttpRequest& request)
{
    const QString key = request.query().queryItemValue(QStringLiteral("k"), QUrl::FullyDecoded);
    const bool thumbnail = request.query().hasQueryItem(QStringLiteral("thumb"));
    if (!BlobStore::isAcceptableKey(key))
        return errorReply(400, QStringLiteral("参数 k 不正确"));
    if (thumbnail && request.query().queryItemValue(QStringLiteral("thumb")) != QString::number(kThumbnailSide))
        return errorReply(400, QStringLiteral("缩略图只有 120 一种尺寸"));
    const Blob* blob = m_blobs.find(key);
    if (!blob)
        return errorReply(404, QStringLiteral("文件不存在"));
    if (!thumbnail)
        return fileReply(*blob, blob->data, blob->contentType);
    auto made = m_thumbnails.constFind(key);
    if (made == m_thumbnails.cend()) {
        const auto scaled = scaledJpeg(blob->data, kThumbnailSide);
        if (!scaled)
            return errorReply(404, QStringLiteral("该文件不是图片，没有缩略图"));
        made = m_thumbnails.insert(key, *scaled);
    }
    return HttpResponse::bytes(*made, "image/jpeg");
}

HttpResponse FileServerService::createVoice(const HttpRequest& request, const Session& session)
{
    const RequestForm form = RequestForm::read(request);
    if (!form.ok())
        return errorReply(400, form.problem());
    VoiceUpload upload;
    upload.owner = session.uid;
    upload.name = form.field(QStringLiteral("n")).value_or(QString());
    upload.contentType = form.field(QStringLiteral("s")).value_or(QStringLiteral("application/octet-stream")).toUtf8();
    upload.size = form.number(QStringLiteral("sz")).value_or(0);
    upload.md5 = form.field(QStringLiteral("m")).value_or(QString()).toLower();
    upload.sha1 = form.field(QStringLiteral("sh")).value_or(QString()).toLower();
    if (upload.name.isEmpty() || upload.name.size() > 255 || upload.size == 0 || upload.size > kLargestVoice
        || !isHexDigest(upload.md5, 32) || !isHexDigest(upload.sha1, 40))
        return errorReply(400, QStringLiteral("n、sz、m、sh 参数不正确"));
    QString key;
    do {
        key = SessionStore::randomToken(kVoiceKeyLength);
    } while (m_blobs.contains(key) || m_voiceUploads.contains(key));
    m_voiceUploads.insert(key, std::move(upload));
    return resultReply(200, {{QStringLiteral("fkey"), key}});
}

FileServerService::VoiceUpload* FileServerService::voiceUploadOf(const QString& key, const Session& session,
                                                                 HttpResponse* refusal)
{
    const auto it = m_voiceUploads.find(key);
    if (it == m_voiceUploads.end() || it->owner != session.uid) {
        *refusal = errorReply(404, QStringLiteral("没有这个上传"));
        return nullptr;
    }
    return &*it;
}

HttpResponse FileServerService::voiceData(const HttpRequest& request, const Session& session)
{
    const RequestForm form = RequestForm::read(request);
    if (!form.ok())
        return errorReply(400, form.problem());
    const auto first = form.number(QStringLiteral("rs"));
    const auto last = form.number(QStringLiteral("re"));
    const RequestForm::FilePart* chunk = form.file(QStringLiteral("chunk"));
    if (!first || !last || !chunk || !form.field(QStringLiteral("k")))
        return errorReply(400, QStringLiteral("缺少 k、rs、re 或 chunk"));
    HttpResponse refusal;
    VoiceUpload* upload = voiceUploadOf(*form.field(QStringLiteral("k")), session, &refusal);
    if (!upload)
        return refusal;
    // The range names the chunk's bytes exactly and follows on from what has arrived.
    const auto received = quint64(upload->received.size());
    if (*first != received || *last < *first || *last - *first + 1 != quint64(chunk->data.size()) || *last >= upload->size)
        return errorReply(400, QStringLiteral("rs、re 与数据块不符"));
    upload->received += chunk->data;
    return resultReply(200);
}

HttpResponse FileServerService::endVoice(const HttpRequest& request, const Session& session)
{
    const RequestForm form = RequestForm::read(request);
    if (!form.ok())
        return errorReply(400, form.problem());
    const auto key = form.field(QStringLiteral("k"));
    if (!key)
        return errorReply(400, QStringLiteral("缺少 k"));
    HttpResponse refusal;
    VoiceUpload* upload = voiceUploadOf(*key, session, &refusal);
    if (!upload)
        return refusal;
    if (quint64(upload->received.size()) != upload->size)
        return errorReply(400, QStringLiteral("文件尚未上传完整"));
    if (hexDigest(upload->received, QCryptographicHash::Md5) != upload->md5
        || hexDigest(upload->received, QCryptographicHash::Sha1) != upload->sha1) {
        m_voiceUploads.remove(*key);
        return errorReply(400, QStringLiteral("文件校验失败，请重新上传"));
    }
    m_blobs.add(Blob{*key, upload->owner, upload->name, upload->contentType, upload->received, false});
    m_voiceUploads.remove(*key);
    return resultReply(200);
}

HttpResponse FileServerService::downloadFile(const HttpRequest& request) const
{
    const auto owner = JsonReader::toUnsigned(request.query().queryItemValue(QStringLiteral("uid")));
    const QString key = request.query().queryItemValue(QStringLiteral("k"), QUrl::FullyDecoded);
    if (!owner || !BlobStore::isAcceptableKey(key))
        return errorReply(400, QStringLiteral("参数 uid 或 k 不正确"));
    const Blob* blob = m_blobs.find(key);
    if (!blob || blob->owner != *owner)
        return errorReply(404, QStringLiteral("文件不存在"));
    HttpResponse reply = fileReply(*blob, blob->data, blob->contentType);
    if (m_disposition != Disposition::Missing)
        reply.setHeader("Content-Disposition", contentDisposition(blob->name));
    return reply;
}

QByteArray FileServerService::contentDisposition(const QString& name) const
{
    switch (m_disposition) {
    case Disposition::Traversal:
        return "attachment; filename=" + QUrl::toPercentEncoding(QStringLiteral("../../") + name, "/");
    case Disposition::Quoted:
        return "attachment; filename=\"" + QUrl::toPercentEncoding(name) + '"';
    case Disposition::Empty:
        return "attachment; filename=";
    case Disposition::Attachment:
    case Disposition::Missing:
        break;
    }
    return "attachment; filename=" + QUrl::toPercentEncoding(name);
}

HttpResponse FileServerService::setDisposition(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const QString wanted = reader.text(QStringLiteral("disposition"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    for (const auto& [name, disposition] : kDispositions) {
        if (wanted == QLatin1String(name)) {
            m_disposition = disposition;
            return jsonReply(QJsonObject{{QStringLiteral("disposition"), wanted}});
        }
    }
    return errorReply(400, QStringLiteral("disposition 应为 attachment、traversal、quoted、empty 或 missing"));
}

HttpResponse FileServerService::addFile(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const QString key = reader.text(QStringLiteral("key"));
    const quint64 owner = reader.unsignedNumber(QStringLiteral("owner"));
    const QString name = reader.optionalText(QStringLiteral("name"), key);
    const QByteArray data = QByteArray::fromBase64(reader.text(QStringLiteral("data")).toLatin1(),
                                                   QByteArray::AbortOnBase64DecodingErrors);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!BlobStore::isAcceptableKey(key) || name.isEmpty() || name.size() > 255 || data.isEmpty())
        return errorReply(400, QStringLiteral("须有 key、name 和 data（base64），且 key 为文件键"));
    if (!m_blobs.add(Blob{key, owner, name, QByteArrayLiteral("application/octet-stream"), data, false}))
        return errorReply(409, QStringLiteral("文件已存在"));
    return jsonReply(QJsonObject{{QStringLiteral("key"), key}, {QStringLiteral("size"), qint64(data.size())}});
}

} // namespace devserver::detail

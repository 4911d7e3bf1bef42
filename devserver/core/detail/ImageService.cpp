#include "devserver/core/detail/ImageService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/RequestForm.h"
#include "devserver/core/detail/ScaledPicture.h"

#include <QCryptographicHash>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

const QString kShowPrefix = QStringLiteral("/show/file/fid/");
constexpr quint64 kLargestPicture = 64 * 1024 * 1024;
constexpr int kBlockTaken = 1;
constexpr int kPictureComplete = 2;

HttpResponse badBlock(const QString& why)
{
    return errorReply(406, why);
}

} // namespace

void ImageService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/files"), [this](const HttpRequest& request) { return uploadBlock(request); });
    router.addPrefix("GET", kShowPrefix, [this](const HttpRequest& request) { return show(request); });
}

HttpResponse ImageService::uploadBlock(const HttpRequest& request)
{
    const RequestForm form = RequestForm::read(request);
    if (!form.ok())
        return errorReply(400, form.problem());
    const auto size = form.number(QStringLiteral("size"));
    const auto blocks = form.number(QStringLiteral("chunks"));
    const auto blockNumber = form.number(QStringLiteral("chunk_id"));
    const auto blockSize = form.number(QStringLiteral("chunk_size"));
    const auto position = form.number(QStringLiteral("range_pos"));
    const QString md5 = form.field(QStringLiteral("md5")).value_or(QString()).toLower();
    const RequestForm::FilePart* block = form.file(QStringLiteral("file"));
    const auto sid = form.field(QStringLiteral("sid"));
    if (!size || !blocks || !blockNumber || !blockSize || !position || md5.isEmpty() || !block || !sid)
        return errorReply(400, QStringLiteral("缺少 sid、size、chunks、chunk_id、chunk_size、range_pos、md5 或 file"));
    const Session* session = m_sessions.find(*sid);
    if (!session || session->expired)
        return errorReply(401, QStringLiteral("未登录或登录已过期"));

    if (*blockNumber == 1)
        m_partial.insert(session->uid, PartialPicture{md5, block->fileName, *size, *blocks, 0, {}});
    const auto it = m_partial.find(session->uid);
    if (it == m_partial.end())
        return badBlock(QStringLiteral("图片的第一块还没有上传"));
    PartialPicture& picture = *it;
    const bool fits = *size == picture.size && *blocks == picture.blocks && md5 == picture.md5 && *size > 0
                   && *size <= kLargestPicture && *blockNumber == picture.blocksReceived + 1 && *blockNumber <= *blocks
                   && *position == quint64(picture.data.size()) && *blockSize == quint64(block->data.size())
                   && *blockSize > 0 && *position + *blockSize <= *size;
    if (!fits)
        return badBlock(QStringLiteral("图片块与已上传的部分不符"));
    picture.data += block->data;
    ++picture.blocksReceived;
    const auto received = qint64(picture.data.size());
    if (picture.blocksReceived < picture.blocks)
        return jsonReply(QJsonObject{{QStringLiteral("size"), received}, {QStringLiteral("fid"), 0}, {QStringLiteral("status"), kBlockTaken}});

    const bool whole = quint64(received) == picture.size
                    && QString::fromLatin1(QCryptographicHash::hash(picture.data, QCryptographicHash::Md5).toHex()) == picture.md5;
    if (!whole) {
        m_partial.erase(it);
        return badBlock(QStringLiteral("图片不完整或校验失败"));
    }
    const quint64 fileId = ++m_lastFileId;
    m_pictures.insert(fileId, picture.data);
    m_partial.erase(it);
    return jsonReply(QJsonObject{{QStringLiteral("size"), received},
                                 {QStringLiteral("fid"), qint64(fileId)},
                                 {QStringLiteral("status"), kPictureComplete}});
}

HttpResponse ImageService::show(const HttpRequest& request)
{
    // "<fid>" or "<fid>/size/<160 or 480>"
    const QStringList parts = request.path().mid(kShowPrefix.size()).split(QLatin1Char('/'));
    const auto fileId = JsonReader::toUnsigned(parts.first());
    const bool sized = parts.size() == 3 && parts.at(1) == QLatin1String("size")
                    && (parts.at(2) == QLatin1String("160") || parts.at(2) == QLatin1String("480"));
    if (!fileId || (parts.size() != 1 && !sized))
        return errorReply(400, QStringLiteral("地址应为 /show/file/fid/{id}[/size/160 或 /size/480]"));
    const auto picture = m_pictures.constFind(*fileId);
    if (picture == m_pictures.cend())
        return errorReply(404, QStringLiteral("图片不存在"));
    if (!sized)
        return HttpResponse::bytes(*picture, "image/jpeg");
    const QString scaledKey = parts.first() + QLatin1Char('/') + parts.at(2);
    auto scaled = m_scaled.constFind(scaledKey);
    if (scaled == m_scaled.cend()) {
        const auto made = scaledJpeg(*picture, parts.at(2).toInt());
        if (!made)
            return errorReply(404, QStringLiteral("该文件不是图片"));
        scaled = m_scaled.insert(scaledKey, *made);
    }
    return HttpResponse::bytes(*scaled, "image/jpeg");
}

} // namespace devserver::detail

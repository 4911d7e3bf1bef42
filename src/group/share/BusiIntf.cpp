#include "group/share/BusiIntf.h"

#include "message/net/TextFileText.h"
#include "user/core/UserInterface.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"
#include "foundation/network/HTTPResponseSerializer.h"
#include "foundation/network/MultipartFormData.h"

#include "platform/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QSaveFile>

#include <algorithm>

namespace {

using OperationPtr = BaseHTTPRequestOperationManager::OperationPtr;

// One manager for every disk request; it only runs requests built here.
BaseHTTPRequestOperationManager& shareClient()
{
    static BaseHTTPRequestOperationManager manager;
    return manager;
}

// Every status is an answer: the body of a refusal carries its "msg".
std::shared_ptr<const HTTPResponseSerializer> shareRawSerializer()
{
    static const std::shared_ptr<const HTTPResponseSerializer> serializer = [] {
        auto made = std::make_shared<HTTPResponseSerializer>();
        made->setAcceptableStatusCodes(std::nullopt);
        return made;
    }();
    return serializer;
}

HTTPRequest shareHttpRequest(const QUrl& url, QByteArray body)
{
    HTTPRequest request;
    request.method = QStringLiteral("POST");
    request.url = url;
    request.body = std::move(body);
    request.timeoutInterval = BusiIntf::kTimeoutSeconds;
    request.shouldHandleCookies = false;
    // Spelled out, so the network layer neither asks for nor unpacks a compressed reply.
    request.setValueForHTTPHeaderField(QStringLiteral("identity"), QStringLiteral("Accept-Encoding"));
    const QString session = UserInterface::curUserSession();
    if (!session.isEmpty())
        request.setValueForHTTPHeaderField(QStringLiteral("PHPSESSID=") + session, QStringLiteral("Cookie"));
    return request;
}

struct ShareReply {
    int status = 0;
    QByteArray body;
};

ShareReply shareSend(HTTPRequest request)
{
    std::optional<platform::Error> error;
    const OperationPtr operation = shareClient().HTTPRequestOperationWithRequestSynchronous(
        std::move(request), nullptr, nullptr, shareRawSerializer(), nullptr, nullptr, &error);
    ShareReply reply;
    if (!operation)
        return reply;
    if (const std::optional<HTTPResponse> response = operation->response())
        reply.status = response->statusCode;
    if (reply.status != 0)
        reply.body = operation->responseData();
    return reply;
}

QByteArray sharePrettyJson(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QJsonObject shareParsed(const QString& reply)
{
    return QJsonDocument::fromJson(reply.toUtf8()).object();
}

// A reply value as text: "" for a missing or null key; numbers in decimal.
QString shareText(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const qint64 whole = value.toInteger();
        return static_cast<double>(whole) == value.toDouble() ? QString::number(whole) : QString::number(value.toDouble());
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

// A reply value as a 64-bit number: 0 for a missing, null or non-numeric value; a numeric text
// counts as its number.
qint64 shareNumber64(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isDouble())
        return value.toInteger();
    if (value.isString())
        return value.toString().trimmed().toLongLong();
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    return 0;
}

qint64 shareNumber32(const QJsonObject& object, const QString& key)
{
    return static_cast<qint32>(shareNumber64(object, key));
}

FileInfoPtr shareFileOf(const QJsonObject& element)
{
    auto file = std::make_shared<FileInfo>();
    file->fid = shareText(element, QStringLiteral("fid"));
    file->name = shareText(element, QStringLiteral("name"));
    file->ctime = shareNumber32(element, QStringLiteral("ctime"));
    file->size = shareNumber32(element, QStringLiteral("size"));
    file->uid = shareNumber32(element, QStringLiteral("uid"));
    file->md5 = shareText(element, QStringLiteral("md5"));
    file->sha1 = shareText(element, QStringLiteral("sha1"));
    return file;
}

// Fills the list from a 200 reply whose files are under `key`.
void shareFillList(const QString& reply, const QString& key, GroupShareList& list)
{
    const QJsonObject object = shareParsed(reply);
    list.total = shareNumber32(object, QStringLiteral("total"));
    for (const QJsonValue& element : object.value(key).toArray())
        list.data.append(shareFileOf(element.toObject()));
}

void shareSetMessage(QString* msg, const QString& reply)
{
    if (msg)
        *msg = shareText(shareParsed(reply), QStringLiteral("msg"));
}

QString shareCategoryText(qint64 category)
{
    return QString::number(category);
}

// A plain request whose only outcome besides the status is the "msg" of a refusal.
int sharePlainWithMessage(const QUrl& url, const QJsonObject& body, QString* msg)
{
    QString reply;
    const int status = BusiIntf::doNetReq(url, QString::fromUtf8(sharePrettyJson(body)), &reply);
    if (status != 200)
        shareSetMessage(msg, reply);
    return status;
}

bool shareStoreAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

} // namespace

BusiIntf::BusiIntf() : m_gshareInfo(std::make_shared<GroupShareInfo>()) {}

BusiIntf& BusiIntf::getInstance()
{
    static BusiIntf instance;
    return instance;
}

QUrl BusiIntf::baseUrl()
{
    const QString host = zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes())
                             .toMap()
                             .value(QStringLiteral("main"))
                             .toString();
    return QUrl(QStringLiteral("https://%1/").arg(host));
}

QUrl BusiIntf::shareUrl(const QString& path, const QList<std::pair<QString, QString>>& query)
{
    QUrl url = baseUrl();
    url.setPath(url.path() + path);
    if (!query.isEmpty()) {
        // Encoded here in full, so that "&", "=", "+" and "#" in a value stay inside it.
        QUrlQuery items;
        for (const auto& [key, value] : query)
            items.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
        url.setQuery(items);
    }
    return url;
}

int BusiIntf::doNetReq(const QUrl& url, const QString& json, QString* result)
{
    if (result)
        *result = QString();
    if (!url.isValid())
        return 0;
    const ShareReply reply = shareSend(shareHttpRequest(url, json.toUtf8()));
    if (result && reply.status != 0)
        *result = QString::fromUtf8(reply.body);
    return reply.status;
}

int BusiIntf::doNetReqDownload(const QUrl& url, const QString& json, const QString& filename)
{
    if (!url.isValid())
        return 0;
    const ShareReply reply = shareSend(shareHttpRequest(url, json.toUtf8()));
    if (reply.status == 0)
        return 0;
    if (!shareStoreAtomically(filename, reply.body)) {
        LOG_WARN("gshare: cannot store the download at %@", filename);
        return reply.status;
    }
    if (QFileInfo(filename).suffix() == QLatin1String("txt") && !convertGB18030TextFile(filename))
        LOG_WARN("gshare: cannot rewrite the text file %@", filename);
    return reply.status;
}

int BusiIntf::doNetReqUpload(const QUrl& url, const QString& /*json*/, const QString& filename, QString* result)
{
    if (result)
        *result = QString();
    if (!url.isValid())
        return 0;
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_WARN("gshare: cannot read the file to upload %@", filename);
        return 0;
    }
    // The content type follows the extension alone ("application/octet-stream" when unknown).
    const QString mimeType = QMimeDatabase().mimeTypeForFile(filename, QMimeDatabase::MatchExtension).name();
    MultipartFormData form;
    form.appendPartWithFileData(file.readAll(), QStringLiteral("upfile"), QFileInfo(filename).fileName(), mimeType);
    HTTPRequest request = shareHttpRequest(url, form.body());
    request.setValueForHTTPHeaderField(form.contentType(), QStringLiteral("Content-Type"));
    const ShareReply reply = shareSend(std::move(request));
    if (result && reply.status != 0)
        *result = QString::fromUtf8(reply.body);
    return reply.status;
}

int BusiIntf::getShareList(const QString& gid, qint64 category, GroupShareList& list)
{
    const QUrl url = shareUrl(QStringLiteral("gshare/list"), {{QStringLiteral("gid"), gid},
                                                             {QStringLiteral("offset"), QStringLiteral("0")},
                                                             {QStringLiteral("limit"), QStringLiteral("50")},
                                                             {QStringLiteral("category"), shareCategoryText(category)}});
    QString reply;
    const int status = doNetReq(url, QString::fromUtf8(sharePrettyJson({})), &reply);
    if (status == 200)
        shareFillList(reply, QStringLiteral("files"), list);
    return status;
}

int BusiIntf::getShareInfo(const QString& gid, qint64 category, ShareInfo& info, QString* msg)
{
    const QUrl url = shareUrl(QStringLiteral("gshare/info"),
                              {{QStringLiteral("gid"), gid}, {QStringLiteral("category"), shareCategoryText(category)}});
    QString reply;
    const int status = doNetReq(url, QString::fromUtf8(sharePrettyJson({})), &reply);
    if (status == 200) {
        const QJsonObject object = shareParsed(reply);
        info.capacity = shareNumber64(object, QStringLiteral("capacity"));
        info.usedsize = shareNumber64(object, QStringLiteral("usedsize"));
        info.filenum = shareNumber64(object, QStringLiteral("filenum"));
    } else {
        shareSetMessage(msg, reply);
    }
    return status;
}

int BusiIntf::getShareDown(const QString& gid, const QString& fid, qint64 category, const QString& filename)
{
    const QUrl url = shareUrl(QStringLiteral("gshare/down"), {{QStringLiteral("gid"), gid},
                                                             {QStringLiteral("fid"), fid},
                                                             {QStringLiteral("category"), shareCategoryText(category)}});
    const QJsonObject body{{QStringLiteral("fid"), fid}, {QStringLiteral("category"), category}};
    return doNetReqDownload(url, QString::fromUtf8(sharePrettyJson(body)), filename);
}

int BusiIntf::getShareRemove(const QString& fid, qint64 category, QString* msg)
{
    const QJsonObject body{{QStringLiteral("fid"), fid}, {QStringLiteral("category"), category}};
    return sharePlainWithMessage(shareUrl(QStringLiteral("gshare/remove")), body, msg);
}

int BusiIntf::getShareRename(const QString& fid, qint64 category, const QString& name, QString* msg)
{
    const QJsonObject body{
        {QStringLiteral("fid"), fid}, {QStringLiteral("name"), name}, {QStringLiteral("category"), category}};
    return sharePlainWithMessage(shareUrl(QStringLiteral("gshare/rename")), body, msg);
}

int BusiIntf::getShareUpload(const QString& gid, qint64 category, const QString& filename, const QString& md5,
                             qint64 totalsize, qint64 pos, QString* msg)
{
    const QUrl url = shareUrl(QStringLiteral("gshare/upload"),
                              {{QStringLiteral("gid"), gid}, {QStringLiteral("category"), shareCategoryText(category)}});
    const qint64 fileSize = QFileInfo(filename).size();
    qint64 held = pos;
    int roundsWithoutProgress = 0;
    for (;;) {
        const QJsonObject description{{QStringLiteral("gid"), gid},
                                      {QStringLiteral("category"), category},
                                      {QStringLiteral("totalsize"), totalsize},
                                      {QStringLiteral("pos"), held},
                                      {QStringLiteral("filename"), QFileInfo(filename).fileName()},
                                      {QStringLiteral("md5"), md5},
                                      {QStringLiteral("size"), totalsize}};
        QString reply;
        const int status = doNetReqUpload(url, QString::fromUtf8(sharePrettyJson(description)), filename, &reply);
        if (status != 200) {
            shareSetMessage(msg, reply);
            return status;
        }
        const QJsonObject object = shareParsed(reply);
        const QString fkey = shareText(object, QStringLiteral("fkey"));
        const qint64 fsize = shareNumber64(object, QStringLiteral("fsize"));
        if (shareNumber32(object, QStringLiteral("cflag")) != 0)
            return getShareUploade(gid, category, fkey, msg);
        if (fsize > fileSize) {
            LOG_WARN("gshare: the server holds %@ bytes of a %@-byte upload", fsize, fileSize);
            return kUploadStalled;
        }
        roundsWithoutProgress = fsize > held ? 0 : roundsWithoutProgress + 1;
        if (roundsWithoutProgress >= kUploadRoundsWithoutProgress) {
            LOG_WARN("gshare: the upload made no progress at %@ bytes", fsize);
            return kUploadStalled;
        }
        held = std::max(held, fsize);
    }
}

int BusiIntf::getShareUploade(const QString& gid, qint64 category, const QString& fkey, QString* msg)
{
    const QJsonObject body{
        {QStringLiteral("gid"), gid}, {QStringLiteral("category"), category}, {QStringLiteral("fkey"), fkey}};
    return sharePlainWithMessage(shareUrl(QStringLiteral("gshare/uploade")), body, msg);
}

int BusiIntf::getShareSearch(const QString& keyword, const QString& gid, qint64 category, GroupShareList& list)
{
    const QUrl url = shareUrl(QStringLiteral("gshare/list"), {{QStringLiteral("keyword"), keyword},
                                                             {QStringLiteral("gid"), gid},
                                                             {QStringLiteral("start"), QStringLiteral("0")},
                                                             {QStringLiteral("size"), QStringLiteral("50")},
                                                             {QStringLiteral("category"), shareCategoryText(category)}});
    QString reply;
    const int status = doNetReq(url, QString::fromUtf8(sharePrettyJson({})), &reply);
    if (status == 200)
        shareFillList(reply, QStringLiteral("data"), list);
    return status;
}

int BusiIntf::getGroupMembers(const QString& gid, QList<GroupShareMemberInfo>& data)
{
    QString reply;
    const int status =
        doNetReq(shareUrl(QStringLiteral("group/members"), {{QStringLiteral("gid"), gid}}), QString::fromUtf8(sharePrettyJson({})), &reply);
    if (status != 200)
        return status;
    data.clear();
    for (const QJsonValue& element : shareParsed(reply).value(QStringLiteral("data")).toArray()) {
        const QJsonObject member = element.toObject();
        GroupShareMemberInfo info;
        info.nick = shareText(member, QStringLiteral("nick"));
        info.uid = shareNumber32(member, QStringLiteral("uid"));
        info.grade = shareNumber32(member, QStringLiteral("grade"));
        info.sex = shareNumber32(member, QStringLiteral("sex"));
        info.updatetime = shareNumber32(member, QStringLiteral("updatetime"));
        data.append(info);
    }
    return status;
}

int BusiIntf::getGroupList()
{
    const QUrl url = shareUrl(QStringLiteral("group/list"), {{QStringLiteral("start"), QStringLiteral("0")},
                                                            {QStringLiteral("size"), QStringLiteral("20")},
                                                            {QStringLiteral("updatetime"), QStringLiteral("0")},
                                                            {QStringLiteral("updatetime2"), QStringLiteral("0")},
                                                            {QStringLiteral("isproject"), QStringLiteral("0")},
                                                            {QStringLiteral("isclub"), QStringLiteral("0")}});
    return doNetReq(url, QString::fromUtf8(sharePrettyJson({})), nullptr);
}

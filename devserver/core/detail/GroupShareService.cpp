#include "devserver/core/detail/GroupShareService.h"

#include "devserver/core/detail/GroupShareFixtures.h"
#include "devserver/core/detail/ImGroups.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/RequestForm.h"

#include "devserver/im/ImGroupContent.h"
#include "devserver/im/ImServer.h"

#include "platform/Clock.h"
#include "platform/Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr quint16 kUploadFinished = 97;
constexpr quint64 kShareListPage = 50;
constexpr quint64 kShareListLargestPage = 200;
constexpr qsizetype kLongestFileName = 255;
constexpr quint64 kLargestShareSetting = quint64(1) << 40;

// A value of the request: from the query when it is there, else from the JSON body.
QJsonValue shareParameter(const HttpRequest& request, const QJsonObject& body, const QString& name)
{
    if (request.query().hasQueryItem(name))
        return request.query().queryItemValue(name, QUrl::FullyDecoded);
    return body.value(name);
}

std::optional<quint64> shareNumber(const HttpRequest& request, const QJsonObject& body, const QString& name)
{
    return JsonReader::toUnsigned(shareParameter(request, body, name));
}

HttpResponse badShareParameter(const QString& name)
{
    return errorReply(400, QStringLiteral("参数 %1 不正确").arg(name));
}

QJsonObject sharedFileJson(const SharedFile& file)
{
    return {{QStringLiteral("fid"), file.fid},
            {QStringLiteral("name"), file.name},
            {QStringLiteral("ctime"), file.ctime},
            {QStringLiteral("size"), qint64(file.data.size())},
            {QStringLiteral("uid"), qint64(file.uploader)},
            {QStringLiteral("md5"), file.md5},
            {QStringLiteral("sha1"), file.sha1}};
}

bool isAcceptableFileName(const QString& name)
{
    return !name.trimmed().isEmpty() && name.size() <= kLongestFileName
        && std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

GroupShareService::GroupShareService(const Directory& directory) : m_directory(directory)
{
    for (SharedFile& file : GroupShareFixtures::make())
        m_disk.add(std::move(file));
}

void GroupShareService::addRoutes(ServiceRouter& router)
{
    using JsonHandler = std::function<HttpResponse(const HttpRequest&, const QJsonObject& body, const Session&)>;
    const auto addJson = [&router](const QString& path, JsonHandler handler) {
        router.addWithSession("POST", path, [handler = std::move(handler)](const HttpRequest& request, Session& session) {
            const auto body = jsonObjectBody(request);
            return body ? handler(request, *body, session) : notAnObjectReply();
        });
    };
    using Operation = HttpResponse (GroupShareService::*)(const HttpRequest&, const QJsonObject&, const Session&);
    const std::pair<QString, Operation> operations[] = {
        {QStringLiteral("/gshare/list"), &GroupShareService::list},
        {QStringLiteral("/gshare/info"), &GroupShareService::info},
        {QStringLiteral("/gshare/down"), &GroupShareService::download},
        {QStringLiteral("/gshare/remove"), &GroupShareService::remove},
        {QStringLiteral("/gshare/rename"), &GroupShareService::rename},
        {QStringLiteral("/gshare/uploade"), &GroupShareService::finishUpload},
    };
    for (const auto& [path, operation] : operations) {
        addJson(path, [this, operation](const HttpRequest& request, const QJsonObject& body, const Session& session) {
            return (this->*operation)(request, body, session);
        });
    }
    router.addWithSession("POST", QStringLiteral("/gshare/upload"),
                          [this](const HttpRequest& request, Session& session) { return upload(request, session); });
    // The share client asks the group service with a POST and an empty object: the same
    // request as the GET, which answers it.
    for (const QString& path : {QStringLiteral("/group/members"), QStringLiteral("/group/list")}) {
        addJson(path, [&router](const HttpRequest& request, const QJsonObject&, const Session&) {
            HttpRequest asGet = request;
            asGet.setMethod("GET");
            asGet.setBody({});
            return router.handle(asGet);
        });
    }
}

void GroupShareService::addControlRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/gshare"), [this](const HttpRequest& request) { return configure(request); });
}

const Group* GroupShareService::findGroup(quint64 gid) const
{
    const auto& groups = m_directory.groups();
    const auto it = std::find_if(groups.begin(), groups.end(),
                                 [gid](const Group& group) { return group.id == gid && !group.isDiscussion(); });
    return it == groups.end() ? nullptr : &*it;
}

const Group* GroupShareService::memberGroup(const HttpRequest& request, const QJsonObject& body, const Session& session,
                                            HttpResponse* refusal) const
{
    if (!shareParameter(request, body, QStringLiteral("category")).isUndefined()
        && !shareNumber(request, body, QStringLiteral("category"))) {
        *refusal = badShareParameter(QStringLiteral("category"));
        return nullptr;
    }
    const auto gid = shareNumber(request, body, QStringLiteral("gid"));
    if (!gid || *gid > 0xFFFFFFFFu) {
        *refusal = badShareParameter(QStringLiteral("gid"));
        return nullptr;
    }
    const Group* group = findGroup(*gid);
    if (!group) {
        *refusal = errorReply(404, QStringLiteral("群组不存在"));
        return nullptr;
    }
    if (!group->members.contains(session.uid)) {
        *refusal = errorReply(403, QStringLiteral("不是该群组的成员"));
        return nullptr;
    }
    return group;
}

SharedFile* GroupShareService::fileOf(const HttpRequest& request, const QJsonObject& body, const Session& session,
                                      bool forChange, HttpResponse* refusal)
{
    const auto fid = shareNumber(request, body, QStringLiteral("fid"));
    if (!fid) {
        *refusal = badShareParameter(QStringLiteral("fid"));
        return nullptr;
    }
    SharedFile* file = m_disk.find(QString::number(*fid));
    const Group* group = file ? findGroup(file->gid) : nullptr;
    if (!group) {
        *refusal = errorReply(404, QStringLiteral("文件不存在"));
        return nullptr;
    }
    if (!group->members.contains(session.uid)) {
        *refusal = errorReply(403, QStringLiteral("不是该群组的成员"));
        return nullptr;
    }
    if (forChange && file->uploader != session.uid && group->owner != session.uid && !group->managers.contains(session.uid)) {
        *refusal = errorReply(403, QStringLiteral("只有上传者、群主和管理员可以修改该文件"));
        return nullptr;
    }
    return file;
}

HttpResponse GroupShareService::list(const HttpRequest& request, const QJsonObject& body, const Session& session)
{
    HttpResponse refusal;
    const Group* group = memberGroup(request, body, session, &refusal);
    if (!group)
        return refusal;
    // The keyword form pages by "start" and "size" and answers under "data".
    const bool search = request.query().hasQueryItem(QStringLiteral("keyword"));
    const QString firstKey = search ? QStringLiteral("start") : QStringLiteral("offset");
    const QString countKey = search ? QStringLiteral("size") : QStringLiteral("limit");
    const auto paging = [&](const QString& key, quint64 fallback) {
        return shareParameter(request, body, key).isUndefined() ? std::optional<quint64>(fallback) : shareNumber(request, body, key);
    };
    const auto first = paging(firstKey, 0);
    const auto count = paging(countKey, kShareListPage);
    if (!first)
        return badShareParameter(firstKey);
    if (!count || *count == 0)
        return badShareParameter(countKey);

    const QString keyword = request.query().queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded);
    std::vector<const SharedFile*> files = m_disk.files(group->id);
    std::erase_if(files, [&keyword](const SharedFile* file) { return !file->name.contains(keyword, Qt::CaseInsensitive); });
    QJsonArray page;
    for (quint64 at = *first; at < files.size() && at < *first + std::min(*count, kShareListLargestPage); ++at)
        page.append(sharedFileJson(*files.at(at)));
    return jsonReply(QJsonObject{{QStringLiteral("total"), qint64(files.size())},
                                 {search ? QStringLiteral("data") : QStringLiteral("files"), page}});
}

HttpResponse GroupShareService::info(const HttpRequest& request, const QJsonObject& body, const Session& session)
{
    HttpResponse refusal;
    const Group* group = memberGroup(request, body, session, &refusal);
    if (!group)
        return refusal;
    return jsonReply(QJsonObject{{QStringLiteral("capacity"), m_disk.capacity(group->id)},
                                 {QStringLiteral("usedsize"), m_disk.usedBytes(group->id)},
                                 {QStringLiteral("filenum"), qint64(m_disk.files(group->id).size())}});
}

HttpResponse GroupShareService::download(const HttpRequest& request, const QJsonObject& body, const Session& session)
{
    HttpResponse refusal;
    const Group* group = memberGroup(request, body, session, &refusal);
    if (!group)
        return refusal;
    const SharedFile* file = fileOf(request, body, session, false, &refusal);
    if (!file)
        return refusal;
    if (file->gid != group->id)
        return errorReply(404, QStringLiteral("文件不存在"));
    return HttpResponse::bytes(file->data, "application/octet-stream");
}

HttpResponse GroupShareService::remove(const HttpRequest& request, const QJsonObject& body, const Session& session)
{
    HttpResponse refusal;
    const SharedFile* file = fileOf(request, body, session, true, &refusal);
    if (!file)
        return refusal;
    m_disk.remove(file->fid);
    return jsonReply(QJsonObject{});
}

HttpResponse GroupShareService::rename(const HttpRequest& request, const QJsonObject& body, const Session& session)
{
    const QJsonValue name = body.value(QStringLiteral("name"));
    if (!name.isString() || !isAcceptableFileName(name.toString()))
        return badShareParameter(QStringLiteral("name"));
    HttpResponse refusal;
    SharedFile* file = fileOf(request, body, session, true, &refusal);
    if (!file)
        return refusal;
    file->name = name.toString();
    return jsonReply(QJsonObject{});
}

HttpResponse GroupShareService::upload(const HttpRequest& request, const Session& session)
{
    HttpResponse refusal;
    const Group* group = memberGroup(request, {}, session, &refusal);
    if (!group)
        return refusal;
    const RequestForm form = RequestForm::read(request);
    if (!form.ok())
        return errorReply(400, form.problem());
    const RequestForm::FilePart* part = form.file(QStringLiteral("upfile"));
    if (!part || part->data.isEmpty())
        return errorReply(400, QStringLiteral("缺少上传文件 upfile"));
    if (!isAcceptableFileName(part->fileName))
        return errorReply(400, QStringLiteral("上传文件的文件名不正确"));
    const auto progress = m_disk.uploadRound(session.uid, group->id, part->fileName, part->data);
    if (!progress)
        return errorReply(413, QStringLiteral("群共享空间不足"));
    return jsonReply(QJsonObject{{QStringLiteral("fkey"), progress->fkey},
                                 {QStringLiteral("fsize"), progress->received},
                                 {QStringLiteral("cflag"), progress->complete ? 1 : 0}});
}

HttpResponse GroupShareService::finishUpload(const HttpRequest& request, const QJsonObject& body, const Session& session)
{
    HttpResponse refusal;
    const Group* group = memberGroup(request, body, session, &refusal);
    if (!group)
        return refusal;
    const QJsonValue fkey = shareParameter(request, body, QStringLiteral("fkey"));
    if (!fkey.isString() || fkey.toString().isEmpty())
        return badShareParameter(QStringLiteral("fkey"));
    GroupShareDisk::Refusal why = GroupShareDisk::Refusal::None;
    const SharedFile* file = m_disk.finish(session.uid, group->id, fkey.toString(),
                                           platform::Clock::shared().now().toSecsSinceEpoch(), &why);
    switch (why) {
    case GroupShareDisk::Refusal::None:
        break;
    case GroupShareDisk::Refusal::UnknownUpload:
        return errorReply(404, QStringLiteral("没有这个上传"));
    case GroupShareDisk::Refusal::Incomplete:
        return errorReply(409, QStringLiteral("文件尚未上传完整"));
    case GroupShareDisk::Refusal::OverQuota:
        return errorReply(413, QStringLiteral("群共享空间不足"));
    }
    announceUpload(*group, *file, fkey.toString());
    return jsonReply(QJsonObject{{QStringLiteral("fid"), file->fid}});
}

void GroupShareService::announceUpload(const Group& group, const SharedFile& file, const QString& fkey) const
{
    const auto type = ImGroups::typeOfCategory(group.category);
    if (!m_im || !type)
        return;
    const QByteArray text = QJsonDocument(QJsonObject{{QStringLiteral("file_key"), fkey},
                                                      {QStringLiteral("fid"), file.fid},
                                                      {QStringLiteral("name"), file.name},
                                                      {QStringLiteral("size"), qint64(file.data.size())}})
                                .toJson(QJsonDocument::Compact);
    const QByteArray content = im::ImGroupContent::chat(file.uploader, 0, {}, text);
    QList<quint64> online;
    for (const auto& connection : m_im->connections()) {
        if (connection.stage == im::ImConnectionInfo::Stage::LoggedIn && group.members.contains(connection.uid)
            && !online.contains(connection.uid))
            online.append(connection.uid);
    }
    for (quint64 uid : online) {
        const auto pushed = m_im->pushGroupPacket(
            uid, {im::ImGroupPacket::kSystemMessage, QString::number(group.id), *type, kUploadFinished, content});
        if (!pushed)
            LOG_WARN(u"gshare: the upload-finished entry for %llu was not pushed: %@", uid, pushed.error().localizedDescription());
    }
}

HttpResponse GroupShareService::configure(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const auto roundBytes = reader.optionalUnsigned(QStringLiteral("roundBytes"));
    const bool stalled = reader.boolean(QStringLiteral("stalled"), m_disk.isStalled());
    const auto capacity = reader.optionalUnsigned(QStringLiteral("capacity"));
    const auto gid = reader.optionalUnsigned(QStringLiteral("gid"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (roundBytes && (*roundBytes == 0 || *roundBytes > kLargestShareSetting))
        return errorReply(400, QStringLiteral("roundBytes 应为 1 到 2^40"));
    if (capacity && *capacity > kLargestShareSetting)
        return errorReply(400, QStringLiteral("capacity 应为 0 到 2^40"));
    if (gid && !findGroup(*gid))
        return errorReply(404, QStringLiteral("没有群 %1").arg(*gid));
    if (roundBytes)
        m_disk.setRoundBytes(qint64(*roundBytes));
    if (capacity)
        m_disk.setCapacity(gid, qint64(*capacity));
    m_disk.setStalled(stalled);
    return jsonReply(QJsonObject{{QStringLiteral("roundBytes"), m_disk.roundBytes()},
                                 {QStringLiteral("stalled"), m_disk.isStalled()},
                                 {QStringLiteral("capacity"), m_disk.capacity(gid.value_or(0))}});
}

} // namespace devserver::detail

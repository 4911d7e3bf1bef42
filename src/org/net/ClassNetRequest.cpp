#include "org/net/ClassNetRequest.h"

#include "org/manager/OrgRequestOperatioManager.h"
#include "org/net/detail/IdLists.h"
#include "org/net/detail/OrgRequestSender.h"

#include "user/core/DetailUserInfo.h"

#include "platform/Format.h"

using org_net::Base;

namespace {

// The reply's "msg" as the text of a failed status.
QString replyMessage(const QVariant& body)
{
    return body.toMap().value(QStringLiteral("msg")).toString();
}

std::optional<QVariant> send(Base base, const QString& path, const QVariantMap& query, ClassNetRequest::ErrorOut error,
                             bool withMessage = false)
{
    return org_net::get(base, path, query, org_net::classFamily(), error, false,
                        withMessage ? std::function<QString(const QVariant&)>(&replyMessage) : nullptr);
}

// The portal's records: a class by its "id", a student by the "uid", a recommended schoolmate by
// the "rfid" the recommendation reads.
const reply_lists::RecordRule kPortalClassEntry{{QStringLiteral("id")}};
const reply_lists::RecordRule kPortalStudentEntry{{QStringLiteral("uid")}};
const reply_lists::RecordRule kPortalRecommendedEntry{{QStringLiteral("rfid")}};

std::optional<QVariantList> listOf(const std::optional<QVariant>& reply, const QString& key, const reply_lists::RecordRule& record,
                                   ClassNetRequest::ErrorOut error)
{
    if (!reply)
        return std::nullopt;
    return org_net::listIn(*reply, key, record, org_net::classFamily(), error);
}

// An increment: a list of records.
std::optional<QVariant> increment(const QString& path, const QString& versionKey, std::uint64_t version,
                                  ClassNetRequest::ErrorOut error)
{
    std::optional<QVariant> reply = send(Base::SecurePortal, path,
                                         {{versionKey, QVariant::fromValue<quint64>(version)},
                                          {QStringLiteral("size"), ClassNetRequest::kIncrementSize}},
                                         error);
    if (reply && reply->typeId() != QMetaType::QVariantList) {
        org_net::parseFailed(error, org_net::classFamily());
        return std::nullopt;
    }
    return reply;
}

} // namespace

std::optional<QVariant> ClassNetRequest::requestClassSnapshotver(bool skeleton, ErrorOut error)
{
    return send(Base::SecurePortal, QStringLiteral("api/class/snapshotver"), {{QStringLiteral("skeleton"), skeleton ? 1 : 0}},
                error);
}

std::optional<QVariantList> ClassNetRequest::requestClassInfos(const QList<std::uint32_t>& classIds, ErrorOut error)
{
    return listOf(send(Base::SecurePortal, QStringLiteral("api/class/infos"), {{QStringLiteral("classid"), joinedIds(classIds)}},
                       error, true),
                  QStringLiteral("classes"), kPortalClassEntry, error);
}

std::optional<QJsonArray> ClassNetRequest::requestStudentInfos(const QList<std::uint64_t>& uids, ErrorOut error)
{
    const std::optional<QJsonDocument> reply =
        org_net::getDocument(Base::SecurePortal, QStringLiteral("api/class/studentlist"),
                             {{QStringLiteral("uid"), joinedIds(uids)}}, org_net::classFamily(), error);
    if (!reply)
        return std::nullopt;
    return org_net::arrayIn(*reply, QStringLiteral("students"), kPortalStudentEntry, org_net::classFamily(), error);
}

std::optional<QVariant> ClassNetRequest::requestClassIncrementWithOrgver(std::uint64_t orgver, ErrorOut error)
{
    return increment(QStringLiteral("api/class/sync"), QStringLiteral("startorgver"), orgver, error);
}

std::optional<QVariant> ClassNetRequest::requestClassInfoIncrementWithClassver(std::uint64_t classver, ErrorOut error)
{
    return increment(QStringLiteral("api/class/syncclass"), QStringLiteral("startclassver"), classver, error);
}

std::optional<QVariant> ClassNetRequest::requestStudentInfoIncrementWithUserver(std::uint64_t userver, ErrorOut error)
{
    return increment(QStringLiteral("api/class/syncstudent"), QStringLiteral("startver"), userver, error);
}

std::optional<QVariant> ClassNetRequest::requestStudentInfoByUid(std::uint64_t uid, ErrorOut error)
{
    return send(Base::SecurePortal, QStringLiteral("api/class/studentinfo"),
                {{QStringLiteral("uid"), QVariant::fromValue<quint64>(uid)}}, error);
}

std::optional<QVariantList> ClassNetRequest::getStudnetFriendRecommendListWithCurPage(int page, int size, ErrorOut error)
{
    return listOf(send(Base::PlainPortal, QStringLiteral("api/student/recommended"),
                       {{QStringLiteral("page"), page}, {QStringLiteral("size"), size}}, error, true),
                  QStringLiteral("data"), kPortalRecommendedEntry, error);
}

QString ClassNetRequest::getStudentPassportUrl(std::uint64_t uid, int imageSpec)
{
    return platform::format(u"%@/api/student/papers?uid=%llu&size=f%zd",
                            OrgRequestOperatioManager::currentVersionHost(QStringLiteral("portal")), uid,
                            static_cast<qint64>(DetailUserInfo::getAvatarSizeWithAvatarSpec(imageSpec)));
}

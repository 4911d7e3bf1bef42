#include "square/net/CommunityRequests.h"

#include "square/core/SquareNetRequest.h"

#include "forum_sdk/core/ForumBussinesErrorInfo.h"
#include "foundation/foundation_framework/ZqHTTPErrorManager.h"
#include "foundation/network/HTTPRequestOperation.h"
#include "foundation/network/MultipartFormData.h"
#include "user/core/CurUserInfo.h"

#include "platform/Format.h"
#include "platform/Log.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace square_net {

namespace community_paths {

QString escaped(const QString& text)
{
    // "~" too: only letters, digits, "-", "_" and "." stay.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArray(), QByteArrayLiteral("~")));
}

QString tags(quint64 page, quint64 size)
{
    return platform::format("life/api/community/tags?page=%tu&size=%tu", page, size);
}

QString categories(quint64 page, quint64 size)
{
    return platform::format("life/api/community/categories/page/%tu/size/%tu", page, size);
}

QString community(quint64 communityId)
{
    return platform::format("life/api/communities/%llu", communityId);
}

QString members(quint64 communityId, quint64 page, quint64 size)
{
    return platform::format("life/api/community/members/id/%llu/page/%tu/size/%tu", communityId, page, size);
}

QString hots(quint64 ghostVersion, quint64 page, quint64 size)
{
    if (ghostVersion == 0)
        return platform::format("life/api/community/hots?page=%tu&size=%tu", page, size);
    return platform::format("life/api/community/hots?ghost_v=%llu&page=%tu&size=%tu", ghostVersion, page, size);
}

QString recommend(quint64 page, quint64 size)
{
    return platform::format("life/api/community/recommend?page=%tu&size=%tu", page, size);
}

QString byCategory(quint64 categoryId, quint64 page, quint64 size)
{
    return platform::format("life/api/community/kinds/category/%tu/page/%tu/size/%tu", categoryId, page, size);
}

QString joined(quint64 page, quint64 size)
{
    return platform::format("life/api/community/joined/page/%tu/size/%tu", page, size);
}

QString usersJoined(quint64 uid, quint64 page, quint64 size)
{
    return platform::format("life/api/users/%llu/community/joined?page=%tu&size=%tu", uid, page, size);
}

QString usersControl(quint64 uid, quint64 page, quint64 size)
{
    return platform::format("life/api/users/%llu/community/control?page=%tu&size=%tu", uid, page, size);
}

QString join(quint64 uid, quint64 communityId)
{
    return platform::format("life/api/users/%llu/communities/%llu/request", uid, communityId);
}

QString quit(quint64 uid, quint64 communityId)
{
    return platform::format("life/api/users/%llu/communities/%llu", uid, communityId);
}

QString approvalJoin(quint64 communityId)
{
    return platform::format("life/api/communities/%llu/request", communityId);
}

QString hotWords(quint64 page, quint64 size)
{
    return platform::format("life/api/community/search_hot_words?page=%tu&size=%tu", page, size);
}

QString search(const QString& filter, const QString& value, quint64 page, quint64 size)
{
    return platform::format("life/api/communities?filter=%@&value=%@&page=%tu&size=%tu", escaped(filter), escaped(value),
                            page, size);
}

QString avatarUpload(quint64 communityId)
{
    if (communityId == 0)
        return u"life/api/community/request/avatars"_s;
    return platform::format("life/api/communities/%llu/avatar", communityId);
}

QString avatar(const QString& fkey, quint64 communityId)
{
    if (communityId == 0)
        return platform::format("life/api/community/request/avatars/%@", escaped(fkey));
    return platform::format("life/api/communities/%llu/avatar/%@", communityId, escaped(fkey));
}

QVariantMap joinBody(const QString& verifyInfo)
{
    if (verifyInfo.isNull())
        return {};
    return {{u"verify_info"_s, verifyInfo}};
}

QVariantMap approvalJoinBody(quint64 memberId, bool approval, const QString& approvalInfo)
{
    QVariantMap body{{u"uid"_s, square_json::unsignedValue(memberId)}, {u"approval_action"_s, approval}};
    if (!approvalInfo.isNull())
        body.insert(u"approval_info"_s, approvalInfo);
    return body;
}

QVariantMap deputeBody(quint64 communityId, quint64 memberId, qint64 power)
{
    return {{u"id"_s, square_json::unsignedValue(communityId)},
            {u"uid"_s, square_json::unsignedValue(memberId)},
            {u"power"_s, power}};
}

QVariantMap approvalCreateBody(quint64 communityId, bool approval, const QString& approvalInfo)
{
    return {{u"id"_s, square_json::unsignedValue(communityId)},
            {u"approval_action"_s, approval},
            {u"approval_info"_s, approvalInfo.isNull() ? u""_s : approvalInfo},
            {u"error_field"_s, QVariantList()}};
}

} // namespace community_paths

namespace {

using Manager = BaseHTTPRequestOperationManager;
using OperationPtr = Manager::OperationPtr;

enum class Verb { Get, Post, Patch, Delete };

Manager::HeaderBlock communitySessionHeader()
{
    return [](const HTTPHeaderFields& fields) { return CurUserInfo::instance().sessionCookieProperties(fields); };
}

void logCommunityFailure(const QString& operationName, const platform::Error& error)
{
    LOG_ERROR("%@ error code = %zd, description = %@", operationName, error.code, error.localizedDescription());
}

// A reply the server accepted may still be a refusal: a JSON object holding "error_code" is
// its business error whatever the status, so a refused join or approval never passes.
std::optional<platform::Error> businessErrorOfAcceptedReply(const QVariant& reply, const HTTPRequestOperation& operation)
{
    if (reply.typeId() != QMetaType::QVariantMap || !reply.toMap().contains(u"error_code"_s))
        return std::nullopt;
    std::optional<platform::Error> error = ZqHTTPErrorManager::httpResponseDataPraseError();
    ZqHTTPErrorManager::decodeRequestError(&error, operation);
    return error;
}

// The error of a failed request as the caller sees it: a business error when the reply carries
// one; for a reply the server accepted (2xx) but that could not be read (no JSON, another
// content type) the parse error, as for any reply that does not fit its record.
void decodeFailure(ErrorSlot error, const HTTPRequestOperation& operation)
{
    ZqHTTPErrorManager::decodeRequestError(error, operation);
    const std::optional<HTTPResponse> response = operation.response();
    if (*error && (*error)->code != ForumNetErrorBusiness && response && response->statusCode >= 200 &&
        response->statusCode < 300)
        *error = ZqHTTPErrorManager::httpResponseDataPraseError();
}

bool isErrorSet(const platform::Error& error)
{
    return !error.domain.isEmpty() || error.code != 0;
}

template<typename T>
using Mapper = std::function<platform::Result<std::shared_ptr<T>>(const QVariant& reply)>;

template<typename T>
Mapper<T> recordMapper()
{
    return [](const QVariant& reply) { return forum::mapObject<T>(reply); };
}

template<typename ListT, typename ItemT>
Mapper<ListT> listMapper()
{
    return [](const QVariant& reply) -> platform::Result<std::shared_ptr<ListT>> {
        if (reply.typeId() != QMetaType::QVariantMap)
            return ZqHTTPErrorManager::httpResponseDataPraseError();
        platform::Error error;
        std::shared_ptr<ListT> page =
            CommonList::initWithListModelClass<ListT>(forum::modelClass<ItemT>(), reply.toMap(), &error);
        if (!page || isErrorSet(error))
            return isErrorSet(error) ? error : ZqHTTPErrorManager::httpResponseDataPraseError();
        return page;
    };
}

OperationPtr sendCommunityRequest(Verb verb, const QString& path, const QVariant& parameters, Manager::SuccessBlock success,
                  Manager::FailureBlock failure)
{
    const std::shared_ptr<SquareNetRequest> manager = SquareNetRequest::instance();
    switch (verb) {
    case Verb::Get:
        return manager->GET(path, parameters, communitySessionHeader(), std::move(success), std::move(failure));
    case Verb::Post:
        return manager->POST(path, parameters, communitySessionHeader(), std::move(success), std::move(failure));
    case Verb::Patch:
        return manager->PATCH(path, parameters, communitySessionHeader(), std::move(success), std::move(failure));
    case Verb::Delete:
        return manager->DELETE(path, parameters, communitySessionHeader(), std::move(success), std::move(failure));
    }
    return nullptr;
}

Manager::FailureBlock communityFailureOf(const QString& operationName, CommunityFailureBlock failure)
{
    return [operationName, failure = std::move(failure)](const OperationPtr& operation, const platform::Error& requestError) {
        logCommunityFailure(operationName, requestError);
        std::optional<platform::Error> error = requestError;
        decodeFailure(&error, *operation);
        if (failure)
            failure(*error);
    };
}

OperationHandle communityHandleOf(const OperationPtr& operation)
{
    return operation ? std::make_shared<ZqNetRequestOperation>(operation) : nullptr;
}

template<typename T>
OperationHandle startMapped(Verb verb, const QString& operationName, const QString& path, const QVariant& parameters,
                            Mapper<T> map, CommunityResultBlock<T> success, CommunityFailureBlock failure)
{
    auto mapped = [operationName, map = std::move(map), success, failure](const OperationPtr& operation,
                                                                           const QVariant& reply) {
        if (std::optional<platform::Error> refusal = businessErrorOfAcceptedReply(reply, *operation)) {
            logCommunityFailure(operationName, *refusal);
            if (failure)
                failure(*refusal);
            return;
        }
        platform::Result<std::shared_ptr<T>> result = map(reply);
        if (!result || !result.value()) {
            const platform::Error error = result ? ZqHTTPErrorManager::httpResponseDataPraseError() : result.error();
            logCommunityFailure(operationName, error);
            if (failure)
                failure(ZqHTTPErrorManager::httpResponseDataPraseError());
            return;
        }
        if (success)
            success(std::move(result).value());
    };
    return communityHandleOf(sendCommunityRequest(verb, path, parameters, std::move(mapped), communityFailureOf(operationName, failure)));
}

OperationHandle startDone(Verb verb, const QString& operationName, const QString& path, const QVariant& parameters,
                          CommunityDoneBlock success, CommunityFailureBlock failure)
{
    auto done = [operationName, success, failure](const OperationPtr& operation, const QVariant& reply) {
        if (std::optional<platform::Error> refusal = businessErrorOfAcceptedReply(reply, *operation)) {
            logCommunityFailure(operationName, *refusal);
            if (failure)
                failure(*refusal);
            return;
        }
        if (success)
            success();
    };
    return communityHandleOf(sendCommunityRequest(verb, path, parameters, std::move(done), communityFailureOf(operationName, failure)));
}

// GET waited for on the calling thread; any accepted status is mapped (an empty 204 is the parse
// error, never an empty page without an error).
// `sent`, when given, receives the finished request.
template<typename ListT, typename ItemT>
std::shared_ptr<ListT> syncList(const QString& operationName, const QString& path, ErrorSlot error,
                                OperationPtr* sent = nullptr)
{
    std::optional<platform::Error> failure;
    const OperationPtr operation = SquareNetRequest::instance()->GETSynchronous(path, QVariant(), communitySessionHeader(), &failure);
    if (sent)
        *sent = operation;
    if (!operation) {
        *error = failure ? failure : ZqHTTPErrorManager::httpResponseDataPraseError();
        return nullptr;
    }
    if (!failure && operation->response()) {
        const QVariant reply = operation->responseObject();
        if (std::optional<platform::Error> refusal = businessErrorOfAcceptedReply(reply, *operation)) {
            logCommunityFailure(operationName, *refusal);
            *error = refusal;
            return nullptr;
        }
        platform::Result<std::shared_ptr<ListT>> page = listMapper<ListT, ItemT>()(reply);
        if (!page) {
            logCommunityFailure(operationName, page.error());
            *error = ZqHTTPErrorManager::httpResponseDataPraseError();
            return nullptr;
        }
        return std::move(page).value();
    }
    *error = failure ? failure : ZqHTTPErrorManager::httpResponseDataPraseError();
    logCommunityFailure(operationName, **error);
    decodeFailure(error, *operation);
    return nullptr;
}

QByteArray decimalText(quint64 value)
{
    return QByteArray::number(value);
}

} // namespace

namespace paths = community_paths;

OperationHandle netReqCommunityTagListByPage(quint64 page, quint64 size, CommunityResultBlock<CommonList> success,
                                             CommunityFailureBlock failure)
{
    return startMapped<CommonList>(Verb::Get, u"netReqCommunityTagListByPage:size:success:failure:"_s, paths::tags(page, size),
                                   QVariant(), listMapper<CommonList, TagInfo>(), std::move(success), std::move(failure));
}

std::shared_ptr<CommonList> syncNetReqCommunityTagListByPage(quint64 page, quint64 size, ErrorSlot error)
{
    return syncList<CommonList, TagInfo>(u"syncNetReqCommunityTagListByPage:size:error:"_s, paths::tags(page, size), error);
}

OperationHandle netReqCommunityCategoryListByPage(quint64 page, quint64 size, CommunityResultBlock<CommonList> success,
                                                  CommunityFailureBlock failure)
{
    return startMapped<CommonList>(Verb::Get, u"netReqCommunityCategoryListByPage:size:success:failure:"_s,
                                   paths::categories(page, size), QVariant(), listMapper<CommonList, CategoryInfo>(),
                                   std::move(success), std::move(failure));
}

std::shared_ptr<CommonList> syncNetReqCommunityCategoryListByPage(quint64 page, quint64 size, ErrorSlot error)
{
    return syncList<CommonList, CategoryInfo>(u"syncNetReqCommunityCategoryListByPage:size:error:"_s,
                                              paths::categories(page, size), error);
}

OperationHandle netReqCreatCommunityWithEditCommunityInfo(const EditCommunityInfo& info,
                                                          CommunityResultBlock<CommunityInfo> success,
                                                          CommunityFailureBlock failure)
{
    auto announced = [success = std::move(success)](const std::shared_ptr<CommunityInfo>& community) {
        LOG_INFO("------新建社团id %llu", community->communityId);
        if (success)
            success(community);
    };
    return startMapped<CommunityInfo>(Verb::Post, u"netReqCreatCommunityWithEditCommunityInfo:success:failure:"_s,
                                      paths::kCreate, info.getJSONDiactionaryWithoutEmptyProperty(),
                                      recordMapper<CommunityInfo>(), std::move(announced), std::move(failure));
}

OperationHandle netReqEditCommunityWithEditCommunityInfo(const EditCommunityInfo& info,
                                                         CommunityResultBlock<CommunityInfo> success,
                                                         CommunityFailureBlock failure)
{
    return startMapped<CommunityInfo>(Verb::Patch, u"netReqEditCommunityWithEditCommunityInfo:success:failure:"_s,
                                      paths::community(info.communityId), info.getJSONDiactionaryWithoutEmptyProperty(),
                                      recordMapper<CommunityInfo>(), std::move(success), std::move(failure));
}

OperationHandle netReqCommunityDetailInfoByCommunityId(quint64 communityId, CommunityResultBlock<CommunityDetailInfo> success,
                                                       CommunityFailureBlock failure)
{
    return startMapped<CommunityDetailInfo>(Verb::Get, u"netReqCommunityDetailInfoByCommunityId:success:failure:"_s,
                                            paths::community(communityId), QVariant(), recordMapper<CommunityDetailInfo>(),
                                            std::move(success), std::move(failure));
}

OperationHandle netReqMembersByCommunityId(quint64 communityId, quint64 page, quint64 size,
                                           CommunityResultBlock<CommonList> success, CommunityFailureBlock failure)
{
    return startMapped<CommonList>(Verb::Get, u"netReqMembersByCommunityId:page:size:success:failure:"_s,
                                   paths::members(communityId, page, size), QVariant(),
                                   listMapper<CommonList, SquareUserInfo>(), std::move(success), std::move(failure));
}

OperationHandle netReqHotCommunityListByGhostVersion(quint64 ghostVersion, quint64 page, quint64 size,
                                                     CommunityResultBlock<HotCommunityList> success,
                                                     CommunityFailureBlock failure)
{
    return startMapped<HotCommunityList>(Verb::Get, u"netReqHotCommunityListByGhostVersion:Page:size:success:failure:"_s,
                                         paths::hots(ghostVersion, page, size), QVariant(),
                                         listMapper<HotCommunityList, CommunityInfo>(), std::move(success),
                                         std::move(failure));
}

OperationHandle netReqRecommendCommunityListByPage(quint64 page, quint64 size,
                                                   CommunityResultBlock<RecommendCommunityList> success,
                                                   CommunityFailureBlock failure)
{
    return startMapped<RecommendCommunityList>(Verb::Get, u"netReqRecommendCommunityListByPage:size:success:failure:"_s,
                                               paths::recommend(page, size), QVariant(),
                                               listMapper<RecommendCommunityList, RecommendCommunityInfo>(),
                                               std::move(success), std::move(failure));
}

OperationHandle netReqCommunityListByCategoryId(quint64 categoryId, quint64 page, quint64 size,
                                                CommunityResultBlock<CommonList> success, CommunityFailureBlock failure)
{
    return startMapped<CommonList>(Verb::Get, u"netReqCommunityListByCategoryId:page:size:success:failure:"_s,
                                   paths::byCategory(categoryId, page, size), QVariant(),
                                   listMapper<CommonList, CommunityInfo>(), std::move(success), std::move(failure));
}

OperationHandle netReqMyJoinedCommunityListByPage(quint64 page, quint64 size, CommunityResultBlock<CommonList> success,
                                                  CommunityFailureBlock failure)
{
    return startMapped<CommonList>(Verb::Get, u"netReqMyJoinedCommunityListByPage:size:success:failure:"_s,
                                   paths::joined(page, size), QVariant(), listMapper<CommonList, CommunityInfo>(),
                                   std::move(success), std::move(failure));
}

std::shared_ptr<CommonList> syncNetReqMyJoinedCommunityListByPage(quint64 page, quint64 size, ErrorSlot error)
{
    const quint64 uid = CurUserInfo::instance().getCurUid();
    return syncList<CommonList, CommunityInfo>(u"syncNetReqMyJoinedCommunityListByPage:size:error:"_s,
                                               paths::usersJoined(uid, page, size), error);
}

std::shared_ptr<CommonList> syncNetReqMyManageCommunityListByPage(quint64 page, quint64 size, ErrorSlot error)
{
    const quint64 uid = CurUserInfo::instance().getCurUid();
    return syncList<CommonList, CommunityInfo>(u"syncNetReqMyManageCommunityListByPage:size:error:"_s,
                                               paths::usersControl(uid, page, size), error);
}

OperationHandle netReqJoinCommunityByCommunityId(quint64 communityId, quint64 userId, const QString& verifyInfo,
                                                 CommunityDoneBlock success, CommunityFailureBlock failure)
{
    return startDone(Verb::Post, u"netReqJoinCommunityByCommunityId:userId:verifyInfo:success:failure:"_s,
                     paths::join(userId, communityId), paths::joinBody(verifyInfo), std::move(success), std::move(failure));
}

OperationHandle netReqQuitCommunityByCommunityId(quint64 communityId, quint64 userId, CommunityDoneBlock success,
                                                 CommunityFailureBlock failure)
{
    return startDone(Verb::Delete, u"netReqQuitCommunityByCommunityId:userId:success:failure:"_s,
                     paths::quit(userId, communityId), QVariant(), std::move(success), std::move(failure));
}

OperationHandle netReqApprovalJoinCommunityByCommunityId(quint64 communityId, quint64 memberId, bool approvalResult,
                                                         const QString& approvalInfo, CommunityDoneBlock success,
                                                         CommunityFailureBlock failure)
{
    return startDone(Verb::Patch,
                     u"netReqApprovalJoinCommunityByCommunityId:memberId:approvalResult:approvalInfo:success:failure:"_s,
                     paths::approvalJoin(communityId), paths::approvalJoinBody(memberId, approvalResult, approvalInfo),
                     std::move(success), std::move(failure));
}

OperationHandle netReqChangeMemberPowerByCommunityId(quint64 communityId, quint64 memberId, qint64 power,
                                                     CommunityDoneBlock success, CommunityFailureBlock failure)
{
    return startDone(Verb::Post, u"netReqChangeMemberPowerByCommunityId:memberId:power:success:failure:"_s, paths::kDepute,
                     paths::deputeBody(communityId, memberId, power), std::move(success), std::move(failure));
}

OperationHandle netReqApprovalCreateCommunityByCommunityId(quint64 communityId, bool approvalResult,
                                                           const QString& approvalInfo, CommunityDoneBlock success,
                                                           CommunityFailureBlock failure)
{
    return startDone(Verb::Patch,
                     u"netReqApprovalCreateCommunityByCommunityId:approvalResult:approvalInfo:success:failure:"_s,
                     paths::kApprovalCreate, paths::approvalCreateBody(communityId, approvalResult, approvalInfo),
                     std::move(success), std::move(failure));
}

OperationHandle netReqHotWorodListWithPage(quint64 page, quint64 size, CommunityResultBlock<CommonList> success,
                                           CommunityFailureBlock failure)
{
    return startMapped<CommonList>(Verb::Post, u"netReqHotWorodListWithPage:size:success:failure:"_s,
                                   paths::hotWords(page, size), QVariant(), listMapper<CommonList, HotWordInfo>(),
                                   std::move(success), std::move(failure));
}

OperationHandle netReqSearchCommunityListByFilter(const QString& filter, const QString& value, quint64 page, quint64 size,
                                                  CommunityResultBlock<SearchCommunityList> success,
                                                  CommunityFailureBlock failure)
{
    return startMapped<SearchCommunityList>(Verb::Get, u"netReqSearchCommunityListByFilter:value:page:size:success:failure:"_s,
                                            paths::search(filter, value, page, size), QVariant(),
                                            listMapper<SearchCommunityList, CommunityDetailInfo>(), std::move(success),
                                            std::move(failure));
}

OperationHandle netReqSyncSearchCommunityListByFilter(const QString& filter, const QString& value, quint64 page, quint64 size,
                                                      CommunityResultBlock<SearchCommunityList> success,
                                                      CommunityFailureBlock failure)
{
    OperationPtr operation;
    std::optional<platform::Error> error;
    std::shared_ptr<SearchCommunityList> found = syncList<SearchCommunityList, CommunityDetailInfo>(
        u"netReqSyncSearchCommunityListByFilter:value:page:size:success:failure:"_s, paths::search(filter, value, page, size),
        &error, &operation);
    if (found) {
        if (success)
            success(found);
    } else if (failure) {
        failure(error ? *error : ZqHTTPErrorManager::httpResponseDataPraseError());
    }
    return communityHandleOf(operation);
}

std::shared_ptr<CommunityAvatarResult> netRequestCommunityAvatarInfoWithAvatarInfo(const CommunityAvatarInfo& info,
                                                                                   quint64 communityId,
                                                                                   TransferProgressBlock progress,
                                                                                   ErrorSlot error)
{
    static const QString kOperationName = u"netRequestCommunityAvatarInfoWithAvatarInfo:communityId:upLoadProgressBlock:error:"_s;
    // The fields go in their wire order, the bytes as they are (a form parameter would be text).
    const Manager::ConstructingBodyBlock body = [&info](MultipartFormData& form) {
        form.appendPartWithFormData(info.ticket.toUtf8(), u"ticket"_s);
        form.appendPartWithFormData(info.flag == 0 ? info.md5.toUtf8() : QByteArray(), u"md5"_s);
        form.appendPartWithFormData(decimalText(info.fileSize), u"filesize"_s);
        form.appendPartWithFormData(info.imageBlockData, u"photo"_s);
        form.appendPartWithFormData(QByteArray::number(info.flag), u"flag"_s);
        form.appendPartWithFormData(decimalText(info.offset), u"offset"_s);
        form.appendPartWithFileData(info.imageBlockData, u"photo"_s, info.fileName, u"image/jpeg"_s);
    };
    Manager::ProgressBlock uploadProgress;
    if (progress)
        uploadProgress = [progress](qint64, qint64 sent, qint64 total) { progress(sent, total); };
    std::optional<platform::Error> failure;
    const OperationPtr operation = SquareNetRequest::instance()->POSTSynchronous(
        paths::avatarUpload(communityId), QVariantMap(), communitySessionHeader(), body, uploadProgress, &failure);
    if (!operation) {
        *error = failure ? failure : ZqHTTPErrorManager::httpResponseDataPraseError();
        return nullptr;
    }
    const std::optional<HTTPResponse> response = operation->response();
    if (!failure && response && (response->statusCode == 200 || response->statusCode == 201)) {
        const QVariant reply = operation->responseObject();
        if (std::optional<platform::Error> refusal = businessErrorOfAcceptedReply(reply, *operation)) {
            logCommunityFailure(kOperationName, *refusal);
            *error = refusal;
            return nullptr;
        }
        platform::Result<std::shared_ptr<CommunityAvatarResult>> result = forum::mapObject<CommunityAvatarResult>(reply);
        if (!result) {
            logCommunityFailure(kOperationName, result.error());
            *error = ZqHTTPErrorManager::httpResponseDataPraseError();
            return nullptr;
        }
        return std::move(result).value();
    }
    // Another success status is no answer of this protocol.
    *error = failure ? failure : ZqHTTPErrorManager::httpResponseDataPraseError();
    logCommunityFailure(kOperationName, **error);
    decodeFailure(error, *operation);
    return nullptr;
}

OperationHandle netGetCommunityAvatarResultWithFkey(const QString& fkey, quint64 communityId,
                                                    TransferProgressBlock progress,
                                                    std::function<void(const QByteArray& bytes)> success,
                                                    CommunityFailureBlock failure)
{
    Manager::ProgressBlock downloadProgress;
    if (progress)
        downloadProgress = [progress](qint64, qint64 received, qint64 expected) { progress(received, expected); };
    auto delivered = [success = std::move(success)](const OperationPtr& operation, const QVariant&) {
        if (success)
            success(operation->responseData());
    };
    return communityHandleOf(SquareNetRequest::instance()->DOWNLOAD(
        paths::avatar(fkey, communityId), QVariant(), std::move(downloadProgress), communitySessionHeader(), std::move(delivered),
        communityFailureOf(u"netGetCommunityAvatarResultWithFkey:communityId:downloadProgressBlock:success:failure:"_s,
                  std::move(failure))));
}

} // namespace square_net

#pragma once

// The square server's community requests under "life/api/", an extension of the square's
// request manager (SquareNetRequest): every request carries the session cookie, sends its
// parameters as a JSON body and maps its reply into the community records.
//
// Asynchronous forms answer the running request's handle (none when it could not be formed);
// exactly one block runs later on the main queue, neither after a cancellation, and a block left
// empty is not called. The failure block receives: the request error (URL loading, refused
// status), the business error (code 1 with "error_code" and "err_msg") of a reply that holds
// "error_code" at any status, a 200 too, or the parse error (code 2) of a reply that does not fit
// its record. Synchronous forms block their (background) thread and answer the result, or nothing
// with the error in the slot.

#include "square/model/CommunityLists.h"
#include "square/model/CommunityRecords.h"
#include "square/model/SearchRecords.h"
#include "square/model/SquareScopeRecords.h"

#include "foundation/foundation_framework/ZqNetRequestOperation.h"

#include "platform/Error.h"

#include <QByteArray>
#include <QList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace square_net {

using OperationHandle = std::shared_ptr<ZqNetRequestOperation>;
using CommunityFailureBlock = std::function<void(const platform::Error& error)>;
using CommunityDoneBlock = std::function<void()>;
template<typename T>
using CommunityResultBlock = std::function<void(const std::shared_ptr<T>& result)>;
using ErrorSlot = std::optional<platform::Error>*;
// (bytes done so far, bytes in all)
using TransferProgressBlock = std::function<void(qint64 done, qint64 total)>;

// The items of a mapped list page as their record class (items of another class are left out).
template<typename T>
QList<std::shared_ptr<T>> listItems(const CommonList& page)
{
    QList<std::shared_ptr<T>> items;
    if (!page.list)
        return items;
    items.reserve(page.list->size());
    for (const QVariant& item : *page.list) {
        if (std::shared_ptr<T> record = zeb_modelCast<T>(item))
            items.append(std::move(record));
    }
    return items;
}

// The paths and bodies of the requests, relative to the square's base address. Numbers are
// unsigned decimal; texts put into a path or query are percent-encoded, only ASCII letters,
// digits, "-", "_" and "." staying as they are.
namespace community_paths {
QString escaped(const QString& text);
QString tags(quint64 page, quint64 size);
QString categories(quint64 page, quint64 size);
inline const QString kCreate = QStringLiteral("life/api/community/request");
QString community(quint64 communityId);
QString members(quint64 communityId, quint64 page, quint64 size);
// Without "ghost_v" while no version is known (0).
QString hots(quint64 ghostVersion, quint64 page, quint64 size);
QString recommend(quint64 page, quint64 size);
QString byCategory(quint64 categoryId, quint64 page, quint64 size);
QString joined(quint64 page, quint64 size);
QString usersJoined(quint64 uid, quint64 page, quint64 size);
QString usersControl(quint64 uid, quint64 page, quint64 size);
// The user id comes first.
QString join(quint64 uid, quint64 communityId);
QString quit(quint64 uid, quint64 communityId);
QString approvalJoin(quint64 communityId);
inline const QString kDepute = QStringLiteral("life/api/community/depute");
inline const QString kApprovalCreate = QStringLiteral("life/api/community/request");
QString hotWords(quint64 page, quint64 size);
QString search(const QString& filter, const QString& value, quint64 page, quint64 size);
// Community 0 is a community still being applied for.
QString avatarUpload(quint64 communityId);
QString avatar(const QString& fkey, quint64 communityId);

// {"verify_info"} with a text, {} without (a null text).
QVariantMap joinBody(const QString& verifyInfo);
// {"uid", "approval_action"} and "approval_info" when a text is given (not null).
QVariantMap approvalJoinBody(quint64 memberId, bool approval, const QString& approvalInfo);
// {"id", "uid", "power"}
QVariantMap deputeBody(quint64 communityId, quint64 memberId, qint64 power);
// {"id", "approval_action", "approval_info", "error_field": []}
QVariantMap approvalCreateBody(quint64 communityId, bool approval, const QString& approvalInfo);
} // namespace community_paths

OperationHandle netReqCommunityTagListByPage(quint64 page, quint64 size, CommunityResultBlock<CommonList> success,
                                             CommunityFailureBlock failure);
std::shared_ptr<CommonList> syncNetReqCommunityTagListByPage(quint64 page, quint64 size, ErrorSlot error);
OperationHandle netReqCommunityCategoryListByPage(quint64 page, quint64 size, CommunityResultBlock<CommonList> success,
                                                  CommunityFailureBlock failure);
std::shared_ptr<CommonList> syncNetReqCommunityCategoryListByPage(quint64 page, quint64 size, ErrorSlot error);
// POST the form (its getJSONDiactionaryWithoutEmptyProperty); success with the waiting community.
OperationHandle netReqCreatCommunityWithEditCommunityInfo(const EditCommunityInfo& info,
                                                          CommunityResultBlock<CommunityInfo> success,
                                                          CommunityFailureBlock failure);
// PATCH the form to its community.
OperationHandle netReqEditCommunityWithEditCommunityInfo(const EditCommunityInfo& info,
                                                         CommunityResultBlock<CommunityInfo> success,
                                                         CommunityFailureBlock failure);
OperationHandle netReqCommunityDetailInfoByCommunityId(quint64 communityId, CommunityResultBlock<CommunityDetailInfo> success,
                                                       CommunityFailureBlock failure);
// Items: SquareUserInfo.
OperationHandle netReqMembersByCommunityId(quint64 communityId, quint64 page, quint64 size,
                                           CommunityResultBlock<CommonList> success, CommunityFailureBlock failure);
OperationHandle netReqHotCommunityListByGhostVersion(quint64 ghostVersion, quint64 page, quint64 size,
                                                     CommunityResultBlock<HotCommunityList> success,
                                                     CommunityFailureBlock failure);
OperationHandle netReqRecommendCommunityListByPage(quint64 page, quint64 size,
                                                   CommunityResultBlock<RecommendCommunityList> success,
                                                   CommunityFailureBlock failure);
// Items: CommunityInfo.
OperationHandle netReqCommunityListByCategoryId(quint64 categoryId, quint64 page, quint64 size,
                                                CommunityResultBlock<CommonList> success, CommunityFailureBlock failure);
OperationHandle netReqMyJoinedCommunityListByPage(quint64 page, quint64 size, CommunityResultBlock<CommonList> success,
                                                  CommunityFailureBlock failure);
// The current user's communities, read with the current user id; items CommunityInfo.
std::shared_ptr<CommonList> syncNetReqMyJoinedCommunityListByPage(quint64 page, quint64 size, ErrorSlot error);
std::shared_ptr<CommonList> syncNetReqMyManageCommunityListByPage(quint64 page, quint64 size, ErrorSlot error);
// A null verification text sends {}.
OperationHandle netReqJoinCommunityByCommunityId(quint64 communityId, quint64 userId, const QString& verifyInfo,
                                                 CommunityDoneBlock success, CommunityFailureBlock failure);
OperationHandle netReqQuitCommunityByCommunityId(quint64 communityId, quint64 userId, CommunityDoneBlock success,
                                                 CommunityFailureBlock failure);
OperationHandle netReqApprovalJoinCommunityByCommunityId(quint64 communityId, quint64 memberId, bool approvalResult,
                                                         const QString& approvalInfo, CommunityDoneBlock success,
                                                         CommunityFailureBlock failure);
OperationHandle netReqChangeMemberPowerByCommunityId(quint64 communityId, quint64 memberId, qint64 power,
                                                     CommunityDoneBlock success, CommunityFailureBlock failure);
OperationHandle netReqApprovalCreateCommunityByCommunityId(quint64 communityId, bool approvalResult,
                                                           const QString& approvalInfo, CommunityDoneBlock success,
                                                           CommunityFailureBlock failure);
// POST with no body; items HotWordInfo.
OperationHandle netReqHotWorodListWithPage(quint64 page, quint64 size, CommunityResultBlock<CommonList> success,
                                           CommunityFailureBlock failure);
// Items CommunityDetailInfo.
OperationHandle netReqSearchCommunityListByFilter(const QString& filter, const QString& value, quint64 page, quint64 size,
                                                  CommunityResultBlock<SearchCommunityList> success,
                                                  CommunityFailureBlock failure);
// The same search waited for on the calling thread, never the main one: exactly one of the blocks
// (when set) runs on this thread before it returns. The handle of the finished request, none when
// it could not be formed.
OperationHandle netReqSyncSearchCommunityListByFilter(const QString& filter, const QString& value, quint64 page, quint64 size,
                                                      CommunityResultBlock<SearchCommunityList> success,
                                                      CommunityFailureBlock failure);

// One avatar block as a multipart POST, waited for (not on the main thread): the fields
// "ticket", "md5" (the last block's, else empty), "filesize", "photo", "flag", "offset", then the
// file part "photo" (the block's file name, "image/jpeg"). The answer of a 200 or 201, or nothing
// with the error in the slot. Progress reports come on the main queue.
std::shared_ptr<CommunityAvatarResult> netRequestCommunityAvatarInfoWithAvatarInfo(const CommunityAvatarInfo& info,
                                                                                   quint64 communityId,
                                                                                   TransferProgressBlock progress,
                                                                                   ErrorSlot error);
// GET an avatar's bytes.
OperationHandle netGetCommunityAvatarResultWithFkey(const QString& fkey, quint64 communityId,
                                                    TransferProgressBlock progress,
                                                    std::function<void(const QByteArray& bytes)> success,
                                                    CommunityFailureBlock failure);

} // namespace square_net

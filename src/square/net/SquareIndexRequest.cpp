#include "square/net/SquareIndexRequest.h"

#include "square/core/SquareNetRequest.h"

#include "foundation/category/ReplyLists.h"
#include "foundation/foundation_framework/ZqHTTPErrorManager.h"
#include "user/core/CurUserInfo.h"

#include "platform/Log.h"

using namespace Qt::StringLiterals;

namespace {

const QString kOperationName = u"netReqSquareIndexWithSuccessBlock:failure:"_s;

void logFailure(const platform::Error& error)
{
    LOG_ERROR("%@ error code = %zd, description = %@", kOperationName, error.code, error.localizedDescription());
}

// The records of the index's four lists: a banner by its "scope_id", a hot post by its "tid", a
// community or a team by its "id".
const reply_lists::RecordRule kBannerEntry{{u"scope_id"_s}};
const reply_lists::RecordRule kHotPostEntry{{u"tid"_s}};
const reply_lists::RecordRule kCommunityEntry{{u"id"_s}};
const reply_lists::RecordRule kTeamEntry{{u"id"_s}};

struct IndexList {
    QString key;
    const reply_lists::RecordRule& record;
};
const IndexList kIndexLists[] = {
    {u"banner"_s, kBannerEntry},
    {u"posts"_s, kHotPostEntry},
    {u"communities"_s, kCommunityEntry},
    {u"teams"_s, kTeamEntry},
};

// Whether the reply is the index record: an object holding at least one of its four lists, each
// one it holds a list of its records. A list it lacks (or holds as null) is an empty one; a reply
// of another shape, mapped, would be an empty record (or blank entries) and replace the stored copy.
bool isIndexReply(const QVariant& reply)
{
    if (reply.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap fields = reply.toMap();
    bool anyList = false;
    for (const auto& [key, record] : kIndexLists) {
        const QVariant list = fields.value(key);
        if (!list.isValid() || list.isNull())
            continue;
        QString fault;
        if (!reply_lists::objectsOf(list, record, &fault)) {
            LOG_WARN("the square index's \"%@\" does not read: %@", key, fault);
            return false;
        }
        anyList = true;
    }
    return anyList;
}

} // namespace

namespace square_net {

std::shared_ptr<ZqNetRequestOperation> netReqSquareIndexWithSuccessBlock(SquareIndexSuccessBlock success,
                                                                         SquareIndexFailureBlock failure)
{
    const auto header = [](const HTTPHeaderFields& fields) { return CurUserInfo::instance().sessionCookieProperties(fields); };
    BaseHTTPRequestOperationManager::OperationPtr operation = SquareNetRequest::instance()->GET(
        u"api/square/index"_s, QVariant(), header,
        [success, failure](const BaseHTTPRequestOperationManager::OperationPtr& operation, const QVariant& reply) {
            // A refusal that came with a success status is still a refusal: mapped, it would
            // replace the stored copy with an empty record.
            if (reply.typeId() == QMetaType::QVariantMap && reply.toMap().contains(u"error_code"_s)) {
                std::optional<platform::Error> error = ZqHTTPErrorManager::httpResponseDataPraseError();
                ZqHTTPErrorManager::decodeRequestError(&error, *operation);
                logFailure(*error);
                if (failure)
                    failure(*error);
                return;
            }
            platform::Result<std::shared_ptr<NetSquareInfo>> mapped =
                isIndexReply(reply) ? forum::mapObject<NetSquareInfo>(reply)
                                    : platform::Result<std::shared_ptr<NetSquareInfo>>(ZqHTTPErrorManager::httpResponseDataPraseError());
            if (!mapped) {
                logFailure(mapped.error());
                if (failure)
                    failure(ZqHTTPErrorManager::httpResponseDataPraseError());
                return;
            }
            if (success)
                success(std::move(mapped).value());
        },
        [failure](const BaseHTTPRequestOperationManager::OperationPtr& operation, const platform::Error& requestError) {
            logFailure(requestError);
            std::optional<platform::Error> error = requestError;
            ZqHTTPErrorManager::decodeRequestError(&error, *operation);
            if (failure)
                failure(*error);
        });
    return operation ? std::make_shared<ZqNetRequestOperation>(operation) : nullptr;
}

} // namespace square_net

#include "square/net/SquareIndexRequest.h"

#include "square/core/SquareNetRequest.h"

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
            platform::Result<std::shared_ptr<NetSquareInfo>> mapped = forum::mapObject<NetSquareInfo>(reply);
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

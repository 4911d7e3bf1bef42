#include "secondary/core/UnicomFlowBagNetRequest.h"

#include "foundation/category/SafeDictionary.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/foundation_framework/ZqHTTPErrorManager.h"

#include "platform/Format.h"

#include <mutex>

namespace {

std::mutex& sharedClientMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<UnicomFlowBagNetRequest>& sharedClient() // guarded by sharedClientMutex()
{
    static std::shared_ptr<UnicomFlowBagNetRequest> client;
    return client;
}

// "count" 1 is open; anything else (another number, no count, no object) is closed.
bool isOpenReply(const QVariant& reply)
{
    if (reply.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariant count = safeObjectForKey(reply.toMap(), QStringLiteral("count"));
    bool isNumber = false;
    const qlonglong value = count.toLongLong(&isNumber);
    return count.typeId() != QMetaType::QString && isNumber && value == 1;
}

} // namespace

UnicomFlowBagNetRequest::UnicomFlowBagNetRequest(const QUrl& baseURL)
    : BaseHTTPRequestOperationManager(baseURL)
{
}

std::shared_ptr<UnicomFlowBagNetRequest> UnicomFlowBagNetRequest::instance()
{
    std::lock_guard lock(sharedClientMutex());
    std::shared_ptr<UnicomFlowBagNetRequest>& client = sharedClient();
    if (!client) {
        const QString host =
            zq_fileConfigWelcomeNewApiMainUrlKey(ZqBaseFileConfigManager::shareManager().welcomeNewApiAttributes()).toString();
        client.reset(new UnicomFlowBagNetRequest(baseURLFromHost(host)));
    }
    return client;
}

void UnicomFlowBagNetRequest::destoryNetManager()
{
    std::lock_guard lock(sharedClientMutex());
    if (sharedClient().get() == this)
        sharedClient().reset();
}

std::shared_ptr<ZqNetRequestOperation> UnicomFlowBagNetRequest::netRequestJudgeThisUnitIsOpenGetWOFlowBagWithUnitID(
    quint32 unitId, JudgeSuccessBlock success, FailureBlock failure)
{
    const QString path = platform::format("pwlqs/advact/judgeOpenWOflowBag/%tu", qulonglong(unitId));
    OperationPtr operation = instance()->GET(
        path, QVariant(),
        [success = std::move(success)](const OperationPtr&, const QVariant& reply) {
            if (success)
                success(isOpenReply(reply));
        },
        [failure = std::move(failure)](const OperationPtr&, const platform::Error& error) {
            if (failure)
                failure(ZqHTTPErrorManager::parseHttpError(error));
        });
    return operation ? std::make_shared<ZqNetRequestOperation>(operation) : nullptr;
}

#include "secondary/core/UnicomFlowBagNetRequest.h"

#include "secondary/core/UnicomFlowBagServiceManager.h"

#include "foundation/category/SafeDictionary.h"
#include "foundation/network/HTTPRequestErrors.h"

#include "platform/Format.h"

#include <QJsonDocument>

namespace {

using HTTPOperationPtr = HTTPRequestOperation::Ptr;

UnicomFlowBagNetRequest::OperationPtr handleOf(HTTPOperationPtr operation)
{
    return operation ? std::make_shared<ZqNetRequestOperation>(std::move(operation)) : nullptr;
}

// The reply's member read as an integer; none when it is not a number.
std::optional<qlonglong> integerMember(const QVariantMap& reply, const QString& key)
{
    const QVariant value = safeObjectForKey(reply, key);
    bool isNumber = false;
    const qlonglong number = value.toLongLong(&isNumber);
    if (value.typeId() == QMetaType::QString || !isNumber)
        return std::nullopt;
    return number;
}

// The failure path of every call. The blocks hold the manager they were queued on, so
// dropping the shared manager lets a running request finish.
UnicomFlowBagServiceManager::FailureBlock failureWith(UnicomFlowBagNetRequest::FailureBlock failure,
                                                      std::shared_ptr<UnicomFlowBagServiceManager> manager)
{
    return [failure = std::move(failure), manager](const HTTPOperationPtr& operation, const platform::Error& error) {
        if (failure)
            failure(UnicomFlowBagNetRequest::errorMsg(operation.get(), error));
    };
}

} // namespace

UnicomFlowBagNetRequest::OperationPtr UnicomFlowBagNetRequest::netRequestJudgeThisUnitIsOpenGetWOFlowBagWithUnitID(
    quint32 unitId, JudgeSuccessBlock success, FailureBlock failure)
{
    const auto manager = UnicomFlowBagServiceManager::instance();
    return handleOf(manager->GET(
        platform::format("pwlqs/advact/judgeOpenWOflowBag/%tu", qulonglong(unitId)), QVariant(),
        [success = std::move(success), manager](const HTTPOperationPtr&, const QVariant& reply) {
            if (success)
                success(judgesYes(reply));
        },
        failureWith(std::move(failure), manager)));
}

UnicomFlowBagNetRequest::OperationPtr UnicomFlowBagNetRequest::netRequestJudgeHaveGotWOFlowBagWithUserID(quint64 userId, quint32 unitId,
                                                                               JudgeSuccessBlock success,
                                                                               FailureBlock failure)
{
    const auto manager = UnicomFlowBagServiceManager::instance();
    return handleOf(manager->GET(
        platform::format("pwlqs/advact/judgeGotWOflowBag/%tu/unitID/%tu", qulonglong(userId), qulonglong(unitId)),
        QVariant(),
        [success = std::move(success), manager](const HTTPOperationPtr&, const QVariant& reply) {
            if (success && reply.typeId() == QMetaType::QVariantMap)
                success(judgesYes(reply));
        },
        failureWith(std::move(failure), manager)));
}

UnicomFlowBagNetRequest::OperationPtr UnicomFlowBagNetRequest::netRequestApplyWOFlowBagWithPersonInfo(const QVariantMap& personInfo,
                                                                            ApplySuccessBlock success,
                                                                            FailureBlock failure)
{
    const auto manager = UnicomFlowBagServiceManager::instance();
    return handleOf(manager->POST(
        QStringLiteral("pwlqs/advact/applyWOflowBag"), personInfo,
        [success = std::move(success), failure, manager](const HTTPOperationPtr&, const QVariant& reply) {
            if (reply.typeId() != QMetaType::QVariantMap)
                return;
            if (const std::optional<QString> refusal = applyRefusal(reply.toMap())) {
                if (failure)
                    failure(*refusal);
            } else if (success) {
                success();
            }
        },
        failureWith(failure, manager)));
}

bool UnicomFlowBagNetRequest::judgesYes(const QVariant& reply)
{
    return reply.typeId() == QMetaType::QVariantMap && integerMember(reply.toMap(), QStringLiteral("count")) == 1;
}

std::optional<QString> UnicomFlowBagNetRequest::applyRefusal(const QVariantMap& reply)
{
    if (integerMember(reply, QStringLiteral("code")) == 200)
        return std::nullopt;
    return safeObjectForKey(reply, QStringLiteral("msg")).toString();
}

QString UnicomFlowBagNetRequest::errorMsg(const HTTPRequestOperation* operation,
                                          const std::optional<platform::Error>& error)
{
    const auto response = operation ? operation->response() : std::nullopt;
    if (response && response->statusCode == 401)
        return QStringLiteral("");
    const QVariant reply = operation ? operation->responseObject() : QVariant();
    if (reply.typeId() == QMetaType::QVariantMap) {
        const QVariant message = reply.toMap().value(QStringLiteral("msg"));
        return message.isValid() && !message.isNull() ? message.toString() : QString();
    }
    return requestErrorDisplayMessage(error);
}

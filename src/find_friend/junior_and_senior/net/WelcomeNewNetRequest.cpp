#include "find_friend/junior_and_senior/net/WelcomeNewNetRequest.h"

#include "find_friend/junior_and_senior/net/WelcomeNewRequestOperationManager.h"

#include "user/core/CurUserInfo.h"

#include "foundation/network/HTTPRequestErrors.h"

#include "platform/Format.h"
#include "platform/Bundle.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

using OperationPtr = WelcomeNewNetRequest::OperationPtr;
using Manager = WelcomeNewRequestOperationManager;

HTTPHeaderFields withSessionCookie(const HTTPHeaderFields& fields)
{
    return CurUserInfo::instance().sessionCookieProperties(fields);
}

QString connectionErrorText()
{
    return platform::localizedString(QStringLiteral("YbCmObjKivBase_Msg_ConnentError"));
}

QString pagePath(const char* list, std::uint64_t uid, std::size_t page, std::size_t size)
{
    return platform::format("%s/%llu/page_no/%tu/page_size/%tu", list, static_cast<unsigned long long>(uid), page, size);
}

QVariant idValue(std::uint64_t value)
{
    return QVariant::fromValue<quint64>(value);
}

bool isTwoHundreds(const HTTPRequestOperation& operation)
{
    const auto response = operation.response();
    return response && response->statusCode >= 200 && response->statusCode <= 299;
}

// The blocks hold the manager they were queued on, so dropping the shared manager lets a
// running request finish.
template<typename Record, typename Block>
OperationPtr getList(const QString& path, Block block,
                     QList<std::shared_ptr<Record>> (*decode)(const QVariant& items))
{
    const auto manager = Manager::instance();
    return manager->GET(
        path, QVariant(), withSessionCookie,
        [block, decode, manager](const OperationPtr& operation, const QVariant& reply) {
            if (!block)
                return;
            QString error;
            if (!WelcomeNewNetRequest::returnFromServerCorrectForV2ResponeHeader(operation->response(),
                                                                                 operation->responseData(), &error)) {
                block(operation, error, false, {});
                return;
            }
            const QVariantMap object = reply.toMap();
            if (!object.contains(QStringLiteral("list"))) {
                block(operation, QStringLiteral(""), false, {});
                return;
            }
            block(operation, QStringLiteral(""), true, decode(object.value(QStringLiteral("list"))));
        },
        [block, manager](const OperationPtr& operation, const platform::Error& error) {
            if (block)
                block(operation, WelcomeNewNetRequest::errorMsg(operation.get(), error), false, {});
        });
}

// A GET whose reply object is read as it is, handed to `read` (no status or JSON check).
OperationPtr getObject(const QString& path, std::function<void(const QVariant& reply)> read,
                       WelcomeNewNetRequest::FailureBlock failure)
{
    const auto manager = Manager::instance();
    return manager->GET(
        path, QVariant(), withSessionCookie,
        [read = std::move(read), manager](const OperationPtr&, const QVariant& reply) { read(reply); },
        [failure = std::move(failure), manager](const OperationPtr& operation, const platform::Error& error) {
            if (failure)
                failure(WelcomeNewNetRequest::errorMsg(operation.get(), error));
        });
}

OperationPtr getCount(const QString& path, WelcomeNewNetRequest::CountBlock success, WelcomeNewNetRequest::FailureBlock failure)
{
    return getObject(
        path,
        [success = std::move(success)](const QVariant& reply) {
            if (success)
                success(reply.toMap().value(QStringLiteral("total")).toLongLong());
        },
        std::move(failure));
}

// A 2xx reply is a success whatever its body: a body the JSON reader refuses still counts.
OperationPtr post(const QString& path, const QVariantMap& body, WelcomeNewNetRequest::SuccessBlock success,
                  WelcomeNewNetRequest::FailureBlock failure)
{
    const auto manager = Manager::instance();
    return manager->POST(
        path, body, withSessionCookie,
        [success, manager](const OperationPtr&, const QVariant&) {
            if (success)
                success();
        },
        [success, failure, manager](const OperationPtr& operation, const platform::Error& error) {
            if (isTwoHundreds(*operation)) {
                if (success)
                    success();
            } else if (failure) {
                failure(WelcomeNewNetRequest::errorMsg(operation.get(), error));
            }
        });
}

} // namespace

OperationPtr WelcomeNewNetRequest::netReqMySeniorsListWithUserID(std::uint64_t junior, std::size_t page, std::size_t size,
                                                                 SeniorListBlock block)
{
    return getList<SeniorInfo>(pagePath("pwlqs/newer/viewCoachedOlders", junior, page, size), std::move(block),
                               &SeniorInfo::deCodeJsonOfDict);
}

OperationPtr WelcomeNewNetRequest::netReqSeniorsCanApplyListWithUserID(std::uint64_t junior, std::size_t page,
                                                                       std::size_t size, SeniorListBlock block)
{
    return getList<SeniorInfo>(pagePath("pwlqs/newer/viewCanApplyOlders", junior, page, size), std::move(block),
                               &SeniorInfo::deCodeJsonOfDict);
}

OperationPtr WelcomeNewNetRequest::netReqMyJuniorsListWithUserID(std::uint64_t senior, std::size_t page, std::size_t size,
                                                                 JuniorListBlock block)
{
    return getList<JuniorInfo>(pagePath("pwlqs/older/viewCoachedNewerStudents", senior, page, size), std::move(block),
                               &JuniorInfo::deCodeJsonOfDict);
}

OperationPtr WelcomeNewNetRequest::netReqApplyingJuniorsListWithUserID(std::uint64_t senior, std::size_t page,
                                                                       std::size_t size, JuniorListBlock block)
{
    return getList<JuniorInfo>(pagePath("pwlqs/older/viewApplyNewerStudents", senior, page, size), std::move(block),
                               &JuniorInfo::deCodeJsonOfDict);
}

OperationPtr WelcomeNewNetRequest::netReqMySeniorsCountWithUserID(std::uint64_t junior, std::size_t page, std::size_t size,
                                                                  CountBlock success, FailureBlock failure)
{
    return getCount(pagePath("pwlqs/newer/viewCoachedOlders", junior, page, size), std::move(success), std::move(failure));
}

OperationPtr WelcomeNewNetRequest::netReqJudgeIsAppliedForSeniorWithUserID(std::uint64_t uid, FlagBlock success,
                                                                           FailureBlock failure)
{
    return getObject(
        platform::format("pwlqs/older/judgeOlder/%llu", static_cast<unsigned long long>(uid)),
        [success = std::move(success)](const QVariant& reply) {
            if (reply.typeId() != QMetaType::QVariantMap || !success)
                return;
            success(reply.toMap().value(QStringLiteral("isOlder")).toInt() > 0);
        },
        std::move(failure));
}

OperationPtr WelcomeNewNetRequest::netReqJuniorApplyForTutorCountBySeniorID(std::uint64_t senior, CountBlock success,
                                                                            FailureBlock failure)
{
    return getCount(platform::format("pwlqs/older/applyCoachCount/%llu", static_cast<unsigned long long>(senior)),
                    std::move(success), std::move(failure));
}

OperationPtr WelcomeNewNetRequest::netReqJudgeJuniorIsAppliedToSeniorTutorByJuniorID(std::uint64_t junior,
                                                                                     std::uint64_t senior,
                                                                                     CountBlock success,
                                                                                     FailureBlock failure)
{
    return getCount(platform::format("pwlqs/newer/judgeApplyCoach/newer_uuid/%llu/older_uuid/%llu",
                                     static_cast<unsigned long long>(junior), static_cast<unsigned long long>(senior)),
                    std::move(success), std::move(failure));
}

OperationPtr WelcomeNewNetRequest::netReqTheSchoolEntranceDateByUnitID(std::uint64_t unit, DateBlock success,
                                                                       FailureBlock failure)
{
    return getObject(
        platform::format("pwlqs/newer/getEnrolDate/%llu", static_cast<unsigned long long>(unit)),
        [success = std::move(success)](const QVariant& reply) {
            if (success)
                success(reply.toMap().value(QStringLiteral("enrolDate")).toULongLong());
        },
        std::move(failure));
}

quint64 WelcomeNewNetRequest::getTheSchoolEntranceTimeByUnitID(std::uint64_t unit)
{
    std::optional<platform::Error> error;
    const auto manager = Manager::instance();
    const OperationPtr operation = manager->GETSynchronous(
        platform::format("pwlqs/newer/getEnrolDate/%llu", static_cast<unsigned long long>(unit)), QVariant(),
        withSessionCookie, &error);
    if (error || !operation)
        return 0;
    const auto response = operation->response();
    const QVariant reply = operation->responseObject();
    if (!response || response->statusCode != 200 || reply.typeId() != QMetaType::QVariantMap || reply.toMap().isEmpty())
        return 0;
    return reply.toMap().value(QStringLiteral("enrolDate")).toULongLong();
}

OperationPtr WelcomeNewNetRequest::netReqApplyForTutorSeniorByInfo(const QVariantMap& info, SuccessBlock success,
                                                                   FailureBlock failure)
{
    return post(QStringLiteral("pwlqs/older/addOlderStudent"), info, std::move(success), std::move(failure));
}

OperationPtr WelcomeNewNetRequest::netReqChangeTutorSeniorInfoByInfo(const QVariantMap& info, SuccessBlock success,
                                                                     FailureBlock failure)
{
    return post(QStringLiteral("pwlqs/older/updateOlderStudent"), info, std::move(success), std::move(failure));
}

OperationPtr WelcomeNewNetRequest::netReqSeniorAgreeToTutorJuniorBySeniorID(std::uint64_t senior, std::uint64_t junior,
                                                                            SuccessBlock success, FailureBlock failure)
{
    return post(QStringLiteral("pwlqs/older/agreeApplyCoach"),
                {{QStringLiteral("older_uuid"), idValue(senior)}, {QStringLiteral("newer_uuid"), idValue(junior)}},
                std::move(success), std::move(failure));
}

OperationPtr WelcomeNewNetRequest::netReqClearJuniorsApplyListBySeniorID(std::uint64_t senior, SuccessBlock success,
                                                                         FailureBlock failure)
{
    return post(QStringLiteral("pwlqs/older/clearApplyCoach"), {{QStringLiteral("older_uuid"), idValue(senior)}},
                std::move(success), std::move(failure));
}

OperationPtr WelcomeNewNetRequest::netReqJuniorApplyForSeniorToTutorWithJuniorID(std::uint64_t junior, std::uint64_t senior,
                                                                                 std::uint32_t juniorUnitID,
                                                                                 SuccessBlock success, FailureBlock failure)
{
    return post(QStringLiteral("pwlqs/newer/applyCoach"),
                {{QStringLiteral("newer_uuid"), idValue(junior)},
                 {QStringLiteral("older_uuid"), idValue(senior)},
                 {QStringLiteral("newer_unitID"), QVariant::fromValue<quint32>(juniorUnitID)}},
                std::move(success), std::move(failure));
}

QString WelcomeNewNetRequest::errorMsg(const HTTPRequestOperation* operation, const std::optional<platform::Error>& error)
{
    const auto response = operation ? operation->response() : std::nullopt;
    if (response && response->statusCode == 401)
        return QStringLiteral("");
    QVariant reply = operation ? operation->responseObject() : QVariant();
    if (reply.typeId() != QMetaType::QVariantMap && operation) {
        // A refusal whose content type the JSON reader did not take still says why.
        reply = QJsonDocument::fromJson(operation->responseData()).toVariant();
    }
    if (reply.typeId() == QMetaType::QVariantMap) {
        const QVariant message = reply.toMap().value(QStringLiteral("msg"));
        return message.isValid() && !message.isNull() ? message.toString() : QString();
    }
    return requestErrorDisplayMessage(error);
}

bool WelcomeNewNetRequest::returnFromServerCorrectForV2ResponeHeader(const std::optional<HTTPResponse>& response,
                                                                     const QByteArray& responseData, QString* errorMsg)
{
    if (!response || response->statusCode != 200) {
        if (errorMsg)
            *errorMsg = getErrMsgFromCode(response ? response->statusCode : 0, responseData);
        return false;
    }
    QJsonParseError parseError;
    QJsonDocument::fromJson(responseData, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (errorMsg)
            *errorMsg = connectionErrorText();
        return false;
    }
    return true;
}

QString WelcomeNewNetRequest::getErrMsgFromCode(int /*statusCode*/, const QByteArray& data)
{
    const QString message =
        QJsonDocument::fromJson(data).toVariant().toMap().value(QStringLiteral("msg")).toString();
    return message.trimmed().isEmpty() ? connectionErrorText() : message;
}

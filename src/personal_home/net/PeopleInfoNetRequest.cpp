#include "personal_home/net/PeopleInfoNetRequest.h"

#include "personal_home/net/detail/MainHostManager.h"

#include "foundation/network/YbNetReqKiv.h"

#include "user/core/CurUserInfo.h"

namespace {

std::shared_ptr<BaseHTTPRequestOperationManager>& profileManagerSlot()
{
    static std::shared_ptr<BaseHTTPRequestOperationManager> slot;
    return slot;
}

PeopleInfoNetRequest::Operation profilePost(const QString& path, const QVariantMap& body,
                                            PeopleInfoNetRequest::SuccessBlock success,
                                            PeopleInfoNetRequest::FailureBlock failure)
{
    const auto withSession = [](const HTTPHeaderFields& fields) {
        return CurUserInfo::instance().sessionCookieProperties(fields);
    };
    return PeopleInfoNetRequest::manager()->POST(
        path, body, withSession,
        [success = std::move(success), failure](const PeopleInfoNetRequest::Operation& operation, const QVariant& reply) {
            QString problem;
            if (!YbNetReqKiv::returnFromServerCorrectForResponeHeader(operation->response(), operation->responseData(),
                                                                     &problem)) {
                if (failure)
                    failure(platform::Error::make(PeopleInfoNetRequest::kErrorDomain, 0, problem));
                return;
            }
            if (success)
                success(reply);
        },
        [failure](const PeopleInfoNetRequest::Operation& operation, const platform::Error& error) {
            if (!failure)
                return;
            platform::Error shown = error;
            shown.userInfo.insert(platform::Error::kLocalizedDescriptionKey, YbNetReqKiv::getErrorMsg(operation.get(), error));
            failure(shown);
        });
}

} // namespace

PeopleInfoNetRequest::Operation PeopleInfoNetRequest::netReqModifyStudentInfoByDic(const QVariantMap& fields,
                                                                                   SuccessBlock success,
                                                                                   FailureBlock failure)
{
    QVariantMap body = fields;
    body.insert(QStringLiteral("uid"), QVariant::fromValue<quint64>(CurUserInfo::instance().qwUid()));
    return profilePost(QStringLiteral("api/student/modify"), body, std::move(success), std::move(failure));
}

PeopleInfoNetRequest::Operation PeopleInfoNetRequest::netReqModifyUserSignatureBySig(const QString& signature,
                                                                                     SuccessBlock success,
                                                                                     FailureBlock failure)
{
    return profilePost(QStringLiteral("api/user/signature_edit"), QVariantMap{{QStringLiteral("signature"), signature}},
                       std::move(success), std::move(failure));
}

std::shared_ptr<BaseHTTPRequestOperationManager> PeopleInfoNetRequest::manager()
{
    auto& slot = profileManagerSlot();
    if (!slot)
        slot = personal_home_net::makeMainHostManager(personal_home_net::configuredTimeout());
    return slot;
}

void PeopleInfoNetRequest::deleteManager()
{
    profileManagerSlot().reset();
}

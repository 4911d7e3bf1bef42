#include "register/register_kiv/net/VerifyKivIdentify.h"

#include "register/register_kiv/RegisterKivInterfaceInstance.h"
#include "register/register_kiv/net/RegisterReply.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Log.h"

namespace {

QVariant configuredUnitId()
{
    return QVariant::fromValue<qint64>(static_cast<qint64>(
        zq_fileConfigUnitID(ZqBaseFileConfigManager::shareManager().organizationConfigAttributes())));
}

// What the caller's block gets for a request whose non-200 replies hand on their status.
RegisterReply::Reader withStatusOnRefusal(RegisterKivOperationBlock block)
{
    return [block = std::move(block)](const HTTPRequestOperation::Ptr& operation, const RegisterReply& reply) {
        if (!reply.status)
            block(operation, reply.message, false, QVariant());
        else if (*reply.status == 200)
            block(operation, reply.message, true, reply.dictionary ? QVariant(*reply.dictionary) : QVariant());
        else
            block(operation, reply.message, false, QVariant(*reply.status));
    };
}

HTTPRequestOperation::Ptr postToPassport(const QString& path, const QVariantMap& body, RegisterReply::Reader read,
                                         const BaseHTTPRequestOperationManager::HeaderBlock& header = {})
{
    const std::shared_ptr<RegisterKivInterfaceInstance> module = RegisterKivInterfaceInstance::singleton();
    if (!module) {
        LOG_ERROR("the registration module is not registered; %@ is not sent", path);
        return nullptr;
    }
    return module->regKivOperationMgr().POST(path, body, header, RegisterReply::onSuccess(read),
                                             RegisterReply::onFailure(read));
}

HTTPRequestOperation::Ptr postToAccountPlatform(const QString& path, const QVariantMap& body,
                                                RegisterKivOperationBlock block)
{
    const std::shared_ptr<RegisterKivInterfaceInstance> module = RegisterKivInterfaceInstance::singleton();
    if (!module) {
        LOG_ERROR("the registration module is not registered; %@ is not sent", path);
        return nullptr;
    }
    const RegisterReply::Reader read = [block = std::move(block)](const HTTPRequestOperation::Ptr& operation,
                                                                  const RegisterReply& reply) {
        block(operation, reply.message, reply.status == 200, reply.dictionary ? QVariant(*reply.dictionary) : QVariant());
    };
    // The session is read when the request is built, so it is the one of the login now.
    const auto header = [](const HTTPHeaderFields& fields) {
        HTTPHeaderFields withSession = fields;
        withSession.insert(RegisterKivInterfaceInstance::sessionHTTPHeaderFields());
        return withSession;
    };
    return module->regWemOperationMgr().POST(path, body, header, RegisterReply::onSuccess(read),
                                             RegisterReply::onFailure(read));
}

} // namespace

HTTPRequestOperation::Ptr VerifyKivIdentify::netPostCheckUserInfo(RegisterKivOperationBlock block,
                                                                  const QString& userName, const QString& idcardno)
{
    return postToPassport(QStringLiteral("api/student/check"),
                          {{QStringLiteral("unitid"), configuredUnitId()},
                           {QStringLiteral("username"), userName},
                           {QStringLiteral("idcardno"), idcardno}},
                          withStatusOnRefusal(std::move(block)));
}

HTTPRequestOperation::Ptr VerifyKivIdentify::netPostStudentAppeal(RegisterKivOperationBlock block, int appealType,
                                                                  const QString& userName, const QString& idcardno,
                                                                  const QString& mobilephone,
                                                                  const std::optional<QString>& specialty)
{
    // This request spells the unit's key with an underscore.
    QVariantMap body{{QStringLiteral("unit_id"), configuredUnitId()},
                     {QStringLiteral("type"), appealType},
                     {QStringLiteral("username"), userName},
                     {QStringLiteral("idcardno"), idcardno},
                     {QStringLiteral("mobilephone"), mobilephone}};
    if (specialty)
        body.insert(QStringLiteral("specialty"), specialty->isNull() ? QStringLiteral("") : *specialty);
    return postToPassport(QStringLiteral("api/student/appeal"), body,
                          [block = std::move(block)](const HTTPRequestOperation::Ptr& operation, const RegisterReply& reply) {
                              if (reply.status == 200)
                                  block(operation, QString(), true, QVariant());
                              else
                                  block(operation, reply.message, false, QVariant());
                          });
}

HTTPRequestOperation::Ptr VerifyKivIdentify::netPostRegToPersonIdentify(RegisterKivOperationBlock block,
                                                                        const QString& userName, const QString& idcardno,
                                                                        const QString& account, const QString& password,
                                                                        const QString& blowfish)
{
    return postToPassport(QStringLiteral("api/student/reg"),
                          {{QStringLiteral("unitid"), configuredUnitId()},
                           {QStringLiteral("username"), userName},
                           {QStringLiteral("idcardno"), idcardno},
                           {QStringLiteral("wem_account"), account},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("blowfish"), blowfish}},
                          withStatusOnRefusal(std::move(block)));
}

HTTPRequestOperation::Ptr VerifyKivIdentify::netPostBindToPersonIdentify(RegisterKivOperationBlock block,
                                                                         std::uint64_t unitId, const QString& userName,
                                                                         const QString& idcardno, const QString& session)
{
    const auto header = [cookies = bindHTTPHeaderFields(session)](const HTTPHeaderFields& fields) {
        HTTPHeaderFields withSession = fields;
        withSession.insert(cookies);
        return withSession;
    };
    return postToPassport(QStringLiteral("api/student/bind"),
                          {{QStringLiteral("unitid"), QVariant::fromValue<qint64>(static_cast<qint64>(unitId))},
                           {QStringLiteral("username"), userName},
                           {QStringLiteral("idcardno"), idcardno}},
                          [block = std::move(block)](const HTTPRequestOperation::Ptr& operation, const RegisterReply& reply) {
                              if (reply.status == 200)
                                  block(operation, reply.message, true,
                                        reply.dictionary ? QVariant(*reply.dictionary) : QVariant());
                              else
                                  block(operation, reply.message, false, QVariant());
                          },
                          header);
}

QString VerifyKivIdentify::host()
{
    const QVariantMap hosts =
        zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
    return hosts.value(QStringLiteral("passport")).toString();
}

HTTPHeaderFields VerifyKivIdentify::bindHTTPHeaderFields(const QString& session)
{
    if (session.isEmpty())
        return {};
    return {{QStringLiteral("Cookie"), QStringLiteral("KIVSID=") + session + QStringLiteral("; PHPSESSID=") + session}};
}

HTTPRequestOperation::Ptr VerifyKivIdentify::sendcodeWithPhoneNumber(const QString& phoneNumber,
                                                                     RegisterKivOperationBlock block)
{
    return postToAccountPlatform(QStringLiteral("zqsoap/sendcode"),
                                 {{QStringLiteral("phone"), phoneNumber}, {QStringLiteral("type"), QStringLiteral("2")}},
                                 std::move(block));
}

HTTPRequestOperation::Ptr VerifyKivIdentify::bindPhoneWithUid(std::uint64_t uid, const QString& phoneNumber,
                                                              const QString& verifycode, RegisterKivOperationBlock block)
{
    return postToAccountPlatform(QStringLiteral("zqsoap/bindsecphone"),
                                 {{QStringLiteral("uid"), QVariant::fromValue<qulonglong>(uid)},
                                  {QStringLiteral("secphone"), phoneNumber},
                                  {QStringLiteral("verifycode"), verifycode}},
                                 std::move(block));
}

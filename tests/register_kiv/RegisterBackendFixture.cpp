#include "RegisterBackendFixture.h"

#include "register/register_kiv/RegisterKivInterfaceInstance.h"
#include "register/register_kiv/net/VerifyKivIdentify.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "testsupport/Wait.h"

#include <QJsonDocument>

namespace register_test {

void RegisterBackendTest::SetUp()
{
    StandInBackendTest::SetUp();
    if (HasFatalFailure())
        return;
    RegisterKivInterfaceInstance::registerInterface(InterfaceFactory::factory());
    module = RegisterKivInterfaceInstance::singleton();
    ASSERT_NE(module, nullptr);
}

void RegisterBackendTest::TearDown()
{
    module.reset();
    CurUserInfo::instance().renewInstance();
    StandInBackendTest::TearDown();
}

devserver::DevServerOptions RegisterBackendTest::backendOptions() const
{
    devserver::DevServerOptions options;
    options.keepRequestLog = true;
    return options;
}

Outcome RegisterBackendTest::await(const std::function<void(RegisterKivOperationBlock)>& start)
{
    auto outcome = std::make_shared<Outcome>();
    start([outcome](const HTTPRequestOperation::Ptr&, const QString& message, bool success, const QVariant& result) {
        ++outcome->calls;
        outcome->message = message;
        outcome->success = success;
        outcome->result = result;
    });
    EXPECT_TRUE(testsupport::waitUntil([outcome] { return outcome->calls > 0; }, testsupport::kBackendPatience));
    return *outcome;
}

void RegisterBackendTest::script(const QString& path, const QJsonObject& reply)
{
    QJsonObject request = reply;
    request.insert(QStringLiteral("path"), path);
    if (!request.contains(QStringLiteral("times")))
        request.insert(QStringLiteral("times"), 1);
    control(QStringLiteral("/control/script"), request);
}

QList<QJsonObject> RegisterBackendTest::bodies(const QString& path) const
{
    QList<QJsonObject> found;
    for (const auto& request : m_server->requests())
        if (request.path() == path)
            found << request.jsonBody().object();
    return found;
}

QList<QByteArray> RegisterBackendTest::cookies(const QString& path) const
{
    QList<QByteArray> found;
    for (const auto& request : m_server->requests())
        if (request.path() == path)
            found << request.header("Cookie");
    return found;
}

QString RegisterBackendTest::smsCodeFor(const QString& phone)
{
    return controlGet(QStringLiteral("/control/registration")).value(QStringLiteral("smsCodes")).toObject().value(phone).toString();
}

QVariantMap RegisterBackendTest::registerFreeIdentity(const QString& account)
{
    const Outcome reg = await([&](RegisterKivOperationBlock block) {
        VerifyKivIdentify::netPostRegToPersonIdentify(std::move(block), kFreeName, kFreeIdCard, account,
                                                      QStringLiteral("secret12"), QStringLiteral("blowfish-1"));
    });
    EXPECT_TRUE(reg.success) << reg.message.toStdString();
    const QVariantMap reply = reg.dictionary();
    CurUserInfo::instance().setStrSid(reply.value(QStringLiteral("wem_sid")).toString());
    return reply;
}

} // namespace register_test

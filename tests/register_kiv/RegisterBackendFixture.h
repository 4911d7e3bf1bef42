#pragma once

// The stand-in backend with its request log, and the registration interface registered with the
// registry, for the tests of the registration requests and screens.
#include "register/register_kiv/RegisterKivInterface.h"

#include "testbackend/StandInBackendTest.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class RegisterKivInterfaceInstance;

namespace register_test {

// The seed's freshmen (devserver/README.md): a free identity, one free with a spare pass
// account, one bound already.
inline const QString kFreeName = QStringLiteral("林小雨");
inline const QString kFreeIdCard = QStringLiteral("420100200702040622");
inline const QString kSpareName = QStringLiteral("周子轩");
inline const QString kSpareIdCard = QStringLiteral("370200200703070656");
inline const QString kBoundName = QStringLiteral("许晴");
inline const QString kBoundIdCard = QStringLiteral("350200200704100665");

// What one RegisterKivOperationBlock received.
struct Outcome {
    int calls = 0;
    QString message;
    bool success = false;
    QVariant result;

    QVariantMap dictionary() const { return result.toMap(); }
};

class RegisterBackendTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override;
    void TearDown() override;
    devserver::DevServerOptions backendOptions() const override;

    // Starts a request with a block that records into the answer, and waits for that block.
    Outcome await(const std::function<void(RegisterKivOperationBlock)>& start);
    // The next `times` requests of the path get this reply.
    void script(const QString& path, const QJsonObject& reply);
    // The bodies and "Cookie" headers the backend received on the path, in order.
    QList<QJsonObject> bodies(const QString& path) const;
    QList<QByteArray> cookies(const QString& path) const;
    // The code the backend sent by SMS to the number (empty when none).
    QString smsCodeFor(const QString& phone);
    // Registers the free identity as a new pass account and makes its session the current
    // user's; answers the reply dictionary.
    QVariantMap registerFreeIdentity(const QString& account = QStringLiteral("linxy2025"));

    std::shared_ptr<RegisterKivInterfaceInstance> module;
};

} // namespace register_test

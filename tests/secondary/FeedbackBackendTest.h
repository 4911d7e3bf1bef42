#pragma once

#include "secondary/feedback/FeedbackInterfaceInstance.h"

#include "testbackend/StandInBackendTest.h"

#include "loopback_http/HttpRequest.h"

#include <QJsonObject>
#include <QJsonValue>

#include <memory>

// The stand-in backend keeping its request log, a fresh sandbox and the built resources, and
// the registry's feedback interface object, made once the configuration (trusting the
// backend's CA) has been read. The registry keeps what it made for the process: a suite on this
// fixture runs a case per process.
class FeedbackBackendTest : public testsupport::StandInBackendTest {
protected:
    // 张磊 of the demo seed, whose questions the backend holds, and the seed's product.
    static constexpr std::int64_t kSeedAsker = 100001;
    static constexpr std::int64_t kSeedProduct = 1;

    devserver::DevServerOptions backendOptions() const override;
    void SetUp() override;
    void TearDown() override;

    // The body of the last request the backend had on the path, parsed.
    QJsonObject lastBody(const QString& path);
    // The next reply of the path.
    void script(const QString& path, int status, const QJsonValue& body);

    std::shared_ptr<FeedbackInterfaceInstance> m_feedback;
};

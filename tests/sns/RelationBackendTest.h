#pragma once

#include "testbackend/StandInBackendTest.h"
#include "testsupport/FakeServices.h"
#include "testsupport/TempDir.h"

#include "sns/core/SNSInterface.h"

#include <QJsonValue>
#include <QVariant>

#include <optional>

// The stand-in backend with its request log for one test, 张磊 (the seeded student with the
// seeded relations) signed in as the current user, his databases set up with the friends
// module's interface registered.
class RelationBackendTest : public testsupport::StandInBackendTest {
protected:
    static constexpr quint64 kZhangLei = 100001;

    // What one operation block was called with.
    struct Answer {
        QString text;
        bool success = false;
        QVariant result;
        bool hadOperation = false;
    };

    void SetUp() override;
    void TearDown() override;
    devserver::DevServerOptions backendOptions() const override;

    // A block that keeps its answer in `answer`, counting its calls in `calls`.
    SNSOperationBlock recordInto(std::optional<Answer>& answer, int* calls = nullptr);
    // Turns the event loop until the answer came; false (test failed) when it did not.
    bool waitFor(const std::optional<Answer>& answer);
    // The next `times` requests of the path are answered with the status and body.
    void script(const QString& path, int status, const QJsonValue& body, int times = 1, bool prefix = false);
    // The stored follows' (or blocked users') ids, in row order of kivuid.
    QStringList followRows();
    QStringList blackRows();
    // The header field of the last request on the path the backend served.
    QByteArray lastHeader(const QString& path, const char* field);

    testsupport::FakeServices services;
    testsupport::TempDir m_cache;
};

#pragma once

#include "testbackend/StandInBackendTest.h"

#include "platform/VirtualClock.h"

#include <QString>

#include <chrono>
#include <memory>

namespace login_test {

// Seeded people (devserver/seed/demo.json).
inline const QString kTeacherJobNumber = QStringLiteral("T2001");
inline const QString kTeacherAccount = QStringLiteral("zhangzihan");
inline const QString kTeacherPassword = QStringLiteral("tv200001");
constexpr quint64 kTeacherUid = testsupport::kSeedTeacherUid;
constexpr quint64 kTeacherWemUid = 900001;
constexpr quint32 kUnitId = testsupport::kSeedUnitId;

constexpr std::chrono::seconds kPatience = testsupport::kBackendPatience;

// Requests the backend's site has had on the path.
int backendRequestCount(devserver::DevServer& server, const QString& path, const QString& site = QStringLiteral("main"));

// The stand-in backend for a login test, with a virtual clock installed as the process's clock
// once the backend runs.
class LoginBackendTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
};

} // namespace login_test

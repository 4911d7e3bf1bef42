#pragma once

#include "user/db/UserDao.h"
#include "user/db/UserFaceIncDao.h"

#include "devserver/core/DevServer.h"

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace user_test {

// Seeded people (devserver/seed/demo.json).
constexpr std::uint64_t kTeacherUid = 200001;
constexpr std::uint64_t kStudentUid = 100001;
constexpr std::uint64_t kStaffUid = 200005;
inline const QString kStaffName = QStringLiteral("陈晓彤");
constexpr std::uint32_t kUnitId = 1001;

// How long a test waits for the backend: TLS handshakes under the sanitizers take a while.
constexpr std::chrono::seconds kPatience{60};

// A stand-in backend on free ports, the client configured for it, a fresh sandbox with the
// built resources, and the teacher logged in: a live session in CurUserInfo and user tables on a
// copy of the user database's template (counting how often they are used).
class UserBackendTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    devserver::DevServer& server() { return *m_server; }
    // POSTs to a control endpoint and expects 200.
    void control(const QString& path, const QJsonObject& body);
    // Requests the backend's main site has had on the path.
    int count(const QString& path);
    // Runs the block on a thread of its own and waits (the synchronous calls refuse the main
    // thread).
    static void inBackground(const std::function<void()>& block);

    testsupport::TempSandbox m_sandbox;
    testsupport::TempDir m_configDir;
    std::unique_ptr<devserver::DevServer> m_server;
    std::shared_ptr<DbQueue> m_queue;
    std::atomic<int> m_tableUses{0};
    UserDao m_users{[this] {
        ++m_tableUses;
        return m_queue;
    }};
    UserFaceIncDao m_faces{[this] { return m_queue; }};
};

} // namespace user_test

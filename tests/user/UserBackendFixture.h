#pragma once

#include "user/db/UserDao.h"
#include "user/db/UserFaceIncDao.h"

#include "testbackend/StandInBackendTest.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>

namespace user_test {

// Seeded people (devserver/seed/demo.json).
constexpr std::uint64_t kTeacherUid = testsupport::kSeedTeacherUid;
constexpr std::uint64_t kStudentUid = 100001;
constexpr std::uint64_t kStaffUid = 200005;
inline const QString kStaffName = QStringLiteral("陈晓彤");
constexpr std::uint32_t kUnitId = testsupport::kSeedUnitId;

constexpr std::chrono::seconds kPatience = testsupport::kBackendPatience;

// The stand-in backend with the teacher signed in, and user tables on a copy of the user
// database's template (counting how often they are used).
class UserBackendTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<DbQueue> m_queue;
    std::atomic<int> m_tableUses{0};
    UserDao m_users{[this] {
        ++m_tableUses;
        return m_queue;
    }};
    UserFaceIncDao m_faces{[this] { return m_queue; }};
};

} // namespace user_test

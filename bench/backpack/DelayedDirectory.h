#pragma once

#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

// The user directory of the name benchmarks: from memory when warm, else from its server, which
// answers each synchronous look-up kServerDelay late. The name of uid is "同学" followed by its
// distance from `firstUid`. Any thread.
class DelayedDirectory final : public UserInterface {
public:
    static constexpr std::chrono::milliseconds kServerDelay{50};

    explicit DelayedDirectory(std::uint64_t firstUid) : m_firstUid(firstUid) {}

    void setWarm(bool warm) { m_warm.store(warm); }

    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut) override
    {
        if (!m_warm.load())
            std::this_thread::sleep_for(kServerDelay); // the server's answer on the wire
        auto user = std::make_shared<DetailUserInfo>();
        user->qwUid = uid;
        user->strUserName = QStringLiteral("同学%1").arg(uid - m_firstUid);
        return user;
    }

private:
    const std::uint64_t m_firstUid;
    std::atomic<bool> m_warm = true;
};

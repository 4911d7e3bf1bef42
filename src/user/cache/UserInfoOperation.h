#pragma once

#include "user/core/DetailUserInfo.h"

#include <atomic>
#include <functional>
#include <memory>

// One profile lookup through the user module, as a cancellable operation: the name labels start
// one per uid they show and cancel it when they are given another uid, so a late answer for the
// uid a reused cell no longer shows changes nothing. Main thread.
class UserInfoOperation : public std::enable_shared_from_this<UserInfoOperation> {
public:
    // The operation and the record (null when the lookup failed).
    using Completion = std::function<void(const std::shared_ptr<UserInfoOperation>& operation, const DetailUserInfoPtr& info)>;

    static std::shared_ptr<UserInfoOperation> initWithUid(std::uint64_t uid, Completion complete);

    std::uint64_t qwUid() const { return m_qwUid; }
    // Asks the user module; a memory hit completes before this returns.
    void start();
    // The completion is never called after this.
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    bool isConcurrent() const { return true; }

private:
    UserInfoOperation(std::uint64_t uid, Completion complete) : m_qwUid(uid), m_complete(std::move(complete)) {}

    const std::uint64_t m_qwUid;
    const Completion m_complete;
    std::atomic<bool> m_cancelled{false};
};

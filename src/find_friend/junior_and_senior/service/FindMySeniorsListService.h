#pragma once

#include "find_friend/junior_and_senior/db/SeniorInfo.h"
#include "find_friend/junior_and_senior/service/detail/WelcomeListPager.h"

// The seniors a junior can still apply to: those stored locally, and the pages of the
// welcome-new service. Its blocks run on the main queue, and none after the service has gone.
// Main thread.
class FindMySeniorsListService {
public:
    using SuccessBlock = WelcomeListPager<SeniorInfo>::SuccessBlock;
    using FailureBlock = WelcomeListPager<SeniorInfo>::FailureBlock;

    FindMySeniorsListService();

    // The stored seniors not applied to (possibly none); never fails.
    void getCanApplySeniorsFromLocalWithSuccessBlock(std::function<void(const SeniorInfoList& seniors)> success);
    // Stores the page as seniors not applied to, in the background.
    void saveApplySeniorsToLocal(const SeniorInfoList& seniors);
    // Page 1, then the next page each time; `full` when the page held 10 seniors.
    void getCanApplySeniorsFromNetWithSuccess(SuccessBlock success, FailureBlock failure);
    void getMoreCanApplySeniorsWithSuccess(SuccessBlock success, FailureBlock failure);

    quint64 start() const { return m_pager.start(); }

private:
    WelcomeListPager<SeniorInfo> m_pager;
};

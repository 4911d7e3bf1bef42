#pragma once

#include "find_friend/junior_and_senior/db/SeniorInfo.h"
#include "find_friend/junior_and_senior/service/detail/WelcomeListPager.h"

// The seniors who tutor the junior: those stored with the applied flag, and the pages of the
// welcome-new service. Its blocks run on the main queue, and none after the service has gone.
// Main thread.
class MySeniorListService {
public:
    using SuccessBlock = WelcomeListPager<SeniorInfo>::SuccessBlock;
    using FailureBlock = WelcomeListPager<SeniorInfo>::FailureBlock;

    MySeniorListService();

    // The stored seniors applied to (possibly none); never fails.
    void getAppliedSeniorsFromLocalWithSuccessBlock(std::function<void(const SeniorInfoList& seniors)> success);
    // Stores the page as seniors applied to, in the background.
    void saveAppliedSeniorsToLocal(const SeniorInfoList& seniors);
    // Page 1, then the next page each time; `full` when the page held 10 seniors.
    void getSeniorsWithSuccess(SuccessBlock success, FailureBlock failure);
    void getMoreSeniorsWithSuccess(SuccessBlock success, FailureBlock failure);

    quint64 start() const { return m_pager.start(); }

private:
    WelcomeListPager<SeniorInfo> m_pager;
};

#pragma once

#include "find_friend/junior_and_senior/db/JuniorInfo.h"
#include "find_friend/junior_and_senior/service/detail/WelcomeListPager.h"

// The juniors' requests to the tutor: those stored locally, and the pages of the welcome-new
// service. Its blocks run on the main queue, and none after the service has gone; its writes run
// on counted background work, so a logout waits for them. Main thread.
class MyJuniorRequestListService {
public:
    using SuccessBlock = WelcomeListPager<JuniorInfo>::SuccessBlock;
    using FailureBlock = WelcomeListPager<JuniorInfo>::FailureBlock;

    MyJuniorRequestListService();

    // The stored requests (possibly none); never fails.
    void getAllJuniorRequestFromLocalWithSuccessBlock(std::function<void(const JuniorInfoList& juniors)> success);
    void saveAllJuniorRequsetToLocal(const JuniorInfoList& juniors);
    // Sets the stored request's agreed flag.
    void agreeJuniorRequestWithJuniorID(std::uint64_t juniorUid, bool agreed);
    void deleteAllJuniorRequest();
    // Page 1, then the next page each time; `full` when the page held 10 requests.
    void getJuniorsRequestFromNetWithSuccess(SuccessBlock success, FailureBlock failure);
    void getMoreJuniorsRequestWithSuccess(SuccessBlock success, FailureBlock failure);

    quint64 start() const { return m_pager.start(); }

private:
    WelcomeListPager<JuniorInfo> m_pager;
};

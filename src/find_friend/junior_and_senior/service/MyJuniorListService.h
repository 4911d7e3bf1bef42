#pragma once

#include "find_friend/junior_and_senior/db/JuniorInfo.h"
#include "find_friend/junior_and_senior/service/detail/WelcomeListPager.h"

#include <functional>

// The juniors the tutor agreed to tutor: those stored locally, the pages of the welcome-new
// service and the number of juniors' requests waiting. Its blocks run on the main queue, and
// none after the service has gone; its reads and writes of the store run on counted background
// work, so a logout waits for them. Main thread.
class MyJuniorListService {
public:
    using SuccessBlock = WelcomeListPager<JuniorInfo>::SuccessBlock;
    using FailureBlock = WelcomeListPager<JuniorInfo>::FailureBlock;
    using CountBlock = std::function<void(qint64 count)>;

    MyJuniorListService();
    ~MyJuniorListService();

    // The stored agreed juniors (possibly none); never fails.
    void getAgreedJuniorFromLocalWithSuccessBlock(std::function<void(const JuniorInfoList& juniors)> success);
    void saveAgreedJuniorToLocal(const JuniorInfoList& juniors);
    // Page 1, then the next page each time; `full` when the page held 10 juniors.
    void getJuniorsFromNetWithSuccess(SuccessBlock success, FailureBlock failure);
    void getMoreJuniorsWithSuccess(SuccessBlock success, FailureBlock failure);
    // The number of juniors' requests to the current user; a new ask drops the running one.
    void getJuniorsApplyCountWithSuccess(CountBlock success, FailureBlock failure);

    quint64 start() const { return m_pager.start(); }
    std::size_t size() const { return m_pager.size(); }

private:
    WelcomeListPager<JuniorInfo> m_pager;
    WelcomeNewNetRequest::OperationPtr m_countRequest;
};

#include "find_friend/junior_and_senior/service/MyJuniorRequestListService.h"

#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"

MyJuniorRequestListService::MyJuniorRequestListService() : m_pager(&WelcomeNewNetRequest::netReqApplyingJuniorsListWithUserID) {}

void MyJuniorRequestListService::getAllJuniorRequestFromLocalWithSuccessBlock(
    std::function<void(const JuniorInfoList& juniors)> success)
{
    welcome_local::readInBackground<JuniorInfoList>([] { return JuniorAndSeniorDao::instance().getAllJuniorRequestInfoList(); },
                                                    m_pager.aliveToken(), std::move(success));
}

void MyJuniorRequestListService::saveAllJuniorRequsetToLocal(const JuniorInfoList& juniors)
{
    welcome_local::writeInBackground([juniors] { JuniorAndSeniorDao::instance().addJuniorRequestRecord(juniors); });
}

void MyJuniorRequestListService::agreeJuniorRequestWithJuniorID(std::uint64_t juniorUid, bool agreed)
{
    welcome_local::writeInBackground(
        [juniorUid, agreed] { JuniorAndSeniorDao::instance().updateAgreeJuniorRequestForTutor(agreed, juniorUid); });
}

void MyJuniorRequestListService::deleteAllJuniorRequest()
{
    welcome_local::writeInBackground([] { JuniorAndSeniorDao::instance().deleteAllJuniorRequest(); });
}

void MyJuniorRequestListService::getJuniorsRequestFromNetWithSuccess(SuccessBlock success, FailureBlock failure)
{
    m_pager.refresh(std::move(success), std::move(failure));
}

void MyJuniorRequestListService::getMoreJuniorsRequestWithSuccess(SuccessBlock success, FailureBlock failure)
{
    m_pager.loadNext(std::move(success), std::move(failure));
}

#include "find_friend/junior_and_senior/service/MySeniorListService.h"

#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"

MySeniorListService::MySeniorListService() : m_pager(&WelcomeNewNetRequest::netReqMySeniorsListWithUserID) {}

void MySeniorListService::getAppliedSeniorsFromLocalWithSuccessBlock(std::function<void(const SeniorInfoList& seniors)> success)
{
    welcome_local::readInBackground<SeniorInfoList>(
        [] { return JuniorAndSeniorDao::instance().getAppliedForTutorSeniorsListOnMainThread(); }, m_pager.aliveToken(),
        std::move(success));
}

void MySeniorListService::saveAppliedSeniorsToLocal(const SeniorInfoList& seniors)
{
    welcome_local::writeInBackground([seniors] { JuniorAndSeniorDao::instance().addAppliedSeniorRecord(seniors); });
}

void MySeniorListService::getSeniorsWithSuccess(SuccessBlock success, FailureBlock failure)
{
    m_pager.refresh(std::move(success), std::move(failure));
}

void MySeniorListService::getMoreSeniorsWithSuccess(SuccessBlock success, FailureBlock failure)
{
    m_pager.loadNext(std::move(success), std::move(failure));
}

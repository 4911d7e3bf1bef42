#include "find_friend/junior_and_senior/service/FindMySeniorsListService.h"

#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"

FindMySeniorsListService::FindMySeniorsListService() : m_pager(&WelcomeNewNetRequest::netReqSeniorsCanApplyListWithUserID) {}

void FindMySeniorsListService::getCanApplySeniorsFromLocalWithSuccessBlock(
    std::function<void(const SeniorInfoList& seniors)> success)
{
    welcome_local::readInBackground<SeniorInfoList>(
        [] { return JuniorAndSeniorDao::instance().getNotApplyForTutorSeniorsList(); }, m_pager.aliveToken(),
        std::move(success));
}

void FindMySeniorsListService::saveApplySeniorsToLocal(const SeniorInfoList& seniors)
{
    welcome_local::writeInBackground([seniors] { JuniorAndSeniorDao::instance().addSeniorRecord(seniors); });
}

void FindMySeniorsListService::getCanApplySeniorsFromNetWithSuccess(SuccessBlock success, FailureBlock failure)
{
    m_pager.refresh(std::move(success), std::move(failure));
}

void FindMySeniorsListService::getMoreCanApplySeniorsWithSuccess(SuccessBlock success, FailureBlock failure)
{
    m_pager.loadNext(std::move(success), std::move(failure));
}

#include "find_friend/junior_and_senior/service/MyJuniorListService.h"

#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"

MyJuniorListService::MyJuniorListService() : m_pager(&WelcomeNewNetRequest::netReqMyJuniorsListWithUserID) {}

MyJuniorListService::~MyJuniorListService()
{
    if (m_countRequest)
        m_countRequest->cancel();
}

void MyJuniorListService::getAgreedJuniorFromLocalWithSuccessBlock(std::function<void(const JuniorInfoList& juniors)> success)
{
    welcome_local::readInBackground<JuniorInfoList>([] { return JuniorAndSeniorDao::instance().getAgreedJuniorInfoList(); },
                                                    m_pager.aliveToken(), std::move(success));
}

void MyJuniorListService::saveAgreedJuniorToLocal(const JuniorInfoList& juniors)
{
    welcome_local::writeInBackground([juniors] { JuniorAndSeniorDao::instance().addAgreedJuniorRecord(juniors); });
}

void MyJuniorListService::getJuniorsFromNetWithSuccess(SuccessBlock success, FailureBlock failure)
{
    m_pager.refresh(std::move(success), std::move(failure));
}

void MyJuniorListService::getMoreJuniorsWithSuccess(SuccessBlock success, FailureBlock failure)
{
    m_pager.loadNext(std::move(success), std::move(failure));
}

void MyJuniorListService::getJuniorsApplyCountWithSuccess(CountBlock success, FailureBlock failure)
{
    if (m_countRequest)
        m_countRequest->cancel();
    const std::weak_ptr<bool> alive = m_pager.aliveToken();
    m_countRequest = WelcomeNewNetRequest::netReqJuniorApplyForTutorCountBySeniorID(
        CurUserInfo::instance().qwUid(),
        [alive, success = std::move(success)](qint64 count) {
            if (alive.lock() && success)
                success(count);
        },
        [alive, failure = std::move(failure)](const QString& error) {
            if (alive.lock() && failure)
                failure(error);
        });
}

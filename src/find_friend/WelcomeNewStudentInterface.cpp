#include "find_friend/WelcomeNewStudentInterface.h"

#include "find_friend/junior_and_senior/controller/WelcomeEntryScreens.h"
#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"
#include "find_friend/junior_and_senior/service/WelcomeNewJoinDateCheck.h"

#include "user/core/CurUserInfo.h"
#include "user/db/UserDao.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"

void WelcomeNewStudentInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kWelcomeNewStudentInterface,
                                    [] { return std::make_shared<WelcomeNewStudentInterface>(); });
}

void WelcomeNewStudentInterface::createWelcomeNewJumpViewControllerWithCompleteBlock(CompleteBlock complete)
{
    if (!complete)
        return;
    const std::uint64_t uid = CurUserInfo::instance().qwUid();
    dispatch_async_counted(platform::DispatchQueue::global(), [complete = std::move(complete), uid] {
        const auto profile = UserDao::instance().getUserInfoWithUid(uid);
        const bool isTutor = JuniorAndSeniorDao::instance().getMyTutorSeniorStatusWithCurrentUid(uid);
        // The check may wait for the school's entrance date from the server.
        const bool thisYear = profile && welcome_join_date::isThisYearsJoinDate(profile->strJoinDate);
        if (!profile)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [complete, thisYear, isTutor] {
            complete(welcome_entry::makeEntryScreen(thisYear, isTutor));
        });
    });
}

bool WelcomeNewStudentInterface::judgeStudentJoinDateIsThisYearWithJoinDate(const QVariant& joinDate)
{
    return welcome_join_date::isThisYearsJoinDate(joinDate);
}

bool WelcomeNewStudentInterface::databaseUpdate(std::int64_t localVersion)
{
    return JuniorAndSeniorDao::instance().databaseUpdateDao(localVersion);
}

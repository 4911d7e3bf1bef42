#include "find_friend/WelcomeNewStudentInterface.h"

#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"
#include "find_friend/junior_and_senior/service/WelcomeNewJoinDateCheck.h"

#include "shell/core/InterfaceFactory.h"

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
    platform::DispatchQueue::main()->async([complete = std::move(complete)] { complete(nullptr); });
}

bool WelcomeNewStudentInterface::judgeStudentJoinDateIsThisYearWithJoinDate(const QVariant& joinDate)
{
    return welcome_join_date::isThisYearsJoinDate(joinDate);
}

bool WelcomeNewStudentInterface::databaseUpdate(std::int64_t localVersion)
{
    return JuniorAndSeniorDao::instance().databaseUpdateDao(localVersion);
}

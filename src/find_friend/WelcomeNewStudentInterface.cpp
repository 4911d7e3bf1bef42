#include "find_friend/WelcomeNewStudentInterface.h"

#include "find_friend/junior_and_senior/controller/WelcomeEntryScreens.h"
#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"
#include "find_friend/junior_and_senior/service/WelcomeNewCategoryService.h"
#include "find_friend/junior_and_senior/service/WelcomeNewJoinDateCheck.h"

#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"
#include "user/db/UserDao.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

void WelcomeNewStudentInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kWelcomeNewStudentInterface,
                                    [] { return std::make_shared<WelcomeNewStudentInterface>(); });
}

namespace {

// On a global queue (counted): a junior of this year's intake enters at once, whatever the tutor
// flag; anyone else once the server has said whether they are a tutor, so that a sign-up made
// elsewhere, or a role never stored on this device, does not open the sign-up form again.
void enterWithJoinDate(std::uint64_t uid, const QString& joinDate, WelcomeNewStudentInterface::CompleteBlock complete)
{
    // The check may wait for the school's entrance date from the server.
    if (welcome_join_date::isThisYearsJoinDate(joinDate)) {
        dispatch_async_counted(platform::DispatchQueue::main(),
                               [complete] { complete(welcome_entry::makeFindMySeniorScreen()); });
        return;
    }
    WelcomeNewCategoryService::tutorSeniorStatusFromNetWithCurrentUid(
        uid, [complete](bool isTutor) { complete(welcome_entry::makeEntryScreen(false, isTutor)); });
}

} // namespace

void WelcomeNewStudentInterface::createWelcomeNewJumpViewControllerWithCompleteBlock(CompleteBlock complete)
{
    if (!complete)
        return;
    const std::uint64_t uid = CurUserInfo::instance().qwUid();
    dispatch_async_counted(platform::DispatchQueue::global(), [complete = std::move(complete), uid] {
        if (const auto profile = UserDao::instance().getUserInfoWithUid(uid)) {
            enterWithJoinDate(uid, profile->strJoinDate, complete);
            return;
        }
        // Right after a login the profile may not be stored yet: the server's, which the user
        // cache then stores.
        const auto users = UserInterface::singleton();
        if (!users)
            return;
        users->userInfoFromNetWithUid(uid, [uid, complete](const DetailUserInfoPtr& info, UserInfoCacheType,
                                                           const std::optional<platform::Error>& error) {
            if (!info) {
                LOG_ERROR("welcome: no profile of the user: %@", error ? error->localizedDescription() : QString());
                return;
            }
            dispatch_async_counted(platform::DispatchQueue::global(),
                                   [uid, complete, joinDate = info->strJoinDate] { enterWithJoinDate(uid, joinDate, complete); });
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

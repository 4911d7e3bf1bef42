#include "find_friend/junior_and_senior/service/WelcomeNewCategoryService.h"

#include "find_friend/junior_and_senior/controller/WelcomeEntryScreens.h"
#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"
#include "find_friend/junior_and_senior/net/WelcomeNewNetRequest.h"
#include "find_friend/junior_and_senior/service/WelcomeNewJoinDateCheck.h"

#include "app_center/core/AppMsgAcknowledger.h"

#include "message/db/MsgDao.h"

#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"


namespace {

JuniorAndSeniorDao& dao()
{
    return JuniorAndSeniorDao::instance();
}

void postRoleSaved()
{
    platform::NotificationCenter::defaultCenter().post(WelcomeNewCategoryService::kSaveNewStudentInfoSuccess);
}

void logFailure(const QString& error)
{
    LOG_ERROR("%@", error);
}

void onGlobalQueue(std::function<void()> block)
{
    dispatch_async_counted(platform::DispatchQueue::global(), std::move(block));
}

// A junior's number of seniors, stored by `store` on a global queue.
void requestSeniorCount(std::uint64_t uid, std::function<bool(qint64 count)> store)
{
    WelcomeNewNetRequest::netReqMySeniorsCountWithUserID(
        uid, 1, WelcomeNewNetRequest::kPageSize,
        [store = std::move(store)](qint64 count) {
            onGlobalQueue([store, count] {
                if (store(count))
                    postRoleSaved();
            });
        },
        &logFailure);
}

// Continues the role's saving once the profile is known: on a global queue (counted).
void saveRoleOfProfile(std::uint64_t uid, const QString& joinDate)
{
    if (welcome_join_date::isThisYearsJoinDate(joinDate)) {
        dispatch_async_counted(platform::DispatchQueue::main(), [uid] {
            requestSeniorCount(uid, [uid](qint64 count) {
                return dao().insertMyStudentJuniorRoleRecordWithCurrentUid(uid, true, count);
            });
        });
        return;
    }
    dispatch_async_counted(platform::DispatchQueue::main(), [uid] {
        WelcomeNewNetRequest::netReqJudgeIsAppliedForSeniorWithUserID(
            uid,
            [uid](bool isTutor) {
                onGlobalQueue([uid, isTutor] {
                    if (dao().insertMyStudentSeniorRoleRecordWithCurrentUid(uid, false, isTutor))
                        postRoleSaved();
                });
            },
            &logFailure);
    });
}

} // namespace

void WelcomeNewCategoryService::resetJuniorApplyInfo()
{
    // Counted, so that a logout waits for the store's writes.
    onGlobalQueue([] {
        if (const auto acknowledger = AppMsgAcknowledger::current())
            acknowledger->AckAppMsgWithAppId(kJuniorApplyAppId, kJuniorApplyAppCode);
        MsgDao::instance().setAllAppMsgRead(kJuniorApplyAppId, kJuniorApplyAppCode);
        platform::NotificationCenter::defaultCenter().post(kJuniorsRequestHadRead);
    });
}

bool WelcomeNewCategoryService::haveLastUnReadJuniorInfo()
{
    return MsgDao::instance().getLastUnreadAppMsg(kJuniorApplyAppId, kJuniorApplyAppCode) != nullptr;
}

bool WelcomeNewCategoryService::judgeStudentJoinDateIsThisYearWithJoinDate(const QVariant& joinDate)
{
    return welcome_join_date::isJoinDateFromConfiguredEntrance(joinDate);
}

void WelcomeNewCategoryService::saveMyStudentRoleToLocal()
{
    if (isNewStudentInfoExsit())
        return;
    const std::uint64_t uid = CurUserInfo::instance().qwUid();
    dispatch_async_counted(platform::DispatchQueue::main(), [uid] {
        const auto users = UserInterface::singleton();
        if (!users)
            return;
        users->userInfoFromNetWithUid(uid, [uid](const DetailUserInfoPtr& info, UserInfoCacheType,
                                                 const std::optional<platform::Error>& error) {
            if (!info) {
                LOG_ERROR("role: no profile of the user: %@", error ? error->localizedDescription() : QString());
                return;
            }
            onGlobalQueue([uid, joinDate = info->strJoinDate] { saveRoleOfProfile(uid, joinDate); });
        });
    });
}

void WelcomeNewCategoryService::updateJuniorHaveSeniorCountFromNet()
{
    onGlobalQueue([] {
        const std::uint64_t uid = CurUserInfo::instance().qwUid();
        if (!isNewStudentInfoExsit())
            return;
        const auto users = UserInterface::singleton();
        const DetailUserInfoPtr profile = users ? users->userInfoFromDiskSyncWithUid(uid, nullptr) : nullptr;
        if (!profile || !welcome_join_date::isThisYearsJoinDate(profile->strJoinDate)
            || dao().getJuniorAppliedTutorSeniorCountWithCurrentUid(uid) != 0)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [uid] {
            requestSeniorCount(uid, [uid](qint64 count) {
                return dao().updateJuniorHaveTutorSeniorsCountWithCurrentUid(uid, count);
            });
        });
    });
}

void WelcomeNewCategoryService::tutorSeniorStatusFromNetWithCurrentUid(std::uint64_t uid,
                                                                       std::function<void(bool isTutor)> complete)
{
    const auto answer = [complete](bool isTutor) {
        dispatch_async_counted(platform::DispatchQueue::main(), [complete, isTutor] {
            if (complete)
                complete(isTutor);
        });
    };
    WelcomeNewNetRequest::netReqJudgeIsAppliedForSeniorWithUserID(
        uid,
        [uid, answer](bool isTutor) {
            onGlobalQueue([uid, isTutor, answer] {
                storeTutorSeniorStatusWithCurrentUid(uid, isTutor);
                answer(isTutor);
            });
        },
        [uid, answer](const QString& error) {
            logFailure(error);
            onGlobalQueue([uid, answer] { answer(dao().getMyTutorSeniorStatusWithCurrentUid(uid)); });
        });
}

bool WelcomeNewCategoryService::storeTutorSeniorStatusWithCurrentUid(std::uint64_t uid, bool isTutor)
{
    const bool stored = dao().isMyStudentRoleInfoRecordExiist(uid)
        ? dao().updateIsTutorSeniorStatusWithCurrentUid(uid, isTutor)
        : dao().insertMyStudentSeniorRoleRecordWithCurrentUid(uid, false, isTutor);
    if (stored)
        postRoleSaved();
    else
        LOG_ERROR("role: the tutor flag of %llu was not stored", uid);
    return stored;
}

bool WelcomeNewCategoryService::isNewStudentInfoExsit()
{
    return dao().isMyStudentRoleInfoRecordExiist(CurUserInfo::instance().qwUid());
}

bool WelcomeNewCategoryService::getIsNewStudentInfoFromLocalWithCurrentUid(std::uint64_t uid)
{
    return isNewStudentInfoExsit() && dao().getMyStudentRoleWithCurrentUid(uid);
}

bool WelcomeNewCategoryService::getSeniorIsTutorSeniorStatusFromLocalWithCurrentUid(std::uint64_t uid)
{
    return isNewStudentInfoExsit() && dao().getMyTutorSeniorStatusWithCurrentUid(uid);
}

qint64 WelcomeNewCategoryService::getJuniorHaveTutorSeniorsCountFromLocalWithCurrentUid(std::uint64_t uid)
{
    return isNewStudentInfoExsit() ? dao().getJuniorAppliedTutorSeniorCountWithCurrentUid(uid) : 0;
}

// MARK: next screens

namespace {

// Queues the block's call with the screen the maker makes, on the main queue.
void handOver(WelcomeNewCategoryService::ScreenBlock complete, UIViewController* (*make)())
{
    platform::DispatchQueue::main()->async([complete = std::move(complete), make] {
        if (complete)
            complete(make());
    });
}

} // namespace

void WelcomeNewCategoryService::getSeniorJumpToNextViewControllerClassWithCompleteBlock(ScreenBlock complete)
{
    WelcomeNewNetRequest::netReqJudgeIsAppliedForSeniorWithUserID(
        CurUserInfo::instance().qwUid(),
        [complete](bool isTutor) {
            handOver(complete, isTutor ? &welcome_entry::makeMyJuniorsScreen : &welcome_entry::makeSeniorSignUpScreen);
        },
        [complete](const QString& error) {
            logFailure(error);
            handOver(complete, &welcome_entry::makeSeniorSignUpScreen);
        });
}

void WelcomeNewCategoryService::getJuniorJumpToNextViewControllerClassWithCompleteBlock(ScreenBlock complete)
{
    WelcomeNewNetRequest::netReqMySeniorsCountWithUserID(
        CurUserInfo::instance().qwUid(), 1, WelcomeNewNetRequest::kPageSize,
        [complete](qint64 count) {
            handOver(complete, count != 0 ? &welcome_entry::makeMySeniorsScreen : &welcome_entry::makeFindMySeniorScreen);
        },
        [complete](const QString& error) {
            logFailure(error);
            handOver(complete, &welcome_entry::makeFindMySeniorScreen);
        });
}

// The task home's two flows that open a card over it: the reward card after three loads run
// together, and the show-off card after the show-off record.
#include "experience/controller/FlauntViewController.h"
#include "experience/controller/TaskViewController.h"

#include "experience/core/ExperienceCache.h"
#include "experience/detail/ExperienceText.h"
#include "experience/service/TaskSystemService.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"

#include "platform/Bundle.h"
#include "platform/DispatchGroup.h"

#include <mutex>

// What the claim flow's three jobs bring back. The level and the action list are written from
// the jobs' threads and the reward from the main queue, all under the mutex; the last step reads
// them on the main queue once every job has ended.
struct TaskViewController::ClaimResults {
    mutable std::mutex mutex;
    std::shared_ptr<RequestResult> userLevelResult;
    std::shared_ptr<RequestResult> expListResult;
    std::shared_ptr<MyRewardInfo> rewardInfo;
    std::optional<QString> errorString;
};

namespace {

QString loadingText()
{
    return platform::localizedString(QStringLiteral("AppListViewController_showHUD_being_loaded"));
}

} // namespace

void TaskViewController::jumpToExpGetPage()
{
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endRefreshing(contentTableView());
        return;
    }
    showProgressHUDWithMessage(loadingText());

    const auto results = std::make_shared<ClaimResults>();
    const auto group = platform::DispatchGroup::create();
    const platform::DispatchQueuePtr jobs = platform::DispatchQueue::global(platform::QueuePriority::Default);
    const auto runJob = [group, jobs](std::function<void()> job) {
        group->enter();
        dispatch_async_counted(jobs, [group, job = std::move(job)] {
            job();
            group->leave();
        });
    };
    runJob([results] {
        std::shared_ptr<RequestResult> level = ExperienceCache::sharedExperienceCache().manager().getSignInUserInfo(QVariant());
        const std::scoped_lock lock(results->mutex);
        results->userLevelResult = std::move(level);
    });
    runJob([results, service = m_service] {
        // The service answers on the main queue before this job ends, so before the last step.
        service->getMyRewardInfoWhileSuccess(
            [results](const std::shared_ptr<MyRewardInfo>& record) {
                const std::scoped_lock lock(results->mutex);
                results->rewardInfo = record;
            },
            [results](const QString& message) {
                const std::scoped_lock lock(results->mutex);
                results->errorString = message;
            });
    });
    runJob([results] {
        std::shared_ptr<RequestResult> list = ExperienceCache::sharedExperienceCache().manager().getActionList(QVariant());
        const std::scoped_lock lock(results->mutex);
        results->expListResult = std::move(list);
    });
    const QPointer<TaskViewController> self(this);
    group->notify(platform::DispatchQueue::main(), [self, results] {
        if (self)
            self->claimJobsDone(*results);
    });
}

void TaskViewController::claimJobsDone(const ClaimResults& results)
{
    {
        const std::scoped_lock lock(results.mutex);
        m_userLevelResult = results.userLevelResult;
        m_expListResult = results.expListResult;
        m_rewardInfo = results.rewardInfo;
        m_errorString = results.errorString;
    }
    const bool loaded = m_userLevelResult && m_userLevelResult->dwRetCode() == 200 && m_expListResult &&
                        m_expListResult->dwRetCode() == 200 && !m_errorString;
    hideProgressHUD();
    if (!loaded) {
        m_errorString.reset();
        ProgressHUDEx::instance().showMsg(experience_detail::text(QStringLiteral("ERPMobileViewControlle_lb_NotData_LoadFailed")),
                                          false, 1.0);
        return;
    }
    if (m_expListResult->extendObject().value<QList<ActionItem>>().isEmpty()) {
        ProgressHUDEx::instance().showMsg(kNoRewardText, false, 1.0);
        return;
    }
    openRewardCard();
}

void TaskViewController::openRewardCard()
{
    auto* card = ZqBaseViewController::create<TaskGetViewController>();
    card->setDelegate(this);
    card->setUserLevelResult(m_userLevelResult);
    card->setExpListResult(m_expListResult);
    card->setRewardInfo(m_rewardInfo);
    card->setErrorString(m_errorString);
    coverWithChild(card);
}

void TaskViewController::showFlauntView()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    showProgressHUDWithMessage(loadingText());
    const QPointer<TaskViewController> self(this);
    m_service->getFlauntInfoWhileSuccess(
        [self](const std::shared_ptr<FlauntInfo>& info) {
            if (!self)
                return;
            self->hideProgressHUD();
            auto* card = ZqBaseViewController::create<FlauntViewController>();
            card->setFlauntInfo(info);
            // The card holds this screen weakly: once it is gone the picture is empty.
            card->setCutScreenBlock([self](const QRectF& rect) { return self ? self->getImagewithRect(rect) : UIImage(); });
            self->coverWithChild(card);
        },
        [self](const QString& message) {
            if (!self)
                return;
            self->hideProgressHUD();
            ProgressHUDEx::instance().showMsg(message, 1.5);
        });
}

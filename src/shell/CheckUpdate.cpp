#include "shell/CheckUpdate.h"

#include "app_center/ApplicationCenterInteface.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"
#include "foundation/category/OtherUnit.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/RequestResult.h"

#include "shell/core/InterfaceFactory.h"
#include "shell/core/UpdateReply.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/FirstFrame.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>

#include <mutex>
#include <utility>
#include <variant>

namespace {

std::mutex g_quitterMutex;
std::function<void(int)> g_quitter; // guarded by g_quitterMutex

// The check's values are written to disk at once: a forced release may quit right after.
void writeThrough(platform::UserDefaults& defaults)
{
    if (const platform::Status written = defaults.synchronize(); !written)
        LOG_ERROR("the update check's values cannot be stored: %@", written.error().localizedDescription());
}

} // namespace

CheckUpdate& CheckUpdate::instance()
{
    // Never destroyed: its observers and queued steps run until the process ends.
    static CheckUpdate* const checker = new CheckUpdate;
    return *checker;
}

CheckUpdate::CheckUpdate()
{
    if (readCheckForceUpdateTime() <= 0) { // no check has ever succeeded on this device
        // The write, with its sync to disk, waits for the first frame; the checker is never
        // destroyed.
        m_launchCheckDue = true;
        platform::afterFirstFrame([this] { writeDueLaunchCheck(); });
    }
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    m_foreground = center.addObserver(platform::ApplicationLifecycle::kWillEnterForegroundNotification,
                                      [this](const platform::Notification&) { appEnterForeground(); });
    m_background = center.addObserver(platform::ApplicationLifecycle::kDidEnterBackgroundNotification,
                                      [this](const platform::Notification&) { appEnterBackground(); });
}

void CheckUpdate::detectNewVersion(bool show)
{
    if (m_bDetecting.load())
        return;
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    m_bShowFailedResult = show;
    if (show) {
        dispatch_async_counted(platform::DispatchQueue::main(), [] {
            ProgressHUDExt::instance().show(true, platform::localizedString(QStringLiteral("CheckUpdate_hub_Msg_waittingForCheckUpdate")));
        });
    }
    // Marked before the background step is queued, so a second request in between is ignored too.
    m_bDetecting.store(true);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Background),
                           [this] { detectNewVersionForJailBreak(); });
}

void CheckUpdate::detectNewVersionForJailBreak()
{
    m_bDetecting.store(true);
    const std::int64_t currentVersion = OtherUnit::getLocAppVersionInt();
    const auto applicationCenter = InterfaceFactory::factory().interfaceFor<ApplicationCenterInteface>(
        InterfaceFactory::kApplicationCenterInteface);
    std::shared_ptr<RequestResult> result = applicationCenter
        ? applicationCenter->getAppUpdateInfoWithCurVer(currentVersion)
        : RequestResult::requestResultWithResponsCode(0, QVariant());
    dispatch_async_counted(platform::DispatchQueue::main(), [this, result] { handleResult(*result); });
}

void CheckUpdate::writeDueLaunchCheck()
{
    if (!std::exchange(m_launchCheckDue, false))
        return;
    writeLaunchCheck(true);
}

void CheckUpdate::handleResult(const RequestResult& result)
{
    writeDueLaunchCheck(); // an answer before the first frame reads the flag as a later one would
    if (!parserAppUpdateInfo(result)) {
        m_bDetecting.store(false);
        return;
    }
    writeCheckForceUpdateTime(currentDateNumber());
    writeNewVersion(m_iNewVersion);
    if (compareWithNewVersion(OtherUnit::getLocAppVersionInt())) {
        if (m_isForce)
            showForcedAlert();
        else if (readLaunchCheck() || m_bShowFailedResult)
            showOfferAlert();
    }
    m_bDetecting.store(false);
}

bool CheckUpdate::parserAppUpdateInfo(const RequestResult& result)
{
    const std::int64_t status = result.dwRetCode();
    const std::variant<update_reply::Release, update_reply::Failure> reply =
        update_reply::decode(result.extendObject(), status);
    if (const auto* failed = std::get_if<update_reply::Failure>(&reply)) {
        const QString failure = failed->serverMessage.isNull()
            ? platform::localizedString(QStringLiteral("CheckUpdate_hub_Msg_CheckUpdateFailled_default"))
            : platform::localizedString(QStringLiteral("CheckUpdate_hub_Msg_CheckUpdateFailled_hasMsg")).replace(QStringLiteral("%@"), failed->serverMessage);
        LOG_INFO("update check failed (status %lld)", static_cast<long long>(status));
        if (m_bShowFailedResult)
            ProgressHUDExt::instance().show(true, failure);
        return false;
    }
    const auto& release = std::get<update_reply::Release>(reply);
    m_iNewVersion = release.version;
    m_strName = release.name;
    m_isForce = release.isForce;
    m_strReleaseNotes = release.releaseNotes;
    if (m_strReleaseNotes.isEmpty())
        m_strReleaseNotes = platform::localizedString(QStringLiteral("CheckUpdate_alert_Msg_ShouldUpdateNow"));
    return true;
}

std::int64_t CheckUpdate::widenedVersion(std::int64_t version)
{
    constexpr std::int64_t kWidened = 1000000;
    return version < kWidened ? version * 100 : version;
}

bool CheckUpdate::compareWithNewVersion(std::int64_t currentVersion)
{
    m_iNewVersion = widenedVersion(m_iNewVersion);
    const bool newer = m_iNewVersion > widenedVersion(currentVersion);
    if (!newer && m_bShowFailedResult)
        ProgressHUDExt::instance().show(true, platform::localizedString(QStringLiteral("CheckUpdate_hub_Msg_IsNewestVersion")));
    return newer;
}

void CheckUpdate::appEnterForeground()
{
    if (readCheckForceUpdateTime() == currentDateNumber())
        return;
    platform::DispatchQueue::main()->after(std::chrono::seconds(5), [] { CheckUpdate::instance().detectNewVersion(false); });
    platform::NotificationCenter::defaultCenter().post(kEnterForegroundAndCrossDay);
}

void CheckUpdate::appEnterBackground()
{
    LOG_INFO("update appEnterBackground");
}

std::int64_t CheckUpdate::currentDateNumber()
{
    const QDate today = platform::Clock::shared().now().toLocalTime().date();
    return std::int64_t(today.year()) * 10000 + today.month() * 100 + today.day();
}

void CheckUpdate::writeCheckForceUpdateTime(std::int64_t yyyymmdd)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setInteger(yyyymmdd, kCheckCoerceUpdateTime);
    writeThrough(defaults);
}

std::int64_t CheckUpdate::readCheckForceUpdateTime()
{
    return platform::UserDefaults::standardUserDefaults().integerForKey(kCheckCoerceUpdateTime);
}

void CheckUpdate::writeLaunchCheck(bool launchCheck)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setBool(launchCheck, kLaunchCheckUpdate);
    writeThrough(defaults);
}

bool CheckUpdate::readLaunchCheck()
{
    return platform::UserDefaults::standardUserDefaults().boolForKey(kLaunchCheckUpdate);
}

void CheckUpdate::writeNewVersion(std::int64_t version)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setInteger(version, kNewVersion);
    writeThrough(defaults);
}

std::int64_t CheckUpdate::readNewVersion()
{
    return platform::UserDefaults::standardUserDefaults().integerForKey(kNewVersion);
}

void CheckUpdate::setApplicationQuitter(std::function<void(int)> quitter)
{
    std::lock_guard lock(g_quitterMutex);
    g_quitter = std::move(quitter);
}

void CheckUpdate::quitApplication()
{
    std::function<void(int)> quitter;
    {
        std::lock_guard lock(g_quitterMutex);
        quitter = g_quitter;
    }
    LOG_INFO("quitting for the forced release");
    if (quitter)
        quitter(0);
    else
        QCoreApplication::exit(0);
}

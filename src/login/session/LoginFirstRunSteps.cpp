#include "login/session/LoginFirstRunSteps.h"

#include "login/kiv/LoginKivRoleRequests.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

namespace {

QString officeMainUrl()
{
    const QVariantMap hosts =
        zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
    return QStringLiteral("https://") + hosts.value(QStringLiteral("main")).toString();
}

void askOfficeForSecretPhone(std::uint64_t wemUid, LoginFirstRunSteps::PhoneBlock block)
{
    platform::DispatchQueue::global()->async([wemUid, block = std::move(block)] {
        const std::shared_ptr<HttpResult> result = LoginKivRoleRequests::requestWithUrl(
            officeMainUrl() + QStringLiteral("/zqsoap/getsecphone/") + QString::number(wemUid), QStringLiteral("GET"),
            QString());
        const std::int64_t status = result->dwRetCode();
        platform::DispatchQueue::main()->async([status, block] {
            // 200 names the bound number, 204 says there is none.
            block(status == 200 || status == 204, status == 200);
        });
    });
}

// The installed steps; an empty one is the default's.
struct Steps {
    LoginFirstRunSteps::GuideCheck guideCheck;
    LoginFirstRunSteps::SecretPhoneCheck secretPhoneCheck;
    LoginFirstRunSteps::GuideScreen guideScreen;
    LoginFirstRunSteps::BindPhoneScreen bindPhoneScreen;
    LoginFirstRunSteps::VerifyScreen verifyScreen;
    LoginFirstRunSteps::WelcomeScreen welcomeScreen;
};

std::mutex& stepsMutex()
{
    static std::mutex mutex;
    return mutex;
}

Steps& steps() // guarded by stepsMutex()
{
    static Steps installed;
    return installed;
}

// A copy of one step, so that it runs outside the lock.
template<typename Step>
Step installed(Step Steps::*slot)
{
    std::lock_guard lock(stepsMutex());
    return steps().*slot;
}

template<typename Step>
void install(Step Steps::*slot, Step step)
{
    std::lock_guard lock(stepsMutex());
    steps().*slot = std::move(step);
}

} // namespace

void LoginFirstRunSteps::installGuideCheck(GuideCheck step)
{
    install(&Steps::guideCheck, std::move(step));
}

void LoginFirstRunSteps::installSecretPhoneCheck(SecretPhoneCheck step)
{
    install(&Steps::secretPhoneCheck, std::move(step));
}

void LoginFirstRunSteps::installGuideScreen(GuideScreen step)
{
    install(&Steps::guideScreen, std::move(step));
}

void LoginFirstRunSteps::installBindPhoneScreen(BindPhoneScreen step)
{
    install(&Steps::bindPhoneScreen, std::move(step));
}

void LoginFirstRunSteps::installVerifyScreen(VerifyScreen step)
{
    install(&Steps::verifyScreen, std::move(step));
}

void LoginFirstRunSteps::installWelcomeScreen(WelcomeScreen step)
{
    install(&Steps::welcomeScreen, std::move(step));
}

platform::Result<bool> LoginFirstRunSteps::isGuideForStudentWithUid(std::uint64_t uid)
{
    const GuideCheck step = installed(&Steps::guideCheck);
    return step ? step(uid) : askOfficeIsGuideForStudentWithUid(uid);
}

void LoginFirstRunSteps::getSecretPhoneWithUid(std::uint64_t wemUid, PhoneBlock block)
{
    const SecretPhoneCheck step = installed(&Steps::secretPhoneCheck);
    if (step)
        step(wemUid, std::move(block));
    else
        askOfficeForSecretPhone(wemUid, std::move(block));
}

UIViewController* LoginFirstRunSteps::createGuidingViewControllerWithFinishGuide(FinishBlock finish)
{
    const GuideScreen step = installed(&Steps::guideScreen);
    return step ? step(std::move(finish)) : nullptr;
}

UIViewController* LoginFirstRunSteps::bindPhoneViewControllerWithWemUid(std::uint64_t wemUid, FinishBlock bindSuccess,
                                                                        FinishBlock bindCancel)
{
    const BindPhoneScreen step = installed(&Steps::bindPhoneScreen);
    return step ? step(wemUid, std::move(bindSuccess), std::move(bindCancel)) : nullptr;
}

UIViewController* LoginFirstRunSteps::viewControllerForAutoVerifyPersonIdentify(GoBackBlock goBack,
                                                                               LoginWithNameBlock goLoginWithName,
                                                                               BindResultBlock complete)
{
    const VerifyScreen step = installed(&Steps::verifyScreen);
    return step ? step(std::move(goBack), std::move(goLoginWithName), std::move(complete)) : nullptr;
}

UIViewController* LoginFirstRunSteps::viewControllerForWelcomeWithGoVerify(FinishBlock goVerify)
{
    const WelcomeScreen step = installed(&Steps::welcomeScreen);
    return step ? step(std::move(goVerify)) : nullptr;
}

platform::Result<bool> LoginFirstRunSteps::askOfficeIsGuideForStudentWithUid(std::uint64_t uid)
{
    const std::shared_ptr<HttpResult> result = LoginKivRoleRequests::requestWithUrl(
        officeMainUrl() + QStringLiteral("/api/class/studentinfo?uid=") + QString::number(uid), QStringLiteral("GET"),
        QString());
    if (result->dwRetCode() != 200)
        return platform::Error::make(kErrorDomain, result->dwRetCode(), result->strRetContent());
    const QJsonObject record = QJsonDocument::fromJson(result->strRetContent().toUtf8()).object();
    if (!record.contains(QStringLiteral("wizard")))
        return platform::Error::make(kErrorDomain, 0, QStringLiteral("the student record has no \"wizard\""));
    return !record.value(QStringLiteral("wizard")).toVariant().toBool();
}

#include "login/session/LoginFirstRunSteps.h"

#include "login/kiv/LoginKivRoleRequests.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString officeMainUrl()
{
    const QVariantMap hosts =
        zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes()).toMap();
    return QStringLiteral("https://") + hosts.value(QStringLiteral("main")).toString();
}

} // namespace

platform::Result<bool> LoginFirstRunSteps::isGuideForStudentWithUid(std::uint64_t uid)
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

void LoginFirstRunSteps::getSecretPhoneWithUid(std::uint64_t wemUid, PhoneBlock block)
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

UIViewController* LoginFirstRunSteps::createGuidingViewControllerWithFinishGuide(FinishBlock /*finish*/)
{
    return nullptr;
}

UIViewController* LoginFirstRunSteps::bindPhoneViewControllerWithWemUid(std::uint64_t /*wemUid*/,
                                                                        FinishBlock /*bindSuccess*/,
                                                                        FinishBlock /*bindCancel*/)
{
    return nullptr;
}

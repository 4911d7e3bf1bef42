#include "app_center/AppUnitHelper.h"

#include "app_center/AppRequestNet.h"
#include "app_center/core/AppMsgLinks.h"
#include "app_center/db/AppDao.h"

#include "user/core/CurUserInfo.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/JsonExt.h"
#include "foundation/category/OtherUnit.h"
#include "foundation/common_framework/security/YbBase64.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"

namespace {

void openOnMain(const QUrl& url)
{
    dispatch_async_counted(platform::DispatchQueue::main(), [url] { platform::Services::urlOpener()->openURL(url); });
}

bool isJailBreakDevice()
{
    return ZqBaseFileConfigManager::shareManager().localSettings().value(AppUnitHelper::kJailBreakSetting).toBool();
}

void showHud(const char* key)
{
    ProgressHUDExt::instance().show(true, platform::localizedString(QString::fromLatin1(key)));
}

} // namespace

AppInfoPtr AppUnitHelper::getAppInfoByID(std::uint32_t appId, const QString& code)
{
    if (AppInfoPtr stored = AppDao::instance().getAppInfoByID(appId, code))
        return stored;
    const auto result = AppRequestNet::instance()->getAppInfo(appId, code);
    const auto app = result->dwRetCode() == 200 ? zeb_modelCast<AppInfo>(result->extendObject()) : nullptr;
    if (app && !AppDao::instance().saveAppInfo(*app))
        LOG_WARN("application %@/%@ not stored", appId, code);
    return app;
}

void AppUnitHelper::downloadSeparateApp(const AppInfoPtr& app, std::function<void()> begin)
{
    if (!app)
        return;
    dispatch_async_counted(platform::DispatchQueue::global(), [app, begin = std::move(begin)] {
        if (!isJailBreakDevice()) {
            downFromAppStore({{QStringLiteral("appinfo"), QVariant::fromValue<ZEBModelPtr>(app)}});
            return;
        }
        const auto result = AppRequestNet::instance()->getDownloadUrl(app->dwAppId, app->code, app->productCode);
        const QString manifest = result->extendObject().toMap().value(QStringLiteral("url")).toString();
        if (result->dwRetCode() != 200 || manifest.isEmpty())
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [manifest, begin] {
            // The opener shows an install link to the user; it never runs it.
            platform::Services::urlOpener()->openURL(
                QUrl(QStringLiteral("itms-services://?action=download-manifest&url=%1").arg(manifest)));
            if (begin)
                begin();
        });
    });
}

bool AppUnitHelper::downFromAppStore(const QVariantMap& dictionary)
{
    const auto app = zeb_modelCast<AppInfo>(dictionary.value(QStringLiteral("appinfo")));
    if (!app)
        return false;
    const auto result = AppRequestNet::instance()->getAppUpdateInfo(app->dwAppId, app->productCode);
    if (!result->extendObject().isValid()) {
        showHud("SeparateApp_hud_Msg_CantGetAppInfo");
        return false;
    }
    const QVariantMap reply = result->extendObject().toMap();
    const bool onlyMessage = reply.size() == 1 && reply.contains(QStringLiteral("msg"));
    const qint64 status = result->dwRetCode();
    if (status != 200 && status != 404 && onlyMessage) {
        showHud("SeparateApp_hud_Msg_CantGetAppInfo");
        return false;
    }
    // Only a web address goes to the opener: the reply never chooses another scheme to run.
    const QUrl store(reply.value(QStringLiteral("url_itunes")).toString());
    const QString scheme = store.scheme().toLower();
    if (store.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")))
        openOnMain(store);
    else
        showHud("SeparateApp_hud_Msg_CantGetTheApp");
    return true;
}

QString AppUnitHelper::fillWebAppUrl(const QString& url)
{
    const CurUserInfo& user = CurUserInfo::instance();
    const QString session = AppMsgLinks::escapedForUrl(user.strSid());
    QString filled = url;
    filled.replace(QStringLiteral("{SID}"), session);
    filled.replace(QStringLiteral("{sid}"), session);
    const QString account = user.strAccount();
    if (!account.isEmpty())
        filled.replace(QStringLiteral("#wem_account#"), AppMsgLinks::escapedForUrl(account));
    filled.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    filled.replace(QStringLiteral("{UID}"), QString::number(user.getCurUid()));
    return filled;
}

QVariantMap AppUnitHelper::handOverObject(const QString& functionName)
{
    const CurUserInfo& user = CurUserInfo::instance();
    QVariantMap handOver{{QStringLiteral("comm_src"), OtherUnit::getSelfUrlSchemes()},
                         {QStringLiteral("uid"), QString::number(user.qwWemUid())},
                         {QStringLiteral("kiv_unitid"), QString::number(user.dwUnitId())},
                         {QStringLiteral("kiv_uid"), QString::number(user.getCurUid())}};
    const auto putText = [&handOver](const char* key, const QString& value) {
        if (!value.isNull())
            handOver.insert(QString::fromLatin1(key), value);
    };
    putText("funcname", functionName);
    putText("sid", user.strSid());
    putText("username", user.strAccount());
    return handOver;
}

QUrl AppUnitHelper::handOverUrl(const QString& packageName, const QString& functionName, bool full)
{
    const QVariantMap object = full ? handOverObject(functionName) : QVariantMap();
    const QString text = QStringLiteral("%1://%2?%3")
                             .arg(packageName, kHandOverHostAndPath, encodeBase64(JSONRepresentationExt(object)));
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() ? url : QUrl();
}

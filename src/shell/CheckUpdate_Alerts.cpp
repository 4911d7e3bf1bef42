// The alerts of a newer release and its installation.
#include "shell/CheckUpdate.h"

#include "foundation/category/StringExt.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <QUrl>

void CheckUpdate::showForcedAlert()
{
    m_alertIsForced = true;
    m_alert = new UIAlertView(platform::localizedString(QStringLiteral("CheckUpdate_version_new_upgrade")), m_strReleaseNotes,
                              this, platform::localizedString(QStringLiteral("Common_msg_Cancel")),
                              {platform::localizedString(QStringLiteral("CheckUpdate_alert_Btn_UpdateNow"))});
    m_alert->show();
}

void CheckUpdate::showOfferAlert()
{
    m_alertIsForced = false;
    const QString title = platform::localizedString(QStringLiteral("CheckUpdate_alert_Title_HasNewVersion"))
                              .replace(QStringLiteral("%@"), m_strName);
    m_alert = new UIAlertView(title, m_strReleaseNotes, this, platform::localizedString(QStringLiteral("Common_msg_Cancel")),
                              {platform::localizedString(QStringLiteral("CheckUpdate_alert_Btn_UpdateNow"))});
    m_alert->show();
}

void CheckUpdate::clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    if (alertView != m_alert)
        return;
    const bool install = buttonIndex != alertView->cancelButtonIndex();
    if (install)
        downloadInstallPacket(m_alertIsForced);
    else if (m_alertIsForced) // the forced release leaves only installing or quitting
        quitApplication();
}

void CheckUpdate::downloadInstallPacket(bool quit)
{
    const ZqBaseFileConfigManager& configuration = ZqBaseFileConfigManager::shareManager();
    const QVariantMap hosts = zq_fileConfigKivCurrentVersionApiURL(configuration.kivApiAttributes()).toMap();
    const QVariantMap& product = configuration.productConfigAttributes();
    const QString manifest = QStringLiteral("https://%1/api/release?appid=%2&product=%3&type=plist")
                                 .arg(hosts.value(QStringLiteral("app")).toString())
                                 .arg(zq_fileConfigProductKivAppID(product))
                                 .arg(zq_fileConfigProductAppCode(product).toString());
    const QUrl link(QStringLiteral("itms-services://?action=download-manifest&url=") + URLEncodedString(manifest));
    if (!platform::Services::urlOpener()->openURL(link))
        LOG_ERROR("the installation link cannot be opened");
    if (quit)
        quitApplication();
}

#include "ProcessSetUp.h"

#include "shell/ProcessWideObjects.h"

#include "foundation/common_framework/security/YbCommonDES.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/TrustedCertificates.h"
#include "foundation_sdk/log/ZEBLog.h"

#include "user/InstallationKeys.h"

#include "uikit/UIImage.h"

#include "platform/Bundle.h"
#include "platform/DispatchGroup.h"
#include "platform/DispatchQueue.h"
#include "platform/FirstFrame.h"
#include "platform/LoaderPages.h"
#include "platform/Log.h"
#include "platform/Sandbox.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <QFontDatabase>

namespace {

// The Settings.plist key of the stores' configured passphrase.
const QString kDatabasePassphraseSetting = QStringLiteral("DatabasePassphrase");

} // namespace

bool setUpProcess(const ProcessOptions& options)
{
    // The font database reads fontconfig's configuration and lists every font, some milliseconds
    // that the login screen's first text would otherwise wait for: a worker does it meanwhile
    // (the database is thread-safe, and a first text that comes sooner waits for it).
    const auto fontsListed = platform::DispatchGroup::create();
    fontsListed->async(platform::DispatchQueue::global(platform::QueuePriority::High), [] { QFontDatabase::families(); });
    // A start that ends here lets the worker finish first: the database goes with the application
    // object, and a worker reaching for it after that ends the process with an abort.
    const auto cannotRun = [&fontsListed] {
        fontsListed->wait();
        return false;
    };
    if (const platform::Status sandbox = platform::Sandbox::setDataRoot(options.dataDir); !sandbox) {
        LOG_ERROR("cannot use the data folder: %@", sandbox.error().localizedDescription());
        return cannotRun();
    }
    // Console, system log and rolling files, from the first line on.
    ZEBLog::init();
    platform::Bundle::setMainResourcePath(options.resources);
    const QString resources = platform::Bundle::mainBundle().resourcePath();
    UIImage::setResourceFolder(resources);
    LOG_INFO("data in %@, resources in %@", platform::Sandbox::homeDirectory(), resources);

    if (!options.configFile.isEmpty()) {
        const QString file = QFileInfo(options.configFile).absoluteFilePath();
        if (!ZqBaseFileConfigManager::loadFromfile(file)) {
            LOG_ERROR("the configuration %@ cannot be used", file);
            return cannotRun();
        }
        ZqBaseFileConfigManager::useConfigurationFile(file);
    }
    const ZqBaseFileConfigManager& configuration = ZqBaseFileConfigManager::shareManager();
    LOG_INFO("configuration %@, server node %@", configuration.configurationFile(), configuration.strCurrentSelectNode());

    // A deployment may key its stores with a passphrase of its own where no keyring answers.
    if (const QByteArray passphrase = configuration.localSettings().value(kDatabasePassphraseSetting).toString().toUtf8();
        !passphrase.isEmpty())
        SqliteDBEncryptManager::setDatabasePassphrase(passphrase);
    loadInstallationKeysInBackground(platform::Services::secretStore());

    makeProcessWideObjects();
    return true;
}

void startAfterFirstFrame()
{
    LOG_INFO("first frame shown: the DES provider and the trusted certificates load on workers");
    // The security-centre login needs single DES: a missing cipher provider ends the process
    // here rather than at the first login.
    platform::DispatchQueue::global(platform::QueuePriority::Background)->async([] { YbCommonDES::ensureCipherProviderLoaded(); });
    TrustedCertificates::loadInBackground();
    // The load and the start are over: the pages only they read go now (those of a library loaded
    // later at the next quiet moment), whether or not the screen ever goes quiet.
    platform::releaseLoadTimePages();
    platform::firstFrameShown();
}

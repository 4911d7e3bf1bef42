// The application's entry point: options, the process-wide queues and services, then the
// application delegate's launch.
#include "FrameReporter.h"

#include "shell/MainTabViewController.h"
#include "shell/ProcessWideObjects.h"
#include "shell/TovaneApplication.h"
#include "shell/browser/ZqWebEngineStartup.h"
#include "shell/ZqVexoUAppDelegate.h"

#include "foundation/common_framework/security/YbCommonDES.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/multimedia/MultimediaAudioDevices.h"
#include "foundation/multimedia/MultimediaAudioSession.h"
#include "foundation/network/TrustedCertificates.h"
#include "foundation_sdk/log/ZEBLog.h"

#include "ui_framework/camera/MultimediaCameraService.h"

#include "uikit/UIImage.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"
#include "platform/IconBadge.h"
#include "platform/Log.h"
#include "platform/QuitOnSignals.h"
#include "platform/Sandbox.h"
#include "platform/Services.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QWidget>

#include <optional>

int main(int argc, char** argv)
{
    zqPrepareWebEngine();
    TovaneApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tovane"));
    QApplication::setOrganizationName(QStringLiteral("Tovane"));
    QApplication::setApplicationVersion(QStringLiteral(TOVANE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tovane campus client"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("data-dir"), QStringLiteral("Folder of the application's data (default: the XDG data folder)."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("resources"), QStringLiteral("Folder of the application's resources (default: \"resources\" beside the program, else the installed share/tovane/resources)."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("config"), QStringLiteral("A SysConfig.plist to use instead of the bundled one; a Settings.plist beside it adds the deployment's settings (an extra CA file, report servers, security-centre constants)."), QStringLiteral("file")});
    QCommandLineOption reportFrames(QStringLiteral("report-frames"),
                                    QStringLiteral("Print a line when the first frame and the main tabs are painted (the start-up benchmark reads them)."));
    reportFrames.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(reportFrames);
    parser.process(app);

    if (const platform::Status sandbox = platform::Sandbox::setDataRoot(parser.value(QStringLiteral("data-dir"))); !sandbox) {
        LOG_ERROR("cannot use the data folder: %@", sandbox.error().localizedDescription());
        return 1;
    }
    // Console, system log and rolling files, from the first line on.
    ZEBLog::init();
    platform::Bundle::setMainResourcePath(parser.value(QStringLiteral("resources")));
    // Pictures drawn from the artwork sources sit in images/ beside the others.
    const QString resources = platform::Bundle::mainBundle().resourcePath();
    UIImage::setSearchPaths({resources, resources + QStringLiteral("/images")});
    LOG_INFO("data in %@, resources in %@", platform::Sandbox::homeDirectory(),
             platform::Bundle::mainBundle().resourcePath());

    // The security-centre login needs single DES: a missing cipher provider stops the start here.
    YbCommonDES::ensureCipherProviderLoaded();

    if (parser.isSet(QStringLiteral("config"))) {
        const QString file = QFileInfo(parser.value(QStringLiteral("config"))).absoluteFilePath();
        if (!ZqBaseFileConfigManager::loadFromfile(file)) {
            LOG_ERROR("the configuration %@ cannot be used", file);
            return 1;
        }
        ZqBaseFileConfigManager::useConfigurationFile(file);
    }
    const ZqBaseFileConfigManager& configuration = ZqBaseFileConfigManager::shareManager();
    LOG_INFO("configuration %@, server node %@", configuration.configurationFile(), configuration.strCurrentSelectNode());
    TrustedCertificates::loadInBackground();

    makeProcessWideObjects();
    // The pickers' camera: the machine's own when it has one (they say "no camera" otherwise).
    CameraService::install(std::make_shared<MultimediaCameraService>());
    // The voice recorder's and player's sound devices: the machine's default input and output.
    AudioDevices::install(std::make_shared<MultimediaAudioDevices>());
    AudioSession::install(std::make_shared<MultimediaAudioSession>());

    platform::quitOnTerminationSignals();
    // The application state follows the windows from the first one shown.
    const auto lifecycle = platform::Services::applicationLifecycle();

    ZqVexoUAppDelegate delegate;
    delegate.didFinishLaunching();
    QWidget* screen = UIScreen::mainScreen()->displayWidget();
    screen->setWindowTitle(QStringLiteral("Tovane"));
    const platform::ObserverToken badgeInTitle = platform::showBadgeInWindowTitle(*platform::Services::iconBadge(), screen);
    std::optional<FrameReporter> frames;
    if (parser.isSet(reportFrames)) {
        frames.emplace(screen, [&delegate]() -> QWidget* {
            UIViewController* front = delegate.getCurrentWindow() ? delegate.getCurrentWindow()->rootViewController() : nullptr;
            auto* tabs = front ? dynamic_cast<MainTabViewController*>(front->presentedViewController()) : nullptr;
            return tabs && tabs->isViewLoaded() ? tabs->view() : nullptr;
        });
    }
    screen->show();
    LOG_INFO("window shown (%dx%d)", screen->width(), screen->height());
    const int status = QApplication::exec();
    delegate.applicationWillTerminate();
    return status;
}

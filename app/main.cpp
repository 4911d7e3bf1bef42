// The application's entry point: options, the process-wide queues and services, then the
// application delegate's launch.
#include "AfterFirstFrame.h"
#include "FrameReporter.h"
#include "ProcessSetUp.h"

#include "shell/AppearanceManager.h"
#include "shell/MainTabViewController.h"
#include "shell/ProcessWideObjects.h"
#include "shell/TovaneApplication.h"
#include "shell/core/InterfaceFactory.h"
#include "shell/browser/ZqWebEngineStartup.h"
#include "shell/ZqVexoUAppDelegate.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/SqlitePageCaches.h"
#include "foundation/multimedia/MultimediaAudioDevices.h"
#include "foundation/multimedia/MultimediaAudioSession.h"

#include "ui_framework/camera/MultimediaCameraService.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIApplication.h"
#include "uikit/UIImageCache.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include "platform/FirstFrame.h"
#include "platform/FontFilePages.h"
#include "platform/HeapMemory.h"
#include "platform/HeapRelease.h"
#include "platform/IconBadge.h"
#include "platform/LoaderPages.h"
#include "platform/Log.h"
#include "platform/QuitOnSignals.h"
#include "platform/Services.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QWidget>

#include <functional>
#include <optional>

namespace {

// The program's options; --help and --version are answered before any display is needed.
struct Options {
    QCommandLineOption reportFrames{QStringLiteral("report-frames"),
                                    QStringLiteral("Print a line when the first frame and the main tabs are painted (the start-up benchmark reads them).")};
    QCommandLineOption visitTabs{QStringLiteral("visit-tabs"),
                                 QStringLiteral("With --report-frames: once the main tabs are painted, open each tab once and print a line (the memory benchmark reads it).")};
    QCommandLineOption phoneKeyboard{QStringLiteral("phone-keyboard"),
                                     QStringLiteral("Draw the phone's keyboard over the bottom of the window while typing (by default the desktop's keyboard types and none is drawn).")};

    explicit Options(QCommandLineParser& parser)
    {
        parser.setApplicationDescription(QStringLiteral("Tovane campus client"));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption({QStringLiteral("data-dir"), QStringLiteral("Folder of the application's data (default: the XDG data folder)."), QStringLiteral("dir")});
        parser.addOption({QStringLiteral("resources"), QStringLiteral("Folder of the application's resources (default: \"resources\" beside the program, else the installed share/tovane/resources)."), QStringLiteral("dir")});
        parser.addOption({QStringLiteral("config"), QStringLiteral("A SysConfig.plist to use instead of the bundled one; a Settings.plist beside it adds the deployment's settings (an extra CA file, report servers, security-centre constants)."), QStringLiteral("file")});
        parser.addOption(phoneKeyboard);
        reportFrames.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(reportFrames);
        visitTabs.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(visitTabs);
    }
};

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("tovane"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tovane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOVANE_VERSION));
}

// Answers --help and --version (and refuses unknown options) without a display: the
// application object that the window needs would fail without one.
void answerWithoutDisplay(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    Options options(parser);
    const bool parsed = parser.parse(arguments);
    if (parsed && !parser.isSet(QStringLiteral("help")) && !parser.isSet(QStringLiteral("help-all")) &&
        !parser.isSet(QStringLiteral("version")))
        return;
    QCoreApplication core(argc, argv);
    nameApplication();
    parser.process(core); // prints and ends the process
}

} // namespace

int main(int argc, char** argv)
{
    platform::configureProcessHeap(); // before any thread starts
    configureSqlitePageCaches(); // before any database opens
    answerWithoutDisplay(argc, argv);
    zqPrepareWebEngine();
    TovaneApplication app(argc, argv);
    nameApplication();

    QCommandLineParser parser;
    const Options options(parser);
    parser.process(app);
    UIApplication::sharedApplication()->setDrawsPhoneKeyboard(parser.isSet(options.phoneKeyboard));

    // What the start writes for later starts waits for the window's first frame.
    platform::holdWorkUntilFirstFrame();
    if (!setUpProcess({parser.value(QStringLiteral("data-dir")), parser.value(QStringLiteral("resources")),
                       parser.value(QStringLiteral("config"))}))
        return 1;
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
    if (parser.isSet(options.reportFrames)) {
        const auto mainTabs = [&delegate]() -> MainTabViewController* {
            UIViewController* front = delegate.getCurrentWindow() ? delegate.getCurrentWindow()->rootViewController() : nullptr;
            return front ? dynamic_cast<MainTabViewController*>(front->presentedViewController()) : nullptr;
        };
        std::function<QWidget*(int)> openTab;
        if (parser.isSet(options.visitTabs)) {
            openTab = [mainTabs](int index) -> QWidget* {
                MainTabViewController* tabs = mainTabs();
                if (!tabs || index >= tabs->viewControllers().size())
                    return nullptr;
                tabs->setSelectedIndex(index);
                return tabs->selectedViewController()->view();
            };
        }
        frames.emplace(
            screen,
            [mainTabs]() -> QWidget* {
                MainTabViewController* tabs = mainTabs();
                return tabs && tabs->isViewLoaded() ? tabs->view() : nullptr;
            },
            std::move(openTab));
    }
    // Once the login's and the tabs' first loads settle, the pictures no screen shows any more
    // are let go of, with the copies the views keep to draw again cheaply, the avatars' shared
    // renderings and the user database's reader connection, and what they and the loads freed
    // goes back to the system, with the pages
    // that only the load and the start of the libraries loaded by then have read, and the font
    // files' pages, which the glyphs drawn so far no longer need (the glyph caches hold them).
    // The stores' page caches go first, their pages being part of what goes back.
    const platform::HeapRelease heapRelease([] {
        uikit::releaseKeptDrawings();
        uikit::releaseUnusedNamedImages();
        AppearanceManager::releaseUnusedImages();
        CircleAvatarView::releaseRenderings();
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->closeUserDatabaseReader();
        releaseSqlitePageCaches();
        platform::releaseFreeHeapMemory();
        platform::releaseLoadTimePages();
        platform::releaseFontFilePages();
    });
    runAfterFirstFrame(screen, startAfterFirstFrame);
    screen->show();
    LOG_INFO("window shown (%dx%d)", screen->width(), screen->height());
    const int status = QApplication::exec();
    delegate.applicationWillTerminate();
    closeProcessWideObjects();
    return status;
}

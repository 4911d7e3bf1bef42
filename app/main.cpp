// The application's entry point: options, the application object, the main window.
#include "foundation/common_framework/security/YbCommonDES.h"

#include "platform/Bundle.h"
#include "platform/IconBadge.h"
#include "platform/Log.h"
#include "platform/QuitOnSignals.h"
#include "platform/Sandbox.h"
#include "platform/Services.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPalette>
#include <QWidget>

namespace {

// The phone-sized window of the application, in points (one point is one logical pixel).
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 568;

class MainWindow final : public QWidget {
public:
    MainWindow()
    {
        setWindowTitle(QStringLiteral("Tovane"));
        setFixedSize(kScreenWidth, kScreenHeight);
        // The empty root screen shows the app's background grey.
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(236, 236, 236));
        setPalette(palette);
        setAutoFillBackground(true);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (!m_announced) {
            m_announced = true;
            LOG_INFO("window shown (%dx%d)", width(), height());
        }
    }

private:
    bool m_announced = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tovane"));
    QApplication::setOrganizationName(QStringLiteral("Tovane"));
    QApplication::setApplicationVersion(QStringLiteral(TOVANE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tovane campus client"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("data-dir"), QStringLiteral("Folder of the application's data (default: the XDG data folder)."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("resources"), QStringLiteral("Folder of the application's resources (default: \"resources\" beside the program, else the installed share/tovane/resources)."), QStringLiteral("dir")});
    parser.process(app);

    if (const platform::Status sandbox = platform::Sandbox::setDataRoot(parser.value(QStringLiteral("data-dir"))); !sandbox) {
        LOG_ERROR("cannot use the data folder: %@", sandbox.error().localizedDescription());
        return 1;
    }
    platform::Bundle::setMainResourcePath(parser.value(QStringLiteral("resources")));
    LOG_INFO("data in %@, resources in %@", platform::Sandbox::homeDirectory(),
             platform::Bundle::mainBundle().resourcePath());

    // The security-centre login needs single DES: a missing cipher provider stops the start here.
    YbCommonDES::ensureCipherProviderLoaded();

    platform::quitOnTerminationSignals();
    // The application state follows the windows from the first one shown.
    const auto lifecycle = platform::Services::applicationLifecycle();

    MainWindow window;
    const platform::ObserverToken badgeInTitle = platform::showBadgeInWindowTitle(*platform::Services::iconBadge(), &window);
    window.show();
    return QApplication::exec();
}

// The application's entry point: options, the application object, the main window.
#include "platform/QuitOnSignals.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include <cstdio>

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
            std::fprintf(stderr, "tovane: window shown (%dx%d)\n", width(), height());
            std::fflush(stderr);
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
    parser.addOption({QStringLiteral("resources"), QStringLiteral("Folder of the application's resources (default: beside the program)."), QStringLiteral("dir")});
    parser.process(app);

    platform::quitOnTerminationSignals();

    MainWindow window;
    window.show();
    return QApplication::exec();
}

// The start-up benchmark's baseline: a bare Qt Widgets window of the application's size, which
// reports its first frame the way the application does. With `--second-page-after MS` it also
// stands for a returning user's start: MS after it is shown (the wait the login screen schedules,
// as it is made, before its automatic login) it shows a second page of the same size over the
// first and reports that page's first frame as the application reports the main tabs'.
#include "FrameReporter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPointer>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption secondPageAfter{QStringLiteral("second-page-after"),
                                             QStringLiteral("Show a second page this many ms after the first frame."),
                                             QStringLiteral("ms")};
    parser.addOption(secondPageAfter);
    parser.process(app);

    QWidget window;
    window.resize(320, 568);
    window.setWindowTitle(QStringLiteral("Bare window"));
    QPointer<QWidget> secondPage;
    FrameReporter frames(&window, [&secondPage] { return secondPage.data(); });
    if (parser.isSet(secondPageAfter)) {
        QTimer::singleShot(parser.value(secondPageAfter).toInt(), &window, [&window, &secondPage] {
            secondPage = new QWidget(&window);
            secondPage->setGeometry(window.rect());
            secondPage->setAutoFillBackground(true);
            secondPage->show();
        });
    }
    window.show();
    return QApplication::exec();
}

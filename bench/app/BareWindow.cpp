// The start-up benchmark's baseline: a bare Qt Widgets window of the application's size, which
// reports its first frame the way the application does.
#include "FrameReporter.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 568);
    window.setWindowTitle(QStringLiteral("Bare window"));
    FrameReporter frames(&window, [] { return nullptr; });
    window.show();
    return QApplication::exec();
}

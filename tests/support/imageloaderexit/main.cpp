// The child of the image loader's exit test: a program that uses the shared loader and then
// ends in one of four ways (the first argument), with its sandbox in the folder of the second:
//   event-loop        its event loop ran and quit, then the application object goes;
//   no-event-loop     the application object goes without its event loop having run;
//   application-kept  the application object is still there as the process's statics go;
//   no-application    there never was an application object.
// Each way ends with status 0, on its own.
#include "ui_framework/image/ImageLoader.h"

#include "platform/Sandbox.h"
#include "testsupport/SanitizerModules.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstring>

namespace {

// Kept for the process's statics to meet; reachable, so no leak.
QCoreApplication* keptApplication = nullptr;

// A load that gets as far as the disk queue: its file is looked for there first.
void useTheSharedLoader()
{
    ImageLoader::sharedManager().loadImageWithURL(QUrl(QStringLiteral("https://127.0.0.1:9/exit.png")));
}

} // namespace

int main(int argc, char** argv)
{
    testsupport::refreshSanitizerModulesBeforeLeakCheck();
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s event-loop|no-event-loop|application-kept|no-application <folder>\n", argv[0]);
        return 2;
    }
    const char* mode = argv[1];
    if (!platform::Sandbox::setDataRoot(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot use %s as the sandbox\n", argv[2]);
        return 2;
    }
    if (std::strcmp(mode, "no-application") == 0) {
        useTheSharedLoader();
        return 0;
    }
    if (std::strcmp(mode, "application-kept") == 0) {
        keptApplication = new QCoreApplication(argc, argv);
        useTheSharedLoader();
        return 0;
    }
    QCoreApplication application(argc, argv);
    useTheSharedLoader();
    if (std::strcmp(mode, "event-loop") == 0) {
        QTimer::singleShot(0, &application, &QCoreApplication::quit);
        return QCoreApplication::exec();
    }
    if (std::strcmp(mode, "no-event-loop") == 0)
        return 0;
    std::fprintf(stderr, "unknown way to end: %s\n", mode);
    return 2;
}

#include "shell/TovaneApplication.h"

#include "shell/UncaughtExceptionHandler.h"

#include <cstdlib>

TovaneApplication::TovaneApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool TovaneApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        UncaughtExceptionHandler::reportCurrentException();
        std::abort();
    }
}

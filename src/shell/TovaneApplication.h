#pragma once

#include <QApplication>

// The application object. Its event dispatch catches what an event handler throws and hands it
// to the uncaught-exception handler, which records it and ends the process: an exception must
// not unwind through Qt's event loop.
class TovaneApplication : public QApplication {
public:
    TovaneApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

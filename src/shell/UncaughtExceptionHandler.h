#pragma once

#include <QString>

#include <exception>

// The process's handler of exceptions that nothing caught: it records the exception's name,
// reason and call stack as an analytics event and logs them at error level, then ends the
// process. It replaces the terminate handler from launch until the application ends, when the
// one that was there before comes back; the application's event dispatch hands it the
// exceptions that escape an event handler.
class UncaughtExceptionHandler {
public:
    // Installs the handler; answers the one it replaced.
    static std::terminate_handler install();
    // Puts back a handler saved by install().
    static void restore(std::terminate_handler previous);

    // Records the exception being handled now (inside a catch block, or in the terminate
    // handler): the analytics event and the error line.
    static void reportCurrentException();

    // The recorded text of an exception.
    static QString describe(const QString& name, const QString& reason, const QString& callStack);

private:
    [[noreturn]] static void onTerminate();
};
